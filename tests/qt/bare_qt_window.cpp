// The yardstick for the Linux window's start-up time: the least Qt Widgets
// program, a 400x350 window titled "bare" with nothing else to do.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(400, 350);
    window.show();
    return QApplication::exec();
}
