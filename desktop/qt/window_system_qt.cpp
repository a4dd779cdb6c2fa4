#include "desktop/qt/window_system_qt.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

namespace daxie::qt {
namespace {

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

bool choosesX(std::string_view display, std::string_view platform, std::span<char* const> arguments) {
    if (display.empty() || !platform.empty()) return false;
    // Qt reads -platform and --platform alike.
    return std::none_of(arguments.begin(), arguments.end(), [](const char* argument) {
        const std::string_view name = argument == nullptr ? std::string_view() : std::string_view(argument);
        return name == "-platform" || name == "--platform";
    });
}

ApplicationArguments::ApplicationArguments(int argc, char** argv) {
    const std::span<char* const> given(argv, static_cast<std::size_t>(std::max(argc, 0)));
    strings_.assign(given.begin(), given.end());
    // Qt 6 tries Wayland first wherever its plugin is installed, whatever
    // the session; through X the window keeps on top and in its place.
    if (choosesX(environment("DISPLAY"), environment("QT_QPA_PLATFORM"), given.subspan(given.empty() ? 0 : 1))) {
        strings_.insert(strings_.begin() + (strings_.empty() ? 0 : 1), {"-platform", "xcb;wayland"});
    }
    for (std::string& text : strings_) pointers_.push_back(text.data());
    count_ = static_cast<int>(strings_.size());
    pointers_.push_back(nullptr);  // argv[argc] is null, as in main's
}

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

WindowFrame windowFrame(const QWindow* window) {
    const QMargins margins = window != nullptr ? window->frameMargins() : QMargins();
    return {margins.left(), margins.top(), margins.right(), margins.bottom(), onWayland() && !margins.isNull()};
}

}  // namespace daxie::qt
