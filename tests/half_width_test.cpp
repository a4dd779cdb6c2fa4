/*
 * Checks toHalfWidth on code page 936 text. A table of named cases covers ASCII, full-width forms,
 * characters that must stay, and broken or misaligned lead bytes. A sweep then checks every cell
 * of row A3.
 */
#include "primitives/half_width.h"

#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

struct FoldCase {
    std::string_view name, text, expected;
};

// The hex-byte cases check that units are read as lead plus trail from the start of the text, so a
// byte A3 that is a trail is never taken as a lead.
constexpr FoldCase kCases[] = {
    {"empty", "", ""},
    {"ASCII comes back byte for byte", "0123.45 \t\r\n-+abcXYZ~", "0123.45 \t\r\n-+abcXYZ~"},
    {"full-width amount", "１２３．４５"_tgbk, "123.45"},
    {"letters keep their case", "Ａｂ"_tgbk, "Ab"},
    {"ideographic space is one space", "　1　"_tgbk, " 1 "},
    {"yen sign becomes the dollar sign", "￥１００"_tgbk, "$100"},
    {"tilde and macron", "～￣"_tgbk, "~~"},
    {"stars", "☆★"_tgbk, "**"},
    {"whole row A3 ends", "！～"_tgbk, "!~"},
    {"punctuation outside the table stays", "。、“”‘’·—…＄￠￡"_tgbk, "。、“”‘’·—…＄￠￡"_tgbk},
    {"Chinese characters stay", "壹佰元"_tgbk, "壹佰元"_tgbk},
    {"lone lead byte at the end is dropped", "12\xA3", "12"},
    {"lone 0xFF at the end is dropped", "\xFF", ""},
    {"pair with an ASCII trail is kept whole",
     "\xA3"
     "A",
     "\xA3"
     "A"},
    {"0x80 starts a unit too", "\x80\xA3\xA3\xB1",
     "\x80\xA3"
     "1"},
    {"units follow from the start", "\xB0\xA3\xA3\xB1",
     "\xB0\xA3"
     "1"},
    {"a trail byte is never a lead", "\xB0\xA3\xB1", "\xB0\xA3"},
    {"A3 A0 and A3 FF are outside the row", "\xA3\xA0\xA3\xFF", "\xA3\xA0\xA3\xFF"},
    {"row A1 otherwise stays", "\xA1\xA2\xA1\xAC", "\xA1\xA2\xA1\xAC"},
};

TEST(ToHalfWidth, FoldsTheTableAndKeepsEverythingElse) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_GBK_EQ(toHalfWidth(c.text), c.expected);
    }
}

TEST(ToHalfWidth, FoldsEveryCellOfRowA3ToItsAsciiTwin) {
    // Each trail 0xA1 to 0xFE after lead 0xA3 must give the single byte trail minus 0x80; for
    // example, A3 B1 gives 0x31, the figure 1.
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        const std::string unit = {'\xA3', static_cast<char>(trail)};
        EXPECT_EQ(toHalfWidth(unit), std::string(1, static_cast<char>(trail - 0x80))) << std::hex << trail;
    }
}

}  // namespace
}  // namespace daxie::testing
