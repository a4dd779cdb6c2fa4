#pragma once

// The DPI of a window and the system metrics that go with it. The per-DPI
// functions of user32 came with Windows 10 (1607); on older systems, where
// the whole process runs at the system's DPI, the answers fall back to that.

#include <windows.h>

namespace daxie::win32 {

inline constexpr UINT kLayoutDpi = 96;  // the DPI at which the layout's pixels are given

// The DPI the window is shown at.
UINT windowDpi(HWND window);

// The DPI of the primary screen when the user logged on: the one the stock
// GDI objects, such as DEFAULT_GUI_FONT, are made for.
UINT systemDpi();

// The thickness of the frame around a client area, at a DPI: how far each
// edge of the outer rectangle lies outside the client rectangle.
RECT frameAtDpi(DWORD style, DWORD extendedStyle, UINT dpi);

// GetSystemMetrics for a DPI.
int systemMetricAtDpi(int index, UINT dpi);

}  // namespace daxie::win32
