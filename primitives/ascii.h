#pragma once

// The ASCII classes that the readers of numbers share, the same in every
// locale (unlike <cctype>, whose answers follow the C library's locale).

namespace daxie {

constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
// Space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool isAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace daxie
