#pragma once

// Which window system Qt runs the window on: chosen before the application
// exists, and asked afterwards for what follows from it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "converter/window_size.h"

class QWindow;

namespace daxie::qt {

// Whether the program is to run through X, as the session's X server (or
// XWayland on a Wayland desktop) gives it: the layer above other windows,
// the window's place and the window manager's frame. True when an X display
// is set (display) and the user chose no platform, neither QT_QPA_PLATFORM
// (platform) nor -platform among the arguments.
bool choosesX(std::string_view display, std::string_view platform, std::span<char* const> arguments);

// The arguments that QApplication is made with: the program's own, and
// "-platform xcb;wayland" where choosesX says so (Wayland only when the X
// server cannot be reached), read from the environment. Nothing goes into
// the environment, which the programs that the window starts (the browser)
// would inherit. Owns the strings, which Qt keeps using for the
// application's lifetime.
class ApplicationArguments {
public:
    ApplicationArguments(int argc, char** argv);
    ApplicationArguments(const ApplicationArguments&) = delete;
    ApplicationArguments& operator=(const ApplicationArguments&) = delete;

    int& argc() { return count_; }
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
    int count_ = 0;
};

// Qt runs on Wayland: the compositor places the window and keeps no window
// above the others on a program's request.
bool onWayland();

// The frame around the shown window as the core sees it. On Wayland a frame
// that Qt measures is Qt's own title bar, which always has a maximise button;
// a compositor's own frame (KDE's) is not in the window's margins.
WindowFrame windowFrame(const QWindow* window);

}  // namespace daxie::qt
