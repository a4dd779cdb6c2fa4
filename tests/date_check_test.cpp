/*
 * Tests checkDate, which compares a written date with a calendar date. It returns a verdict, the
 * form the date should be written in, and the reading of the text with any rule warnings. A check
 * against a date that does not exist gives no result at all.
 */
#include "converter/date_check.h"

#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

TEST(CheckDate, GivesTheVerdictTheWrittenFormAndTheReading) {
    struct Case {
        std::string_view name;
        std::string_view text;
        bool strict;
        CheckVerdict verdict;
    };
    const Case cases[] = {
        {"the rule's form", "贰零贰陆年零壹月壹拾伍日"_tgbk, false, CheckVerdict::match},
        {"the rule's form, strictly", "贰零贰陆年零壹月壹拾伍日"_tgbk, true, CheckVerdict::match},
        {"traditional digits, strictly", "貳零貳陸年零壹月壹拾伍日"_tgbk, true, CheckVerdict::match},
        {"a rule broken", "贰零贰陆年壹月壹拾伍日"_tgbk, false, CheckVerdict::match},
        {"a rule broken, strictly", "贰零贰陆年壹月壹拾伍日"_tgbk, true, CheckVerdict::ruleBroken},
        {"another day", "贰零贰陆年零壹月壹拾陆日"_tgbk, false, CheckVerdict::mismatch},
        {"another day with a rule broken, strictly", "贰零贰陆年壹月拾陆日"_tgbk, true, CheckVerdict::mismatch},
        {"another year", "贰零贰伍年零壹月壹拾伍日"_tgbk, false, CheckVerdict::mismatch},
        {"figures", "2026年1月15日"_tgbk, false, CheckVerdict::unreadable},
        {"a day that does not exist", "贰零贰陆年零贰月叁拾日"_tgbk, false, CheckVerdict::unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case is checked against 2026-01-15, so the expected form never changes and only
        // the verdict and the reading vary.
        const auto check = checkDate({2026, 1, 15}, c.text, c.strict);
        ASSERT_TRUE(check);
        EXPECT_EQ(static_cast<int>(check->verdict), static_cast<int>(c.verdict));
        EXPECT_GBK_EQ(check->expected, "贰零贰陆年零壹月壹拾伍日"_tgbk);
        // Every verdict but unreadable has a dated reading; an impossible day such as 30 February
        // leaves the reading without a date.
        EXPECT_EQ(check->reading.date.has_value(), c.verdict != CheckVerdict::unreadable);
    }
    const auto warned = checkDate({2026, 1, 15}, "贰零贰陆年壹月壹拾伍日"_tgbk, false);
    ASSERT_TRUE(warned);
    ASSERT_EQ(warned->reading.warnings.size(), 1u);
    // Outside strict mode the missing zero before 壹月 still matches, but the reading carries
    // exactly one monthZeroMissing warning.
    EXPECT_EQ(warned->reading.warnings[0].rule, DateRule::monthZeroMissing);
}

TEST(CheckDate, HasNothingToCheckADateThatDoesNotExistAgainst) {
    EXPECT_FALSE(checkDate({2026, 2, 29}, "贰零贰陆年零贰月贰拾玖日"_tgbk, false));
    // Year 0 is refused like 29 February 2026, whatever the text says.
    EXPECT_FALSE(checkDate({0, 1, 1}, "零年零壹月零壹日"_tgbk, false));
}

}  // namespace
}  // namespace daxie::testing
