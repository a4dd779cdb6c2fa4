#include "desktop/win32/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace daxie::win32 {
namespace {

constexpr UINT kCodePage936 = 936;

int checkedLength(std::size_t size) {
    return size > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                            : static_cast<int>(size);
}

}  // namespace

std::wstring toWide(std::string_view gbk) {
    if (gbk.empty()) return {};
    const int length = checkedLength(gbk.size());
    const int units = MultiByteToWideChar(kCodePage936, 0, gbk.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(kCodePage936, 0, gbk.data(), length, wide.data(), units);
    return wide;
}

GbkText toGbk(std::wstring_view wide) {
    if (wide.empty()) return {};
    // Each character becomes one of code page 936, so that no text's
    // two-byte units slip. Two would not: € (written as the single byte 0x80,
    // which every reader of these texts takes for the start of two; the only
    // character written so) and a character beyond the Basic Multilingual
    // Plane (a surrogate pair, which the conversion would make two "?"). Each
    // becomes one "?", as everywhere else in the program.
    std::wstring cleaned;
    const auto needsCleaning = [](wchar_t c) { return c == L'\u20AC' || (c >= 0xD800 && c <= 0xDFFF); };
    if (std::any_of(wide.begin(), wide.end(), needsCleaning)) {
        cleaned.reserve(wide.size());
        for (std::size_t i = 0; i < wide.size(); ++i) {
            const wchar_t c = wide[i];
            const bool pair =
                c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF;
            cleaned += needsCleaning(c) ? L'?' : c;
            if (pair) ++i;
        }
        wide = cleaned;
    }
    const int length = checkedLength(wide.size());
    const int bytes = WideCharToMultiByte(kCodePage936, 0, wide.data(), length, nullptr, 0, "?", nullptr);
    GbkText gbk(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(kCodePage936, 0, wide.data(), length, gbk.data(), bytes, "?", nullptr);
    // A control's text ends at its first NUL, as the ANSI functions read it.
    return gbk.substr(0, gbk.find('\0'));
}

void toWideInPlace(std::string_view gbk, wchar_t* buffer, int capacity) {
    const int units = MultiByteToWideChar(kCodePage936, 0, gbk.data(), checkedLength(gbk.size()), buffer, capacity - 1);
    buffer[units > 0 ? units : 0] = L'\0';
}

}  // namespace daxie::win32
