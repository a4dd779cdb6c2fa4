/*
 * Tests two readers of money text. readMoneyAmount hands back the plain number, with grouping, ￥,
 * a trailing 元, a plus sign and full-width forms removed, or refuses the text. readMoneyFen turns
 * the same text into whole fen, either exactly or rounded half away from zero. Its errors are
 * tooPrecise, overflow and notAnAmount.
 */
#include "primitives/money_amount.h"

#include "tests/gbk_test_support.h"

namespace daxie {

// Declared in namespace daxie so googletest finds it by argument-dependent lookup. A failed
// comparison of MoneyReading values then prints the error name or the fen count instead of raw
// bytes.
void PrintTo(const MoneyReading& reading, std::ostream* out) {
    if (reading.error) {
        *out << moneyErrorName(*reading.error);
    } else {
        *out << reading.fen << " fen";
    }
}

}  // namespace daxie

namespace daxie::testing {
namespace {

struct MoneyCase {
    std::string_view name;
    std::string_view text;
    std::string_view number;  // what parseNumber is handed
};

// The number keeps the digits, point, sign and exponent as typed: leading zeros and the exponent
// digits stay, and only the exponent letter is lowered, so 1.5E+07 gives 1.5e+07.
constexpr MoneyCase kMoneyAmounts[] = {
    {"plain", "1234.56", "1234.56"},
    {"grouped", "1,234,567.89", "1234567.89"},
    {"grouped, three digits first", "123,456", "123456"},
    {"blanks around", " \t1234.5 ", "1234.5"},
    {"a sign", "-12.30", "-12.30"},
    {"a plus sign", "+7", "7"},
    {"￥ before the sign", "￥-1,234.56"_tgbk, "-1234.56"},
    {"￥ after the sign", "-￥5"_tgbk, "-5"},
    {"a trailing 元", "100元"_tgbk, "100"},
    {"a spreadsheet exponent", "1.5E+07", "1.5e+07"},
    {"a small exponent", "25e-2", "25e-2"},
    {"no integer digits", ".5", ".5"},
    {"no decimals after the point", "5.", "5."},
    {"full-width throughout", "　－￥１，２３４．５ｅ１　"_tgbk, "-1234.5e1"},
    {"full-width digits before 元", "１２元"_tgbk, "12"},
    {"leading zeros", "007", "007"},
    {"beyond the range is still an amount", "1e20", "1e20"},
};

TEST(ReadMoneyAmount, TakesTheFormsSpreadsheetsAndPeopleWrite) {
    for (const auto& c : kMoneyAmounts) {
        SCOPED_TRACE(c.name);
        const auto number = readMoneyAmount(c.text);
        ASSERT_TRUE(number);
        EXPECT_EQ(*number, c.number);
    }
}

struct NotMoneyCase {
    std::string_view name;
    std::string_view text;
};

// Grouping must be exact: the first group has one to three digits and every later group has three,
// before any point. Exponents need digits, and ￥ may appear only once, in front.
constexpr NotMoneyCase kNotMoney[] = {
    {"letters", "abc"},
    {"a short group", "1,23"},
    {"a long group", "1,2345"},
    {"a first group of four", "1234,567"},
    {"a comma at the start", ",123"},
    {"two commas", "1,,234"},
    {"a comma in the decimals", "1.234,5"},
    {"letters after digits", "12abc"},
    {"two points", "1.2.3"},
    {"empty", ""},
    {"blanks only", "  "},
    {"元整", "12元整"_tgbk},
    {"圆", "12圆"_tgbk},
    {"a lone point", "."},
    {"a lone sign", "-"},
    {"two signs", "+-5"},
    {"a sign twice", "--5"},
    {"￥ twice", "￥￥5"_tgbk},
    {"￥ and 元", "￥5元"_tgbk},
    {"dollar", "$5"},
    {"￥ after the digits", "5￥"_tgbk},
    {"a blank inside", "1 000"},
    {"a blank before 元", "5 元"_tgbk},
    {"an exponent without digits", "1e"},
    {"an exponent sign without digits", "1e+"},
    {"a d exponent", "2d2"},
    {"hexadecimal", "0x1A"},
    {"inf", "inf"},
    {"nan", "nan"},
    {"percent", "5%"},
    {"uppercase numerals", "壹佰元整"_tgbk},
    {"a lead byte at the end", "5\xA3"},
};

TEST(ReadMoneyAmount, RejectsEverythingElse) {
    for (const auto& c : kNotMoney) {
        SCOPED_TRACE(c.name);
        // googletest builds this message only when the expectation fails, that is when a value was
        // returned, so the dereference reaches a value.
        EXPECT_FALSE(readMoneyAmount(c.text)) << *readMoneyAmount(c.text);
    }
}

struct FenCase {
    std::string_view name;
    std::string_view text;
    MoneyReading exact;    // an amount to check: at most two decimals
    MoneyReading rounded;  // an amount to write: rounded to whole 分
};

// Each reading is either a fen count with no error, or one of the three errors below with a fen
// count of 0.
constexpr MoneyReading fen(std::int64_t value) { return {value, std::nullopt}; }
constexpr MoneyReading kTooPrecise{0, MoneyError::tooPrecise};
constexpr MoneyReading kOverflow{0, MoneyError::overflow};
constexpr MoneyReading kNotAnAmount{0, MoneyError::notAnAmount};

// The typed decimal is rounded exactly: no double stands between, so half a
// fen rounds up at every size, and the range is judged after rounding.
const FenCase kFen[] = {
    {"two decimals", "1234.56", fen(123456), fen(123456)},
    {"negative", "-12.3", fen(-1230), fen(-1230)},
    {"grouped with ￥", "￥1,234.5"_tgbk, fen(123450), fen(123450)},
    {"full-width", "１２．３４５"_tgbk, kTooPrecise, fen(1235)},
    {"trailing zeros beyond two decimals", "1.500", fen(150), fen(150)},
    {"half a fen", "1.005", kTooPrecise, fen(101)},
    {"half a fen at ten thousand", "10000.005", kTooPrecise, fen(1000001)},
    {"just under half a fen", "10000.00499999999999999", kTooPrecise, fen(1000000)},
    {"half a fen of a negative amount, away from zero", "-0.005", kTooPrecise, fen(-1)},
    {"less than half a fen", "0.0049", kTooPrecise, fen(0)},
    {"a negative amount that rounds to zero has no sign", "-0.001", kTooPrecise, fen(0)},
    {"an exponent that lifts decimals", "1.234e2", fen(12340), fen(12340)},
    {"an exponent that makes decimals", "1e-3", kTooPrecise, fen(0)},
    {"a spreadsheet exponent", "1.5E+07", fen(1500000000), fen(1500000000)},
    {"negative zero", "-0.00", fen(0), fen(0)},
    {"zero with a huge exponent", "0e99999999999999999999", fen(0), fen(0)},
    {"a tiny amount", "5e-99999999999999999999", kTooPrecise, fen(0)},
    {"the largest amount", "9999999999999.99", fen(999999999999999), fen(999999999999999)},
    {"the largest amount, negative", "-9999999999999.99", fen(-999999999999999), fen(-999999999999999)},
    {"rounds up beyond the largest", "9999999999999.995", kTooPrecise, kOverflow},
    {"rounds down to the largest", "9999999999999.994999", kTooPrecise, fen(999999999999999)},
    {"just beyond", "10000000000000", kOverflow, kOverflow},
    {"far beyond", "1e99999999999999999999", kOverflow, kOverflow},
    {"many digits", "000000000000000000000001.10000000000000000000", fen(110), fen(110)},
    {"no amount", "12abc", kNotAnAmount, kNotAnAmount},
};

// Each text is read in both modes. In exact mode, 1.500 still gives 150 because only nonzero third
// decimals are too precise. In rounding mode, 1.005 gives 101 and -0.005 gives -1. The largest
// amount is 999999999999999 fen, so 9999999999999.995 rounds to 10^15 fen and overflows.
TEST(ReadMoneyFen, RoundsTheTypedDecimalExactly) {
    for (const auto& c : kFen) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readMoneyFen(c.text, FenRounding::exact), c.exact);
        EXPECT_EQ(readMoneyFen(c.text, FenRounding::halfAwayFromZero), c.rounded);
    }
}

}  // namespace
}  // namespace daxie::testing
