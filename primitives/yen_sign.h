#pragma once

#include <string>
#include <string_view>

namespace daxie {

// The UTF-8 text with every ¥ (U+00A5), which code page 936 lacks, written as
// its full-width twin ￥ (U+FFE5), which it has: people and spreadsheets type
// either before an amount. The window's reading keeps ¥ as a character
// without a form ("?"), as the Windows controls do.
std::string withFullWidthYen(std::string_view utf8);

}  // namespace daxie
