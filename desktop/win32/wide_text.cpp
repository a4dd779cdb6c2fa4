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
    // Code page 936 writes € as the single byte 0x80, which every reader of
    // its texts takes for the start of a two-byte character, swallowing the
    // character after it; € is the only character written so. It becomes a
    // character without a form, as it is everywhere else in the program.
    std::wstring withoutEuro;
    if (wide.find(L'\u20AC') != std::wstring_view::npos) {
        withoutEuro.assign(wide);
        std::replace(withoutEuro.begin(), withoutEuro.end(), L'\u20AC', L'?');
        wide = withoutEuro;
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
