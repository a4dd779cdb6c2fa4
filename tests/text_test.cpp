/*
 * Tests the byte-level text primitives. charCodeAt reads one-based byte positions as signed values
 * and gives 0 outside the text, textLength counts bytes, and integerToText writes the whole int32
 * range as decimal.
 */
#include "primitives/text.h"

#include <limits>

#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

TEST(CharCodeAt, ReadsSignedBytesAndZeroOutsideTheText) {
    struct Case {
        std::string_view text;
        std::int32_t position, expected;
    };
    // In "A1", position 1 is 'A' (65). Positions 0, negative or past the end, and both int32
    // extremes, give 0. Bytes above 0x7F read negative: 0x80 gives -128 and 0xFF gives -1.
    constexpr Case kCases[] = {
        {"", 1, 0},
        {"", 0, 0},
        {"", -1, 0},
        {"A1", 1, 65},
        {"A1", 2, 49},
        {"A1", 3, 0},
        {"A1", 0, 0},
        {"A1", -5, 0},
        {"壹"_tgbk, 1, -46},
        {"壹"_tgbk, 2, -68},
        {"A1", std::numeric_limits<std::int32_t>::max(), 0},
        {"A1", std::numeric_limits<std::int32_t>::min(), 0},
        {"\x7F\x80\xFF", 1, 127},
        {"\x7F\x80\xFF", 2, -128},
        {"\x7F\x80\xFF", 3, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(hexBytes(c.text) + " at " + std::to_string(c.position));
        EXPECT_EQ(charCodeAt(c.text, c.position), c.expected);
    }
    // With no position given, the first byte is read.
    EXPECT_EQ(charCodeAt("A1"), 65);
}

TEST(TextLength, CountsBytes) {
    EXPECT_EQ(textLength(""), 0);
    // "壹" takes two bytes and "1" takes one, so the length is 3.
    EXPECT_EQ(textLength("壹1"_tgbk), 3);
}

TEST(IntegerToText, WritesLikePercentD) {
    struct Case {
        std::int32_t value;
        std::string_view expected;
    };
    constexpr Case kCases[] = {
        {0, "0"},
        {12, "12"},
        {-7, "-7"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
    };
    // The int32 minimum has no positive counterpart, yet it must print whole as "-2147483648".
    for (const auto& c : kCases) EXPECT_EQ(integerToText(c.value), c.expected);
}

}  // namespace
}  // namespace daxie::testing
