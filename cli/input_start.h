#pragma once

// What the first bytes of standard input say about all of it.

#include <string_view>

namespace daxie::cli {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Whether the input is UTF-16: it starts with a UTF-16 byte order mark, or
// every other byte is NUL, as ASCII text in UTF-16 is. Read as UTF-8 or code
// page 936 it would give one wrong line, cut at its first NUL.
bool looksLikeUtf16(std::string_view start);

}  // namespace daxie::cli
