// The digit walk lets pending events run before every character, so the
// user and other commands can change the input in the middle of it.

#include <gmock/gmock.h>

#include "converter/commands.h"
#include "converter/digit_count.h"
#include "tests/gbk_test_support.h"
#include "tests/recording_fakes.h"

namespace daxie::testing {
namespace {

struct CountCase {
    std::string_view name, text;
    std::int32_t digits;
};

constexpr CountCase kCounts[] = {
    {"empty", "", 0},
    {"digits", "0123456789", 10},
    {"signs and separators add nothing", "-1,234.5 6", 6},
    {"a two-byte character is stepped over whole", "12壹3"_tgbk, 3},
    {"a control character first",
     "\x01"
     "12",
     2},
    {"a control character after a two-byte character",
     "壹\x7F"
     "9"_tgbk,
     1},
    {"second bytes are never looked at",
     "\x81"
     "0\x81"
     "9",
     0},
    {"a lone lead byte at the end", "12\xA3", 2},
    {"full-width digits are not counted unfolded", "１２３"_tgbk, 0},
};

class DigitWalk : public ::testing::Test {
protected:
    std::string shown(TextField field) const { return std::string(state.shown(field)); }
    void enter(std::string_view text) { state.user().write(TextField::inputText, text); }
    void convert() {
        convertCommand(state, desktop, [] { return 45000.5; });
    }

    Journal journal;
    RecordingState state{journal};
    RecordingDesktop desktop{journal};
};

TEST_F(DigitWalk, CountsSingleByteDigitsWithOnePumpPerCharacter) {
    for (const auto& c : kCounts) {
        SCOPED_TRACE(c.name);
        journal.clear();
        desktop.pumps = 0;
        enter(c.text);
        updateDigitCount(state, desktop);
        EXPECT_GBK_EQ(shown(TextField::digitCountText), str("位数:"_tgbk) + std::to_string(c.digits) + str("个"_tgbk));
        EXPECT_EQ(countDigits(c.text), c.digits);
        // The caption stays empty while the walk runs and is set once at the end.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "write digitCountText \"\""), desktop.pumps);
        EXPECT_EQ(journal.back().rfind("write digitCountText \"位数:", 0), 0u);
    }
}

TEST_F(DigitWalk, FullWidthDigitsCountAfterTheFold) {
    enter("１２３"_tgbk);
    convert();
    EXPECT_GBK_EQ(shown(TextField::digitCountText), "位数:3个"_tgbk);
    EXPECT_EQ(shown(TextField::inputText), "123");
}

TEST_F(DigitWalk, GoesOnAtItsPositionInTextTheUserEdited) {
    enter("1111");
    // Before the third character the user pastes a new text: the walk keeps
    // its two digits and goes on from the third byte of "12a456".
    desktop.atPump(3, [this] { enter("12a456"); });
    convert();
    EXPECT_GBK_EQ(shown(TextField::digitCountText), "位数:5个"_tgbk);
    EXPECT_EQ(shown(TextField::historyText).find("12a456"), shown(TextField::historyText).find("：\r\n"_tgbk) + 4);
}

TEST_F(DigitWalk, ANestedClearEndsTheWalkAndTheOuterCaptionStands) {
    enter("123");
    desktop.atPump(2, [this] { clearCommand(state, desktop); });
    convert();
    EXPECT_GBK_EQ(shown(TextField::digitCountText), "位数:1个"_tgbk);
    EXPECT_GBK_EQ(shown(TextField::hintText), "清空成功！"_tgbk);
    EXPECT_EQ(shown(TextField::resultText), "");
    // The entry records what the boxes hold after the clear.
    EXPECT_GBK_EQ(shown(TextField::historyText), "转换历史2023年3月15日12时：\r\n→转换→\r\n"_tgbk);
}

TEST_F(DigitWalk, ANestedConversionRunsToItsEndInsideTheOuterOne) {
    enter("19");
    desktop.atPump(2, [this] {
        enter("345");
        convert();
    });
    convert();
    // The outer walk counted "1", then "45" of the new text.
    EXPECT_GBK_EQ(shown(TextField::digitCountText), "位数:3个"_tgbk);
    EXPECT_GBK_EQ(shown(TextField::resultText), "叁佰肆拾伍元整"_tgbk);
    const std::string entry = str("转换历史2023年3月15日12时：\r\n345→转换→叁佰肆拾伍元整\r\n"_tgbk);
    EXPECT_GBK_EQ(shown(TextField::historyText), entry + entry);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "focusControl 实收金额"), 2);
    // The nested caption was written, then overwritten by the outer walk.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "write digitCountText \"位数:3个\""), 2);
}

TEST_F(DigitWalk, ACloseInsideTheWalkEndsTheCommandAtOnce) {
    enter(std::string(1000, '7'));
    desktop.atPump(10, [this] { state.user().closeWindow(); });
    convert();
    // The tenth pump, the one that closed the window, is the last entry:
    // nothing was read, written or asked of the desktop after it.
    EXPECT_EQ(journal.back(), "pumpEvents");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "pumpEvents"), 10);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "focusControl 实收金额"), 0);
    EXPECT_EQ(desktop.pumps, 10);
}

TEST_F(DigitWalk, ReReadsTheInputOnlyWhenItChanged) {
    enter(std::string(500, '1'));
    desktop.atPump(100, [this] { enter(std::string(500, '2')); });
    updateDigitCount(state, desktop);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "read inputText"), 2);
    EXPECT_GBK_EQ(shown(TextField::digitCountText), "位数:500个"_tgbk);
}

}  // namespace
}  // namespace daxie::testing
