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

// Why a text gives no amount in whole 分.
enum class MoneyError {
    notAnAmount,  // not a money amount at all
    tooPrecise,   // more than two decimals, where the amount must be exact
    overflow,     // beyond ±9999999999999.99 元
};

// How an amount with more than two decimals becomes whole 分.
enum class FenRounding {
    halfAwayFromZero,  // half a fen or more rounds up in magnitude: 1.005 is 1.01, -0.005 is -0.01
    exact,             // refused as tooPrecise: an amount to check must be exact
};

struct MoneyReading {
    std::int64_t fen = 0;  // the amount, when there is no error
    std::optional<MoneyError> error;
    friend bool operator==(const MoneyReading&, const MoneyReading&) = default;
};

// The money amount that a code page 936 text writes (readMoneyAmount's
// grammar) in whole 分, from the exact decimal that was typed: no double
// stands between, so 10000.005 rounds as 1000.005 does. Overflow is judged
// after rounding: 9999999999999.995 is beyond the range.
MoneyReading readMoneyFen(std::string_view text, FenRounding rounding);

// The same for a plain number as readMoneyAmount gives it ("-1234.5",
// "1.5e+07").
MoneyReading fenOfNumber(std::string_view number, FenRounding rounding);

// "not-an-amount", "too-precise", "overflow": the names that reports and
// tools use.
std::string_view moneyErrorName(MoneyError error);

}  // namespace daxie
