#pragma once

#include <cstdint>
#include <string_view>

namespace daxie {

// The digit walk's view of one character by the code of its first byte
// (charCodeAt): a negative code starts a two-byte character, anything else is
// one byte; only the codes of "0" to "9" count.
constexpr std::int32_t characterWidth(std::int32_t code) { return code < 0 ? 2 : 1; }
constexpr bool isDigitCode(std::int32_t code) { return code >= '0' && code <= '9'; }

// The digits that the walk counts in a text that nothing changes meanwhile:
// the single-byte digits, never the second byte of a two-byte character.
std::int32_t countDigits(std::string_view text);

}  // namespace daxie
