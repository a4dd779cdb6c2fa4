#include "primitives/money_amount.h"

#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

struct MoneyCase {
    std::string_view name;
    std::string_view text;
    std::string_view number;  // what parseNumber is handed
};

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
        EXPECT_FALSE(readMoneyAmount(c.text)) << *readMoneyAmount(c.text);
    }
}

struct FenCase {
    std::string_view name;
    std::string_view number;
    std::optional<std::int64_t> fen;
};

const FenCase kFen[] = {
    {"two decimals", "1234.56", 123456},
    {"negative", "-12.3", -1230},
    {"trailing zeros beyond two decimals", "1.500", 150},
    {"three decimals", "1.005", std::nullopt},
    {"an exponent that lifts decimals", "1.234e2", 12340},
    {"an exponent that makes decimals", "1e-3", std::nullopt},
    {"negative zero", "-0.00", 0},
    {"zero with a huge exponent", "0e99999999999999999999", 0},
    {"the largest amount", "9999999999999.99", 999999999999999},
    {"just beyond", "10000000000000", std::nullopt},
    {"far beyond", "1e99999999999999999999", std::nullopt},
};

TEST(ExactFen, CountsWholeFenOrRefusesAmountsThatAreNone) {
    for (const auto& c : kFen) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exactFen(c.number), c.fen);
    }
}

}  // namespace
}  // namespace daxie::testing
