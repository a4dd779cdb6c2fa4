#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "primitives/gbk_text.h"

namespace daxie {

// The byte at the 1-based position as a signed code (bytes 0x80 to 0xFF give
// -128 to -1), or 0 for a position outside the text.
std::int32_t charCodeAt(std::string_view text, std::int32_t position = 1);

// The number of bytes of the text; a two-byte character counts 2.
std::int32_t textLength(std::string_view text);

// How many characters of the text stand before the byte offset: a byte of
// 0x80 or more starts a two-byte character with the byte after it. Each
// character typed becomes one character of code page 936 at every boundary
// into it, so this is also the character's place in the text as typed.
std::size_t characterIndexAt(std::string_view text, std::size_t byteOffset);

// The value in decimal, as "%d" writes it: "-7", "0", "2147483647".
GbkText integerToText(std::int32_t value);

}  // namespace daxie
