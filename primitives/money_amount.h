#pragma once

// Amounts of money as spreadsheets export them and people type them, read
// strictly: where the window takes the number at the start of any text, a
// tool that feeds cheques must not turn "1,234.56" into 1 without a word.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace daxie {

// The plain decimal number that a money amount writes, in ASCII for
// parseNumber ("-1234567.89", "1.5E+07"), or nothing if the code page 936
// text is not a money amount. A money amount is: blanks around it; a sign;
// a currency sign ￥ before or after the sign; digits, plain or grouped by
// commas in threes (1,234,567.89); a decimal part; an exponent (e or E); a
// trailing 元; and the full-width forms of all of these. At least one digit
// stands before or after the point.
std::optional<std::string> readMoneyAmount(std::string_view text);

// The same into number, whose storage a loop over many texts reuses: most
// amounts are longer than a string holds without the heap. False, with number
// unspecified, when the text is not a money amount.
bool readMoneyAmount(std::string_view text, std::string& number);

// The value of such a plain number in whole 分, if it is one exactly (at most
// two decimals once trailing zeros are dropped) and within
// ±9999999999999.99.
std::optional<std::int64_t> exactFen(std::string_view number);

}  // namespace daxie
