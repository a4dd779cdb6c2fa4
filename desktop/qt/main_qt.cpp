// The program entry of the Linux window: builds the window, runs the event
// loop until it has gone, and ends with exit code 0, or -1 with a message
// when the window cannot be made or memory runs out.

#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "desktop/qt/main_window.h"

namespace {

// No allocation here: this also reports that memory ran out.
void tellUser(std::string_view utf8Message) {
    const std::string_view name = "daxie-gui: ";
    (void)!write(STDERR_FILENO, name.data(), name.size());
    (void)!write(STDERR_FILENO, utf8Message.data(), utf8Message.size());
    (void)!write(STDERR_FILENO, "\n", 1);
}

// The one handler for memory that cannot be had, wherever it happens.
void outOfMemory() {
    tellUser("内存不足，程序无法继续运行。");
    std::_Exit(-1);
}

// Qt ends the process with an abort when it finds no display to connect to:
// say so first, as the Windows program does when it cannot make its window.
bool windowSystemReachable() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    std::set_new_handler(outOfMemory);
    if (!windowSystemReachable()) {
        tellUser("无法创建程序的窗口：没有可用的显示（DISPLAY 未设置）。");
        return -1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("daxie-gui"));  // the X class that the menu entry names
    // The installed menu entry and icon: docks on Wayland match the window to
    // them by this name; outside an installation there is simply no icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("cn.moulan.daxie"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("cn.moulan.daxie")));
    QApplication::setApplicationDisplayName(QString());  // the title stays exactly the window's own
    // The window's parts that can fail (the code page 936 converter) say why
    // by an exception: the user hears of it rather than of an abort.
    std::unique_ptr<daxie::qt::MainWindow> window;
    try {
        window = std::make_unique<daxie::qt::MainWindow>();
    } catch (const std::exception& error) {
        tellUser(std::string("无法创建程序的窗口：") + error.what());
        return -1;
    }
    window->showAtStart();
    return QApplication::exec() == 0 ? 0 : -1;
}
