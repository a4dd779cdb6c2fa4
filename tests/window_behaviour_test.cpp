// What both windows take from the core rather than decide themselves.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "converter/history_growth.h"
#include "converter/window_layout.h"

namespace daxie::testing {
namespace {

// Each case gives the focused control (none when nothing in the window has focus), the direction
// of the step, and the control focus must land on; the name goes to SCOPED_TRACE so a failure says
// which case broke.
struct TabCase {
    std::string_view name;
    std::optional<Control> focused;
    bool backwards;
    Control next;
};

// In these cases 实收金额 steps forward to 选择框1, and the cycle wraps at both ends. With no focus, or
// with focus on 超级链接框1 outside the cycle, a step starts at 实收金额 going forward and at 转换按钮 going
// back.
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
        // Results are compared through controlSpec's name field rather than as Control values.
        EXPECT_EQ(controlSpec(nextInTabOrder(c.focused, c.backwards)).name, controlSpec(c.next).name);
    }
}

// Heights are clamped: -1 becomes 0, 40000 becomes kTallestWindowHeight, and 159 lies in range and
// comes back unchanged.
TEST(WindowHeight, StaysWithinWhatWindowSystemsCarry) {
    EXPECT_EQ(windowHeightInBounds(159), 159);
    EXPECT_EQ(windowHeightInBounds(-1), 0);
    EXPECT_EQ(windowHeightInBounds(40000), kTallestWindowHeight);
}

TEST(TypedCharacters, OnlyWhatAnAmountIsTypedWith) {
    // Iterating a U"..." literal also yields its terminating null, so c == 0 is let through in
    // both loops.
    for (const char32_t c : U"0123456789-.") EXPECT_TRUE(c == 0 || typedCharacterAllowed(c)) << int(c);
    // The letters e and E are refused, so an exponent form such as 1e5 cannot be typed.
    for (const char32_t c : U"a ,+eE\u00A5\uFF11\u58F9") EXPECT_TRUE(c == 0 || !typedCharacterAllowed(c)) << int(c);
}

TEST(HistoryGrowth, FindsOnlyAPartPutOnTop) {
    using namespace std::literals;
    // The prefix is returned when the old text is exactly the tail of the new one; the narrow and
    // wide views give the same answer.
    EXPECT_EQ(partAddedOnTop("new old"sv, "old"sv), "new "sv);
    EXPECT_EQ(partAddedOnTop(L"new old"sv, L"old"sv), L"new "sv);
    EXPECT_EQ(partAddedOnTop("old"sv, "old"sv), std::nullopt);      // nothing added
    EXPECT_EQ(partAddedOnTop("old new"sv, "old"sv), std::nullopt);  // added below
    // An old text that is empty gives nullopt, so the caller puts the new text in whole rather
    // than as an added part.
    EXPECT_EQ(partAddedOnTop("first"sv, ""sv), std::nullopt);       // an empty box takes it whole
    // A new text shorter than the old one cannot hold it as a tail, so nullopt.
    EXPECT_EQ(partAddedOnTop("cleared"sv, "a longer text"sv), std::nullopt);
}

}  // namespace
}  // namespace daxie::testing
