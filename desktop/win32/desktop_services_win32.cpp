#include "desktop/win32/desktop_services_win32.h"

#include <shellapi.h>

#include "desktop/win32/htm_fallback_win32.h"
#include "desktop/win32/main_window.h"
#include "desktop/win32/wide_text.h"

namespace daxie::win32 {

bool Win32DesktopServices::setClipboardText(std::string_view text) {
    return placeClipboardText(window_.handle(), toWide(text));
}

bool Win32DesktopServices::openWebPage(std::string_view address, WebPageRequester requester) {
    if (address.empty()) return false;  // nothing to open
    HWND owner = nullptr;
    int show = SW_SHOW;
    if (requester == WebPageRequester::command) {
        owner = FindWindowExW(nullptr, nullptr, nullptr, L"Microsoft Internet Explorer");
        show = SW_SHOWNORMAL;
    }
    const std::wstring wide = toWide(address);
    const auto result = ShellExecuteW(owner, L"open", wide.c_str(), nullptr, nullptr, show);
    if (reinterpret_cast<INT_PTR>(result) > 32) return true;
    return requester == WebPageRequester::hyperlink && openThroughHtmHandler(wide);
}

void Win32DesktopServices::setTopmost(bool on) {
    if (!window_.open()) return;
    SetWindowPos(window_.handle(), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32DesktopServices::setWindowHeight(std::int32_t height) {
    if (!window_.open()) return;
    // Pixels at 96 DPI, like every figure of the layout; the window turns
    // them into its own.
    window_.setHeight(windowHeightInBounds(height));
}

void Win32DesktopServices::focusControl(Control control) {
    if (window_.open()) SetFocus(window_.control(control));
}

void Win32DesktopServices::pumpEvents() {
    MSG message;
    // Taken in one step: between a look and a separate take, a message sent
    // from another process (a close, the end of a session) could run and
    // queue the quit request, which the take would then swallow, leaving the
    // message loop to wait forever without a window.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));  // back in the queue for the message loop
            return;
        }
        if (!window_.translateKey(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace daxie::win32
