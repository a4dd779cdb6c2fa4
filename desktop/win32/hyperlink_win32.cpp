/*
 * Implements the hyperlink control as a window class whose procedure finds its Hyperlink object
 * through GWLP_USERDATA. Painting, hovering and clicking share three pieces of state. pointerOver_
 * picks the hover colour and is kept up by capturing the mouse while the pointer is inside.
 * visited_ records whether the latest press opened the address. cursor_ holds the hand that setDpi
 * sizes. The font is whatever WM_SETFONT last handed over; the control does not own it.
 */
#include "desktop/win32/hyperlink_win32.h"

#include <windowsx.h>

#include "converter/window_layout.h"
#include "desktop/win32/dpi_win32.h"
#include "desktop/win32/resources/resource_ids.h"

namespace daxie::win32 {
namespace {

COLORREF colourRef(Rgb colour) { return RGB(colour.red, colour.green, colour.blue); }

}  // namespace

bool Hyperlink::registerClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    // No class cursor: each control sets the hand of its own DPI.
    windowClass.hCursor = nullptr;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0;
}

Hyperlink::Hyperlink(HWND control, GbkText address, DesktopServices& services)
    : control_(control), address_(std::move(address)), services_(services) {
    // Until this runs, the procedure finds no object and uses DefWindowProcW. The object must
    // outlive the control, since every later message goes through this pointer.
    SetWindowLongPtrW(control_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Hyperlink::setDpi(UINT dpi) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(control_, GWLP_HINSTANCE));
    // Sized by the cursor metrics of the given DPI, not the system's.
    UniqueCursor cursor(
        static_cast<HCURSOR>(LoadImageW(instance, MAKEINTRESOURCEW(IDC_HAND_POINTER), IMAGE_CURSOR,
                                        systemMetricAtDpi(SM_CXCURSOR, dpi), systemMetricAtDpi(SM_CYCURSOR, dpi), 0)));
    // A program without the hand among its resources still points.
    if (!cursor) cursor.reset(CopyCursor(LoadCursorW(nullptr, IDC_HAND)));
    // When the old hand is the one on screen, the new one is put up first, before the move below
    // destroys the old.
    if (GetCursor() == cursor_.get()) SetCursor(cursor.get());
    cursor_ = std::move(cursor);
}

LRESULT CALLBACK Hyperlink::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* link = reinterpret_cast<Hyperlink*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (link == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return link->handleMessage(message, wParam, lParam);
}

LRESULT Hyperlink::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            onPaint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT fills the whole rectangle
        case WM_SETFONT:
            font_ = reinterpret_cast<HFONT>(wParam);
            // LOWORD of lParam is the redraw flag, and the font stays owned by whoever sent it.
            if (LOWORD(lParam)) InvalidateRect(control_, nullptr, /*bErase=*/FALSE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_MOUSEMOVE:
            onMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_CAPTURECHANGED:
            // Losing the capture to another window ends the hover, since no move would arrive to
            // end it.
            if (pointerOver_ && reinterpret_cast<HWND>(lParam) != control_) setPointerOver(false);
            return 0;
        case WM_LBUTTONDOWN:
            onLeftButtonDown();
            return 0;
        case WM_SETCURSOR:
            // Outside the client area, or without a cursor, the default cursor choice stands.
            if (LOWORD(lParam) != HTCLIENT || !cursor_) return DefWindowProcW(control_, message, wParam, lParam);
            SetCursor(cursor_.get());
            return TRUE;
        case WM_GETDLGCODE:
            return DLGC_STATIC;  // never a Tab stop
        default:
            return DefWindowProcW(control_, message, wParam, lParam);
    }
}

void Hyperlink::onPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(control_, &paint);
    RECT client;
    GetClientRect(control_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    // The stock GUI font stands in when no font has been set.
    const HGDIOBJ oldFont = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    // Hover wins over visited: a visited link shows light blue under the pointer and dark red
    // otherwise.
    SetTextColor(dc, colourRef(pointerOver_ ? kLinkHoverBlue : visited_ ? kLinkVisitedRed : kLinkBlue));
    wchar_t caption[64];
    // The buffer holds 63 characters and a terminator, so a longer caption is cut.
    GetWindowTextW(control_, caption, static_cast<int>(std::size(caption)));
    DrawTextW(dc, caption, -1, &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    SelectObject(dc, oldFont);
    EndPaint(control_, &paint);
}

void Hyperlink::setPointerOver(bool over) {
    pointerOver_ = over;
    InvalidateRect(control_, nullptr, /*bErase=*/FALSE);
}

void Hyperlink::onMouseMove(POINT point) {
    RECT client;
    GetClientRect(control_, &client);
    // PtInRect leaves out the right and bottom edges, so a move onto them counts as leaving.
    const bool inside = PtInRect(&client, point) != FALSE;
    if (inside && !pointerOver_) {
        // The capture lets the control see the move that takes the pointer
        // out of it.
        SetCapture(control_);
        setPointerOver(true);
    } else if (!inside && pointerOver_) {
        setPointerOver(false);
        ReleaseCapture();
    }
}

void Hyperlink::onLeftButtonDown() {
    // visited_ takes the result of the latest press, whether or not an earlier press succeeded.
    visited_ = services_.openWebPage(address_, WebPageRequester::hyperlink);
    if (visited_) {
        InvalidateRect(control_, nullptr, /*bErase=*/FALSE);
        // Paints the new colour now, rather than when the message queue next runs empty.
        UpdateWindow(control_);
    }
}

}  // namespace daxie::win32
