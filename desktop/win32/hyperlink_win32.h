#pragma once

// The hyperlink control: a caption in blue that turns light blue under the
// pointer and dark red once its address has been opened, with the hand
// pointer. Pressing the left button opens the address through the desktop.

#include <windows.h>

#include <string>

#include "converter/desktop_services.h"
#include "desktop/win32/gdi_handles.h"
#include "primitives/gbk_text.h"

namespace daxie::win32 {

class Hyperlink {
public:
    // The window class that the controls are made of; registered once.
    static bool registerClass(HINSTANCE instance);
    static constexpr const wchar_t* kClassName = L"DaxieHyperlink";

    Hyperlink(HWND control, GbkText address, DesktopServices& services);
    Hyperlink(const Hyperlink&) = delete;
    Hyperlink& operator=(const Hyperlink&) = delete;

    // Takes the hand pointer at the size that this DPI asks for.
    void setDpi(UINT dpi);

    bool visited() const { return visited_; }
    bool pointerOver() const { return pointerOver_; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onPaint();
    void onMouseMove(POINT point);
    void onLeftButtonDown();
    void setPointerOver(bool over);

    HWND control_;
    GbkText address_;
    DesktopServices& services_;
    HFONT font_ = nullptr;
    UniqueCursor cursor_;
    bool pointerOver_ = false;
    bool visited_ = false;
};

}  // namespace daxie::win32
