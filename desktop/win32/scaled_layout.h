#pragma once

// The layout's figures, given in pixels at 96 DPI, as pixels at the DPI of
// the screen the window is on: the one place where the window scales. At 96
// DPI every figure comes out as the layout gives it.

#include <windows.h>

#include "converter/window_layout.h"
#include "desktop/win32/gdi_handles.h"

namespace daxie::win32 {

// The main window's frame: fixed, with the window menu and the close box only.
inline constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
inline constexpr DWORD kFrameExtendedStyle = WS_EX_APPWINDOW | WS_EX_TOPMOST;

class ScaledLayout {
public:
    explicit ScaledLayout(UINT dpi) : dpi_(dpi) {}

    UINT dpi() const { return dpi_; }

    // A length or a coordinate at 96 DPI, at this DPI, rounded to the nearest
    // pixel.
    int scale(int pixels) const;

    // The control's rectangle in client coordinates. Its edges are scaled,
    // not its width, so that controls that touch at 96 DPI still touch.
    RECT controlRect(const ControlSpec& row) const;

    // The outer size of the main window that measures width by height at 96
    // DPI, frame included: its client area scaled, in a frame as thick as the
    // system draws it at this DPI. Never negative.
    SIZE outerSize(int width, int height) const;

    // The desktop's default user-interface font, made for this DPI: the stock
    // object is made once, for the system's DPI. Null when it cannot be made.
    UniqueFont createFont() const;

private:
    UINT dpi_;
};

}  // namespace daxie::win32
