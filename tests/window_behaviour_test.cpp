// What both windows take from the core rather than decide themselves.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "converter/history_growth.h"
#include "converter/window_layout.h"
#include "converter/window_size.h"

namespace daxie::testing {
namespace {

struct TabCase {
    std::string_view name;
    std::optional<Control> focused;
    bool backwards;
    Control next;
};

const TabCase kTabs[] = {
    {"Tab from the input box", Control::实收金额, false, Control::选择框1},
    {"Tab from the last control wraps", Control::转换按钮, false, Control::实收金额},
    {"Shift+Tab from the first control wraps", Control::实收金额, true, Control::转换按钮},
    {"Shift+Tab inside the cycle", Control::编辑框1, true, Control::编辑框2},
    {"Tab with no focus in the window", std::nullopt, false, Control::实收金额},
    {"Shift+Tab with no focus in the window", std::nullopt, true, Control::转换按钮},
    {"Tab from a control outside the cycle", Control::超级链接框1, false, Control::实收金额},
};

TEST(TabOrder, WalksTheCycleBothWaysFromAnywhere) {
    for (const auto& c : kTabs) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(controlSpec(nextInTabOrder(c.focused, c.backwards)).name, controlSpec(c.next).name);
    }
}

TEST(TabOrder, PassesOverAControlThatCannotTakeTheFocus) {
    const auto withdrawn = [](Control c) { return c != Control::选择框1; };
    EXPECT_EQ(controlSpec(nextInTabOrder(Control::实收金额, false, withdrawn)).name,
              controlSpec(Control::选择框2).name);
    EXPECT_EQ(controlSpec(nextInTabOrder(Control::选择框2, true, withdrawn)).name, controlSpec(Control::实收金额).name);
    // With no stop left, the plain cycle's answer, never a search without end.
    EXPECT_EQ(controlSpec(nextInTabOrder(Control::实收金额, false, [](Control) { return false; })).name,
              controlSpec(Control::选择框1).name);
}

struct FrameCase {
    std::string_view name;
    int outerHeight;
    WindowFrame frame;
    ClientSize client;
};

const FrameCase kFrames[] = {
    {"no frame", kFullWindowHeight, {}, {400, 350, false}},
    {"openbox's thin frame, full height", kFullWindowHeight, {1, 20, 1, 1}, {398, 329, false}},
    {"openbox's thin frame, short height", kShortWindowHeight, {1, 20, 1, 1}, {398, 138, false}},
    // Qt's own title bar on Wayland takes 33 pixels of the height: the bottom
    // row (BY:墨岚 and the links, down to 322) would lose 5 of its 16.
    {"Qt's Wayland title bar, full height", kFullWindowHeight, {3, 30, 3, 3, true}, {394, 322, true}},
    {"Qt's Wayland title bar, short height", kShortWindowHeight, {3, 30, 3, 3, true}, {394, 128, true}},
    {"a frame taller than the window", kShortWindowHeight, {0, 200, 0, 0}, {400, 128, false}},
    {"a height between the two keeps the short one's rows", 200, {0, 100, 0, 0}, {400, 128, false}},
    {"below the short height nothing is kept", 100, {0, 100, 0, 0}, {400, 1, false}},
    {"tall heights", 40'000, {1, 20, 1, 1}, {398, 39'979, false}},
};

TEST(ClientSize, GivesTheLayoutItsRoomInsideAnyFrame) {
    EXPECT_EQ(shownLayoutBottom(kFullWindowHeight), 322);
    EXPECT_EQ(shownLayoutBottom(kShortWindowHeight), 128);
    for (const auto& c : kFrames) {
        SCOPED_TRACE(c.name);
        const ClientSize size = clientSizeWithin(c.outerHeight, c.frame);
        EXPECT_EQ(size.width, c.client.width);
        EXPECT_EQ(size.height, c.client.height);
        EXPECT_EQ(size.growable, c.client.growable);
    }
}

TEST(WindowHeight, StaysWithinWhatWindowSystemsCarry) {
    EXPECT_EQ(windowHeightInBounds(159), 159);
    EXPECT_EQ(windowHeightInBounds(-1), 0);
    EXPECT_EQ(windowHeightInBounds(40000), kTallestWindowHeight);
}

TEST(TypedCharacters, OnlyWhatAnAmountIsTypedWith) {
    for (const char32_t c : U"0123456789-.") EXPECT_TRUE(c == 0 || typedCharacterAllowed(c)) << int(c);
    for (const char32_t c : U"a ,+eE\u00A5\uFF11\u58F9") EXPECT_TRUE(c == 0 || !typedCharacterAllowed(c)) << int(c);
}

TEST(HistoryGrowth, FindsOnlyAPartPutOnTop) {
    using namespace std::literals;
    EXPECT_EQ(partAddedOnTop("new old"sv, "old"sv), "new "sv);
    EXPECT_EQ(partAddedOnTop(L"new old"sv, L"old"sv), L"new "sv);
    EXPECT_EQ(partAddedOnTop("old"sv, "old"sv), std::nullopt);      // nothing added
    EXPECT_EQ(partAddedOnTop("old new"sv, "old"sv), std::nullopt);  // added below
    EXPECT_EQ(partAddedOnTop("first"sv, ""sv), std::nullopt);       // an empty box takes it whole
    EXPECT_EQ(partAddedOnTop("cleared"sv, "a longer text"sv), std::nullopt);
}

}  // namespace
}  // namespace daxie::testing
