#include "desktop/win32/control_state_win32.h"

#include <windows.h>

#include <string>

#include "converter/field_controls.h"
#include "converter/history_growth.h"
#include "desktop/win32/main_window.h"
#include "desktop/win32/wide_text.h"

namespace daxie::win32 {
namespace {

bool isLabel(TextField field) { return field == TextField::hintText || field == TextField::digitCountText; }

std::wstring windowText(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    const int length = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

bool checked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

GbkText Win32ControlState::read(TextField field) const {
    if (!windowOpen()) return {};
    return toGbk(windowText(window_.control(controlOf(field))));
}

void Win32ControlState::write(TextField field, std::string_view text) {
    if (!windowOpen()) return;
    HWND control = window_.control(controlOf(field));
    if (field == TextField::inputText) ++inputRevision_;
    const std::wstring wide = toWide(text);
    if (isLabel(field)) {
        // The digit walk empties the count label before every character: an
        // equal caption is left alone instead of repainted each time.
        if (windowText(control) == wide) return;
        SetWindowTextW(control, wide.c_str());
        UpdateWindow(control);  // a new caption is painted at once
        return;
    }
    if (field == TextField::historyText) {
        // Replacing the whole text makes the box lay out every line again,
        // which after a few thousand entries takes longer than the conversion.
        const std::wstring current = windowText(control);
        if (const auto added = partAddedOnTop(std::wstring_view(wide), std::wstring_view(current))) {
            const std::wstring head(*added);
            SendMessageW(control, EM_SETSEL, 0, 0);
            SendMessageW(control, EM_REPLACESEL, /*canUndo=*/FALSE, reinterpret_cast<LPARAM>(head.c_str()));
            // The caret and the view at the top, where a rewrite leaves them.
            SendMessageW(control, EM_SETSEL, 0, 0);
            SendMessageW(control, EM_SCROLLCARET, 0, 0);
            return;
        }
    }
    SetWindowTextW(control, wide.c_str());
}

bool Win32ControlState::topmostChecked() const { return windowOpen() && checked(window_.control(Control::选择框1)); }

bool Win32ControlState::historyChecked() const { return windowOpen() && checked(window_.control(Control::选择框2)); }

bool Win32ControlState::windowOpen() const { return window_.open(); }

}  // namespace daxie::win32
