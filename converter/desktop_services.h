#pragma once

#include <cstdint>
#include <string_view>

#include "converter/control.h"

namespace daxie {

// Who asks for a web page: the desktop shows the page a little differently
// for a hyperlink (no owner window) than for the close request.
enum class WebPageRequester { command, hyperlink };

// Everything the commands need from the desktop, and nothing else. One
// implementation per platform (desktop/win32/, desktop/qt/); the tests use a
// recording fake. Every call runs on the user-interface thread.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // Puts exactly this code page 936 text on the clipboard as plain text;
    // true when it was placed.
    virtual bool setClipboardText(std::string_view text) = 0;
    // Asks the desktop's default handler to open the address, without
    // waiting for it; true when the desktop accepted the request.
    virtual bool openWebPage(std::string_view address, WebPageRequester requester) = 0;
    // Keeps the main window above ordinary windows, or not; never moves,
    // resizes or activates it.
    virtual void setTopmost(bool on) = 0;
    // Sets the main window's outer height (clamped to 0..32627), keeping its
    // top-left corner and width. The height is in pixels at 96 DPI, like the
    // layout; the window scales it to the DPI of its screen.
    virtual void setWindowHeight(std::int32_t height) = 0;
    virtual void focusControl(Control control) = 0;
    // Handles every pending window event, commands they run included, then
    // returns; never waits for a new one.
    virtual void pumpEvents() = 0;
};

}  // namespace daxie
