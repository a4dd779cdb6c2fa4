#pragma once

#include <string_view>

namespace daxie {

// The decimal number at the start of the text, after the full-width fold and
// leading blanks: [+-]digits[.digits][(e|E|d|D)[+-]digits], correctly
// rounded to the nearest double. Whatever follows the number is ignored; a
// text without a number gives 0. Magnitudes beyond the double range give an
// infinity of the sign, ones below it 0. Never NaN.
double parseNumber(std::string_view text);

}  // namespace daxie
