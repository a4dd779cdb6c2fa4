#pragma once

// The one place of the web build where texts change encoding: JavaScript
// strings cross into the module as they are, UTF-16 code units (embind's
// std::u16string), and the core works on code page 936, as the windows do.
// Emscripten's iconv has no GBK, so the table is the module's own, made from
// the build machine's iconv.

#include <string>
#include <string_view>

#include "primitives/gbk_text.h"

namespace daxie::web {

// Each character of the UTF-16 text as one code page 936 character: ASCII as
// it is, a character with a two-byte cell as those bytes, anything else "?"
// (the euro sign, a surrogate pair, a lone surrogate, and NUL, which a text
// of the core never holds). So the n-th character given (a pair counts one)
// is the n-th character of the result, which is how positions of the core
// map back to the string.
GbkText toCodePage936(std::u16string_view utf16);

// Code page 936 text in UTF-16; a lone lead byte at the end, or a cell
// without a character, becomes U+FFFD.
std::u16string fromCodePage936(std::string_view gbk);

}  // namespace daxie::web
