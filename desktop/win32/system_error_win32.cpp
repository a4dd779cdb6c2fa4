/*
 * Turns an error code into the system's message for it, followed by the code in parentheses.
 */
#include "desktop/win32/system_error_win32.h"

namespace daxie::win32 {

std::wstring systemErrorText(DWORD error) {
    wchar_t* words = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    // With no message for the code, only the parenthesised code is returned, with no leading
    // space.
    std::wstring text = length != 0 ? std::wstring(words, length) : std::wstring();
    if (words != nullptr) LocalFree(words);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    if (!text.empty()) text += L' ';
    text += L'(' + std::to_wstring(error) + L')';
    return text;
}

}  // namespace daxie::win32
