/*
 * Tests joinTexts and compareTexts. joinTexts concatenates parts in order, and a
 * default-constructed string_view adds nothing. compareTexts orders bytes as unsigned and treats a
 * missing text as empty.
 */
#include "converter/texts.h"

#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

TEST(JoinTexts, JoinsInOrderAndSkipsMissingParts) {
    EXPECT_GBK_EQ(joinTexts({"位数:"_tgbk, "12", "个"_tgbk}), "位数:12个"_tgbk);
    EXPECT_EQ(joinTexts({"a", std::string_view(), "b"}), "ab");
    EXPECT_EQ(joinTexts({std::string_view()}), "");
    EXPECT_EQ(joinTexts({"1", "2", "3", "4", "5", "6", "7", "8"}), "12345678");
}

TEST(CompareTexts, ComparesUnsignedBytesWithMissingAsEmpty) {
    struct Case {
        std::string_view a, b;
        int expected;
    };
    // 0xB0 ranks above 0x41 because bytes compare unsigned. A proper prefix ranks below the longer
    // text. Results are exactly -1, 0 or 1.
    constexpr Case kCases[] = {
        {std::string_view(), std::string_view(), 0},
        {std::string_view(), "", 0},
        {"", std::string_view(), 0},
        {std::string_view(), "x", -1},
        {"x", std::string_view(), 1},
        {"", "a", -1},
        {"abc", "ab", 1},
        {"ab", "abc", -1},
        {"abc", "abc", 0},
        {"\xB0", "\x41", 1},
        {"\x41", "\xB0", -1},
        {"壹"_tgbk, "壹"_tgbk, 0},
        {"\xD2\xBC", "\xD2\xBD", -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(hexBytes(c.a) + " vs " + hexBytes(c.b));
        EXPECT_EQ(compareTexts(c.a, c.b), c.expected);
    }
}

}  // namespace
}  // namespace daxie::testing
