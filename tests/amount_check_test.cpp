/*
 * Checks checkAmount against a table of fen counts paired with written amounts, each with a strict
 * flag and the verdict it should give. It also checks that fenText writes two decimals for any
 * count. Every table row goes through one loop, and a separate mismatch case then looks at the
 * expected text and at the reading that the check returns.
 */
#include "converter/amount_check.h"

#include <limits>

#include "primitives/fen.h"
#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

struct CheckCase {
    std::string_view name;
    std::int64_t fen;
    std::string_view text;
    bool strict;
    CheckVerdict verdict;
};

// Rows three to five show that strict turns a broken rule into ruleBroken only when the reading
// still equals the figures: the same words read as 32504, so against 32505 the verdict is
// mismatch, not ruleBroken.
const CheckCase kChecks[] = {
    {"the words write the figures", 168032, "壹仟陆佰捌拾元零叁角贰分"_tgbk, false, CheckVerdict::match},
    {"two digits swapped", 168032, "壹仟陆佰捌拾元零贰角叁分"_tgbk, false, CheckVerdict::mismatch},
    {"a rule broken, not strict", 32504, "叁佰贰拾伍元肆分"_tgbk, false, CheckVerdict::match},
    {"a rule broken, strict", 32504, "叁佰贰拾伍元肆分"_tgbk, true, CheckVerdict::ruleBroken},
    {"a rule broken and another amount, strict", 32505, "叁佰贰拾伍元肆分"_tgbk, true, CheckVerdict::mismatch},
    {"no reading", 100500, "壹仟伍元整"_tgbk, false, CheckVerdict::unreadable},
    {"a negative amount", -1230, "负壹拾贰元叁角整"_tgbk, true, CheckVerdict::match},
    {"zero", 0, "零元整"_tgbk, true, CheckVerdict::match},
};

TEST(CheckAmount, SaysWhetherTheWordsWriteTheFigures) {
    for (const auto& c : kChecks) {
        SCOPED_TRACE(c.name);
        const AmountCheck check = checkAmount(c.fen, c.text, c.strict);
        EXPECT_EQ(checkVerdictName(check.verdict), checkVerdictName(c.verdict));
        // A reading failure is expected exactly when the verdict is unreadable; every other
        // verdict, mismatch included, carries a reading.
        EXPECT_EQ(check.reading.failure.has_value(), c.verdict == CheckVerdict::unreadable);
    }
    const AmountCheck mismatch = checkAmount(168032, "壹仟陆佰捌拾元零贰角叁分"_tgbk, false);
    EXPECT_GBK_EQ(mismatch.expected, "壹仟陆佰捌拾元零叁角贰分"_tgbk);
    // The swapped 角 and 分 digits read back as 168023.
    EXPECT_EQ(mismatch.reading.fen, 168023);
}

TEST(FenText, WritesTwoDecimalsForEveryCount) {
    EXPECT_EQ(fenText(168032), "1680.32");
    EXPECT_EQ(fenText(-5), "-0.05");
    EXPECT_EQ(fenText(0), "0.00");
    EXPECT_EQ(fenText(kLargestFen), "9999999999999.99");
    // The lowest int64 value must print in full with its sign, a value that plain negation in
    // int64 could not hold.
    EXPECT_EQ(fenText(std::numeric_limits<std::int64_t>::min()), "-92233720368547758.08");
}

}  // namespace
}  // namespace daxie::testing
