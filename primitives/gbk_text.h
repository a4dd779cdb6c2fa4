#pragma once

#include <string>
#include <string_view>

namespace daxie {

// A text in code page 936 (GBK): bytes below 0x80 are ASCII, any byte of 0x80
// or more starts a two-byte unit with the byte after it. Lengths and positions
// count bytes. A GbkText holds no NUL byte: the boundaries that take text in
// (a control, a command line) end it at the first NUL, as a C string ends.
using GbkText = std::string;

}  // namespace daxie
