/*
 * Tests parseNumber, which reads the number at the start of a GBK string and returns a double.
 * Leading ASCII blanks and the ideographic space are skipped; a sign must be followed directly by
 * the number; full-width digits, point, sign and exponent letters read as ASCII; e, E, d and D all
 * mark an exponent. Reading stops at the first byte that cannot continue the number, a string with
 * no number reads as 0, and out-of-range values become infinity or zero. Two tables go through
 * checkAll, and further tests cover the sign of zero and very long inputs.
 */
#include "primitives/parse_number.h"

#include <cmath>
#include <limits>
#include <span>

#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

struct ParseCase {
    std::string_view name;
    std::string_view text;
    double expected;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Anything that is not a plain decimal, such as inf, hexadecimal or a currency sign in front,
// reads as 0 and not as a special value. A comma or space ends the number, so 1,234.56 gives 1.
constexpr ParseCase kWorkedExamples[] = {
    {"empty", "", 0},
    {"digits", "123", 123},
    {"leading spaces", "  12.5", 12.5},
    {"leading tab CR LF", "\t\r\n42", 42},
    {"plus sign", "+7", 7},
    {"minus sign", "-3.25", -3.25},
    {"point first", ".5", 0.5},
    {"point last", "5.", 5},
    {"lone point", ".", 0},
    {"lone minus", "-", 0},
    {"space after sign", "- 5", 0},
    {"two signs", "+-5", 0},
    {"leading zeros", "007", 7},
    {"exponent", "1e3", 1000},
    {"negative exponent", "1E-2", 0.01},
    {"d exponent", "2d2", 200},
    {"letter without digits", "1e", 1},
    {"letter and sign without digits", "1e+", 1},
    {"letter then other", "1ex5", 1},
    {"second point", "1.2.3", 1.2},
    {"thousands separator", "1,234.56", 1},
    {"space inside", "12 34", 12},
    {"letters after", "12abc", 12},
    {"currency after", "100元"_tgbk, 100},
    {"letters before", "abc12", 0},
    {"hexadecimal", "0x1A", 0},
    {"inf", "inf", 0},
    {"full-width digits and point", "１２３．４５"_tgbk, 123.45},
    {"full-width minus", "－８"_tgbk, -8},
    {"full-width exponent", "１ｅ３"_tgbk, 1000},
    {"ideographic space", "　８"_tgbk, 8},
    {"yen sign before", "￥100"_tgbk, 0},
    {"Chinese numerals", "壹佰"_tgbk, 0},
    {"too large", "1e400", kInfinity},
    {"too large negative", "-1e400", -kInfinity},
    {"too small", "1e-400", 0},
};

// A lone GBK lead byte ends the reading: after 7 it leaves 7, and before 7 it gives 0. 2e-324 is
// below half of the smallest subnormal, so it rounds to zero.
constexpr ParseCase kEdges[] = {
    {"spaces only", "   ", 0},
    {"minus point digit", "-.5", -0.5},
    {"full-width thousands separator", "１，２３４．５６"_tgbk, 1},
    {"upper D exponent", "3D-1", 0.3},
    {"full-width D and plus", "２Ｄ＋２"_tgbk, 200},
    {"vertical tab and form feed", "\v\f9", 9},
    {"infinity word", "infinity", 0},
    {"nan", "nan", 0},
    {"minus nan", "-nan", 0},
    {"sign then blank", "+ 1", 0},
    {"exponent sign twice", "1e+-2", 1},
    {"point then exponent", "5.e1", 50},
    {"point alone then exponent", ".e1", 0},
    {"lone lead byte at end", "7\xA3", 7},
    {"lead byte before digit",
     "\xA3"
     "7",
     0},
    {"full-width digit then ASCII", "１2"_tgbk, 12},
    {"ideographic full stop is no point", "1。5"_tgbk, 1},
    {"more digits than a double holds", "1000000000000000000000000000000000000000000000000000000000000", 1e60},
    {"huge exponent", "1e99999999999999999999999", kInfinity},
    {"tiny exponent", "1e-99999999999999999999999", 0},
    {"zero with huge exponent", "0e99999999999999999999999", 0},
    {"largest double", "1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"smallest subnormal", "4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
    {"below half the smallest subnormal", "2e-324", 0},
    {"amount with control character after",
     "12\x01"
     "3",
     12},
};

// EXPECT_EQ counts -0 and +0 as equal, so the sign bit is compared on its own; this is how "too
// small" must give +0 while -1e-400 must give -0.
void checkAll(std::span<const ParseCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double value = parseNumber(c.text);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(std::signbit(value), std::signbit(c.expected));
    }
}

TEST(ParseNumber, ReadsTheWorkedExamples) { checkAll(kWorkedExamples); }

TEST(ParseNumber, HandlesSignsExponentsFoldingAndRange) { checkAll(kEdges); }

TEST(ParseNumber, NegativeZeroKeepsItsSign) {
    EXPECT_TRUE(std::signbit(parseNumber("-0")));
    EXPECT_TRUE(std::signbit(parseNumber("-1e-400")));
}

TEST(ParseNumber, ReadsAMegabyteOfDigits) {
    // 2^20 nines lie far above the largest double, so the result is infinity.
    std::string text(1 << 20, '9');
    EXPECT_EQ(parseNumber(text), kInfinity);
    // "0." followed by 2^20 zeros and a 1 is 10^-(2^20+1), so it must underflow to +0 without
    // failing on the length.
    text = "0." + std::string(1 << 20, '0') + "1";
    EXPECT_EQ(parseNumber(text), 0.0);
}

}  // namespace
}  // namespace daxie::testing
