/*
 * Drives the window's commands (convert, clear, copy, the two toggles, window creation and close)
 * against recording fakes of the window state and the desktop. The fakes push every read, write
 * and desktop call onto one shared journal. Tests assert either the exact order of the journal or
 * the text a field finally shows. The clock is a lambda that journals too, so the moment the time
 * is read appears in the order, and tests move now between conversions to get distinct history
 * headers.
 */
#include "converter/commands.h"

#include <gmock/gmock.h>

#include "daxie/web_addresses.h"
#include "primitives/date_time.h"
#include "tests/gbk_test_support.h"
#include "tests/recording_fakes.h"

namespace daxie::testing {
namespace {

using ::testing::ElementsAre;

// The journal is declared first because state and desktop are built from it; the clock captures
// this, so it reads now at the moment it is called.
class Commands : public ::testing::Test {
protected:
    // Types the text into the input box, as the user would, unjournaled.
    void enter(std::string_view text) { state.user().write(TextField::inputText, text); }
    std::string shown(TextField field) const { return std::string(state.shown(field)); }
    void convert() { convertCommand(state, desktop, clock); }

    Journal journal;
    RecordingState state{journal};
    RecordingDesktop desktop{journal};
    DateTime now = dateTimeFromFields({2023, 3, 15, 14, 7, 9});
    // Returns now as it stands at call time, so a test can change the time between two
    // conversions.
    Clock clock = [this] {
        journal.push_back("clock");
        return now;
    };
};

TEST_F(Commands, ConvertReadsAndWritesTheFieldsInOrder) {
    enter("1");
    convert();
    // Convert writes the result before it normalises the input, then walks the digits. The clock
    // and fresh reads of input, result and history build the entry, and focus returns to the input
    // last.
    EXPECT_THAT(journal,
                ElementsAre("read inputText", "write resultText \"壹元整\"",              // convert
                            "read inputText", "write inputText \"1\"",                    // normalise
                            "pumpEvents", "read inputText", "write digitCountText \"\"",  // the walk, "1"
                            "pumpEvents", "write digitCountText \"\"",  // the end; nothing changed, no re-read
                            "write digitCountText \"位数:1个\"", "clock", "read inputText", "read resultText",
                            "read historyText",  // the history entry
                            "write historyText \"转换历史2023年3月15日14时7分9秒：\\x0D\\x0A1→转换→壹元整\\x0D\\x0A\"",
                            "focusControl 实收金额"));
}

TEST_F(Commands, ConvertWritesTheHistoryEntryByteForByte) {
    // Full-width digits and the full-width point are folded before the history entry is built, so
    // the entry records 12.5.
    enter("１２．５"_tgbk);
    convert();
    // The colon and the arrows are the full-width characters A3 BA and A1 FA.
    const std::string expected = str("转换历史2023年3月15日14时7分9秒"_tgbk) + "\xA3\xBA\r\n12.5\xA1\xFA" +
                                 str("转换"_tgbk) + "\xA1\xFA" + str("壹拾贰元伍角整"_tgbk) + "\r\n";
    EXPECT_GBK_EQ(shown(TextField::historyText), expected);
}

TEST_F(Commands, ConvertOfAnEmptyInputGivesZero) {
    convert();
    EXPECT_GBK_EQ(shown(TextField::resultText), "零"_tgbk);
    EXPECT_EQ(shown(TextField::inputText), "");
    EXPECT_GBK_EQ(shown(TextField::digitCountText), "位数:0个"_tgbk);
    // An empty input still gets a history entry, with nothing before the first arrow.
    EXPECT_GBK_EQ(shown(TextField::historyText), "转换历史2023年3月15日14时7分9秒：\r\n→转换→零\r\n"_tgbk);
}

TEST_F(Commands, ConvertReadsFullWidthLikeHalfWidthAndFoldsTheBox) {
    enter("1234.5");
    convert();
    const std::string halfWidthResult = shown(TextField::resultText);
    enter("１２３４．５"_tgbk);
    convert();
    EXPECT_GBK_EQ(shown(TextField::resultText), halfWidthResult);
    EXPECT_GBK_EQ(shown(TextField::resultText), "壹仟贰佰叁拾肆元伍角整"_tgbk);
    // The fold also rewrites the input box itself in half-width characters.
    EXPECT_EQ(shown(TextField::inputText), "1234.5");
    EXPECT_GBK_EQ(shown(TextField::digitCountText), "位数:5个"_tgbk);
}

TEST_F(Commands, ConvertRecordsOverflowAndTextsWithoutANumber) {
    enter("abc");
    convert();
    enter("1e20");
    convert();
    // Text without a number converts to 零 and a value too large converts to 溢出; both are still
    // recorded, newest first.
    EXPECT_GBK_EQ(shown(TextField::historyText),
                  "转换历史2023年3月15日14时7分9秒：\r\n1e20→转换→溢出\r\n"
                  "转换历史2023年3月15日14时7分9秒：\r\nabc→转换→零\r\n"_tgbk);
}

TEST_F(Commands, NewestHistoryEntryComesFirst) {
    enter("1");
    convert();
    now = dateTimeFromFields({2023, 3, 15, 14, 8, 0});
    enter("2");
    convert();
    // A time on a whole minute drops the seconds from the header.
    EXPECT_GBK_EQ(shown(TextField::historyText),
                  "转换历史2023年3月15日14时8分：\r\n2→转换→贰元整\r\n"
                  "转换历史2023年3月15日14时7分9秒：\r\n1→转换→壹元整\r\n"_tgbk);
}

TEST_F(Commands, ConvertLeavesTheHint) {
    state.user().write(TextField::hintText, "清空成功！"_tgbk);
    enter("5");
    convert();
    // Convert never writes the hint, so an earlier message survives it.
    EXPECT_GBK_EQ(shown(TextField::hintText), "清空成功！"_tgbk);
}

TEST_F(Commands, ClearEmptiesInputResultAndCountOnly) {
    enter("12");
    convert();
    const std::string history = shown(TextField::historyText);
    journal.clear();
    // The topmost box is unchecked first, to show that clear leaves the check boxes as they are.
    state.user().setTopmostChecked(false);
    clearCommand(state, desktop);
    clearCommand(state, desktop);
    const auto once = {"write inputText \"\"", "write resultText \"\"", "write hintText \"清空成功！\"",
                       "write digitCountText \"\""};
    // Two clears give the same four writes twice, and the hint is rewritten on each.
    Journal expected(once.begin(), once.end());
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(journal, expected);  // no desktop call, no check box read
    EXPECT_EQ(shown(TextField::historyText), history);
    EXPECT_FALSE(state.user().topmostChecked());
    EXPECT_TRUE(state.user().historyChecked());
}

TEST_F(Commands, CopyOfAnEmptyResultSaysSoAndLeavesTheClipboard) {
    copyCommand(state, desktop);
    EXPECT_THAT(journal, ElementsAre("read resultText", "write hintText \"复制失败！需要复制的内容为空！\""));
    // One read of an empty result is enough; the clipboard keeps the fake's earlier content.
    EXPECT_EQ(desktop.clipboard, "earlier content");
}

TEST_F(Commands, CopyPlacesTheResultBytesAndSaysSuccessOnly) {
    state.user().write(TextField::resultText, "壹拾元零伍分"_tgbk);
    copyCommand(state, desktop);
    // Copy reads the result twice, once to test it for emptiness and once for the text it places,
    // and reports success only after the clipboard write.
    EXPECT_THAT(journal, ElementsAre("read resultText", "read resultText", "setClipboardText \"壹拾元零伍分\"",
                                     "write hintText \"复制成功！直接粘贴即可！\""));
    EXPECT_GBK_EQ(desktop.clipboard, "壹拾元零伍分"_tgbk);
}

TEST_F(Commands, CopyThatCannotWriteTheClipboardSaysItFailed) {
    state.user().write(TextField::resultText, "壹元整"_tgbk);
    desktop.clipboardWritable = false;
    copyCommand(state, desktop);
    EXPECT_GBK_EQ(shown(TextField::hintText), "复制失败！无法写入剪贴板！"_tgbk);
    // The same hint is compared again against raw bytes, so the expectation does not rest on the
    // _tgbk literal alone.
    EXPECT_GBK_EQ(shown(TextField::hintText),
                  "\xB8\xB4\xD6\xC6\xCA\xA7\xB0\xDC\xA3\xA1\xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB"
                  "\xBC\xF4\xCC\xF9\xB0\xE5\xA3\xA1");
    EXPECT_EQ(desktop.clipboard, "earlier content");
}

TEST_F(Commands, TogglesFollowTheCheckMarkAfterTheClick) {
    state.user().setTopmostChecked(false);
    toggleTopmostCommand(state, desktop);
    state.user().setTopmostChecked(true);
    toggleTopmostCommand(state, desktop);
    state.user().setHistoryChecked(false);
    toggleHistoryCommand(state, desktop);
    state.user().setHistoryChecked(true);
    toggleHistoryCommand(state, desktop);
    // Each toggle reads its box after the click and follows it; the history box chooses between
    // heights 159 and 350.
    EXPECT_THAT(journal, ElementsAre("read topmostChecked", "setTopmost off", "read topmostChecked", "setTopmost on",
                                     "read historyChecked", "setWindowHeight 159", "read historyChecked",
                                     "setWindowHeight 350"));
}

TEST_F(Commands, WindowCreatedFocusesTheInputAndCloseOpensTheMakersPage) {
    onWindowCreated(state, desktop);
    onCloseRequest(state, desktop);
    onCloseRequest(state, desktop);
    const std::string open = "openWebPage " + std::string(kMakerWebPage) + " from a command";
    // Close opens the page each time it is asked. Where the desktop can keep the window on top,
    // the option stays checked.
    EXPECT_THAT(journal, ElementsAre("ask canKeepOnTop", "focusControl 实收金额", open, open));
    EXPECT_TRUE(state.user().topmostChecked());
}

TEST_F(Commands, WindowCreatedWithdrawsTheOnTopOptionWhereTheDesktopCannotKeepIt) {
    desktop.keepsOnTop = false;
    onWindowCreated(state, desktop);
    // Where on-top cannot be kept, the option is withdrawn, the window set not topmost and the
    // user told, all before focus moves to the input.
    EXPECT_THAT(journal, ElementsAre("ask canKeepOnTop", "withdrawTopmost", "setTopmost off",
                                     "write hintText \"无法置顶！此桌面不支持！\"", "focusControl 实收金额"));
    EXPECT_FALSE(state.user().topmostChecked());
    EXPECT_FALSE(state.user().topmostEnabled());
}

}  // namespace
}  // namespace daxie::testing
