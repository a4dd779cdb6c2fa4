/*
 * Tests parseChineseAmount, which reads uppercase Chinese amount text in GBK into a signed count
 * of fen, or into a failure that carries an error class, the character named and its byte
 * position. Fixed tables check two things: every accepted text gives the right value and exactly
 * the listed warnings in order, and every rejected text gives the right class and points at the
 * right character. Further tests check that messages count positions in characters. Random and
 * exhaustive amounts written by toChineseAmountOfFen, and by a separate generator of the allowed
 * variant forms, must read back exactly with no warning.
 */
#include "primitives/parse_chinese_amount.h"

#include <random>
#include <string>
#include <vector>

#include "primitives/amount.h"
#include "tests/gbk_test_support.h"

namespace daxie::testing {
namespace {

using Rules = std::vector<AmountRule>;

// Keeps the rules in the order the reader reported them, so comparing against a Rules list checks
// order as well as content; "two rules" expects leadingShi, blank, zhengMissing in that order.
std::vector<AmountRule> rulesOf(const ChineseAmountReading& reading) {
    std::vector<AmountRule> rules;
    for (const auto& w : reading.warnings) rules.push_back(w.rule);
    return rules;
}

// Builds the text for assertion messages; it names the error class, the reason and the byte
// offset, or says there was no failure when the reading succeeded.
std::string failureOf(const ChineseAmountReading& reading) {
    if (!reading.failure) return "no failure";
    return str(amountErrorName(reading.failure->error)) + ": " + readable(reading.failure->why) + " at byte " +
           std::to_string(reading.failure->position);
}

// One accepted text: fen is the exact signed value expected, and warnings is the full ordered list
// of rules the text breaks, empty for a text with no fault.
struct ReadCase {
    std::string_view name;
    std::string_view text;
    std::int64_t fen;
    Rules warnings;
};

// Values are in fen, 100 to the 元 and 10 to the 角; for example 壹拾万柒仟元伍角叁分 is 107000 元, 5 角 and 3
// 分, which is 107000 × 100 + 5 × 10 + 3 = 10700053.
const ReadCase kReadings[] = {
    // The official examples, and the optional 零 at the units of 元, 万 and 亿.
    {"zero between digits, ending at 角", "壹仟肆佰零玖元伍角"_tgbk, 140950, {}},
    {"ending at 角 with 整", "壹仟肆佰零玖元伍角整"_tgbk, 140950, {}},
    {"one 零 for two zeros", "陆仟零柒元壹角肆分"_tgbk, 600714, {}},
    {"units of 元 zero, 零 written", "壹仟陆佰捌拾元零叁角贰分"_tgbk, 168032, {}},
    {"units of 元 zero, 零 left out", "壹仟陆佰捌拾元叁角贰分"_tgbk, 168032, {}},
    {"零 at 元 only", "壹拾万柒仟元零伍角叁分"_tgbk, 10700053, {}},
    {"零 at 万 only", "壹拾万零柒仟元伍角叁分"_tgbk, 10700053, {}},
    {"零 at both", "壹拾万零柒仟元零伍角叁分"_tgbk, 10700053, {}},
    {"零 at neither", "壹拾万柒仟元伍角叁分"_tgbk, 10700053, {}},
    {"units of 亿 zero, 零 left out", "壹拾亿伍仟万元整"_tgbk, 105000000000, {}},
    {"units of 亿 zero, 零 written", "壹拾亿零伍仟万元整"_tgbk, 105000000000, {}},
    {"角 zero before 分", "叁佰贰拾伍元零肆分"_tgbk, 32504, {}},
    {"零 between digits and before 分", "壹万陆仟肆佰零玖元零贰分"_tgbk, 1640902, {}},
    {"zeros across 万", "壹拾万零伍佰元整"_tgbk, 10050000, {}},
    {"zeros across 亿", "壹亿零伍佰元整"_tgbk, 10000050000, {}},
    {"zeros inside a group", "壹佰零伍万元整"_tgbk, 105000000, {}},
    {"万亿", "壹万亿元整"_tgbk, 100000000000000, {}},
    {"the largest amount", "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"_tgbk, 999999999999999, {}},
    // Other forms the rules allow.
    {"圆 and 正", "壹佰圆正"_tgbk, 10000, {}},
    {"traditional forms mixed in", "貳萬參仟陸佰億圓整"_tgbk, 236000000000000, {}},
    {"variant forms", "貮拾叄圓整"_tgbk, 2300, {}},
    {"人民币 in front", "人民币壹佰元整"_tgbk, 10000, {}},
    {"人民幣 in front", "人民幣伍角"_tgbk, 50, {}},
    {"负 in front", "负壹拾贰元叁角"_tgbk, -1230, {}},
    {"负 after 人民币", "人民币负壹拾贰元叁角"_tgbk, -1230, {}},
    {"负 before 人民币", "負人民币壹拾贰元叁角"_tgbk, -1230, {}},
    // Below one 元.
    {"分 alone", "伍分"_tgbk, 5, {}},
    {"角 alone", "伍角"_tgbk, 50, {}},
    {"角 with 整", "伍角整"_tgbk, 50, {}},
    {"零元零 before 分", "零元零伍分"_tgbk, 5, {}},
    {"零 before 分", "零伍分"_tgbk, 5, {}},
    {"零元 before 角", "零元伍角"_tgbk, 50, {}},
    // Zero.
    {"零元整", "零元整"_tgbk, 0, {}},
    {"零元正", "零元正"_tgbk, 0, {}},
    {"零圆整", "零圆整"_tgbk, 0, {}},
    {"a bare 零", "零"_tgbk, 0, {}},
    // One reading, with a rule broken.
    {"元 without 整", "壹佰元"_tgbk, 10000, {AmountRule::zhengMissing}},
    {"拾 alone", "拾元整"_tgbk, 1000, {AmountRule::leadingShi}},
    {"拾 opening 拾伍", "拾伍元整"_tgbk, 1500, {AmountRule::leadingShi}},
    {"拾 opening 拾万", "拾万零柒仟元伍角叁分"_tgbk, 10700053, {AmountRule::leadingShi}},
    {"零 with units", "壹元零角零分"_tgbk, 100, {AmountRule::zeroWithUnit}},
    {"零角 before 分", "叁佰贰拾伍元零角肆分"_tgbk, 32504, {AmountRule::zeroWithUnit}},
    {"零 missing before 分", "叁佰贰拾伍元肆分"_tgbk, 32504, {AmountRule::zeroMissing}},
    {"零 missing before 佰", "壹拾万伍佰元整"_tgbk, 10050000, {AmountRule::zeroMissing}},
    {"零 missing after 零元", "零元伍分"_tgbk, 5, {AmountRule::zeroMissing}},
    {"零 twice", "陆仟零零柒元壹角肆分"_tgbk, 600714, {AmountRule::zeroExtra}},
    {"零 before 元", "壹拾万零元整"_tgbk, 10000000, {AmountRule::zeroExtra}},
    {"零 in front", "零壹佰元整"_tgbk, 10000, {AmountRule::zeroExtra}},
    {"零 where no zero stands", "壹元零伍角"_tgbk, 150, {AmountRule::zeroExtra}},
    {"spaces", " 壹佰 元整 "_tgbk, 10000, {AmountRule::blank}},
    {"ideographic space", "壹佰元　整"_tgbk, 10000, {AmountRule::blank}},
    {"two rules", "拾元 "_tgbk, 1000, {AmountRule::leadingShi, AmountRule::blank, AmountRule::zhengMissing}},
};

TEST(ParseChineseAmount, ReadsTheFormsTheRulesAllowAndWarnsOnBrokenRules) {
    for (const auto& c : kReadings) {
        SCOPED_TRACE(c.name);
        const ChineseAmountReading reading = parseChineseAmount(c.text);
        // ASSERT leaves the whole test function, so the first text that fails to read ends the
        // loop and hides the cases after it; the message shows why it failed.
        ASSERT_TRUE(reading.fen) << failureOf(reading);
        EXPECT_EQ(*reading.fen, c.fen);
        EXPECT_EQ(rulesOf(reading), c.warnings);
    }
}

// One rejected text: error is the class expected, and character is the exact bytes the failure
// must name.
struct FailCase {
    std::string_view name;
    std::string_view text;
    AmountError error;
    std::string_view character;  // the character named; empty at the end of the text
};

// The order of checks shows in the cases. "forbidden before out of order" expects forbiddenChar
// for a trailing 。 even though 拾佰 comes earlier, so forbidden characters are reported ahead of
// ordering errors. An overflow names the first digit, 壹. The three empty cases name the first
// blank, the 人民币 prefix, or nothing.
const FailCase kFailures[] = {
    {"spoken 一千五", "壹仟伍元整"_tgbk, AmountError::ambiguous, "伍"_tgbk},
    {"spoken 六千七", "陆仟柒元壹角肆分"_tgbk, AmountError::ambiguous, "柒"_tgbk},
    {"spoken 一万五", "壹万伍元整"_tgbk, AmountError::ambiguous, "伍"_tgbk},
    {"no 元 before 分", "壹万亿零壹分"_tgbk, AmountError::ambiguous, "分"_tgbk},
    {"no 元 before 角", "壹亿零伍角"_tgbk, AmountError::ambiguous, "角"_tgbk},
    {"一", "一元整"_tgbk, AmountError::forbiddenChar, "一"_tgbk},
    {"两", "两元整"_tgbk, AmountError::forbiddenChar, "两"_tgbk},
    {"百", "壹百元整"_tgbk, AmountError::forbiddenChar, "百"_tgbk},
    {"千", "壹千元整"_tgbk, AmountError::forbiddenChar, "千"_tgbk},
    {"毛", "壹元伍毛"_tgbk, AmountError::forbiddenChar, "毛"_tgbk},
    {"另", "壹佰另伍元整"_tgbk, AmountError::forbiddenChar, "另"_tgbk},
    {"ASCII digit", "壹佰0伍元整"_tgbk, AmountError::forbiddenChar, "0"},
    {"full-width digit", "１元整"_tgbk, AmountError::forbiddenChar, "１"_tgbk},
    {"〇", "壹佰〇伍元整"_tgbk, AmountError::forbiddenChar, "〇"_tgbk},
    {"兆", "壹兆元整"_tgbk, AmountError::forbiddenChar, "兆"_tgbk},
    {"厘", "壹元伍厘"_tgbk, AmountError::forbiddenChar, "厘"_tgbk},
    {"块", "壹块"_tgbk, AmountError::forbiddenChar, "块"_tgbk},
    {"伯 for 佰", "壹伯元整"_tgbk, AmountError::forbiddenChar, "伯"_tgbk},
    {"a label", "人民币：壹元整"_tgbk, AmountError::forbiddenChar, "："_tgbk},
    {"（大写）", "（大写）壹元整"_tgbk, AmountError::forbiddenChar, "（"_tgbk},
    {"a final 。", "壹元整。"_tgbk, AmountError::forbiddenChar, "。"_tgbk},
    {"￥", "￥壹元整"_tgbk, AmountError::forbiddenChar, "￥"_tgbk},
    {"人 outside 人民币", "人民壹元整"_tgbk, AmountError::forbiddenChar, "人"_tgbk},
    {"a lead byte at the end (壹元 and half a character)", "\xD2\xBC\xD4\xAA\xD5", AmountError::forbiddenChar, "\xD5"},
    {"forbidden before out of order", "壹拾佰元整。"_tgbk, AmountError::forbiddenChar, "。"_tgbk},
    {"拾佰", "壹拾佰元整"_tgbk, AmountError::badOrder, "佰"_tgbk},
    {"角 before 元", "伍角叁元"_tgbk, AmountError::badOrder, "元"_tgbk},
    {"仟 twice", "壹仟壹仟元整"_tgbk, AmountError::badOrder, "仟"_tgbk},
    {"亿 twice", "壹亿亿元整"_tgbk, AmountError::badOrder, "亿"_tgbk},
    {"万 twice", "壹万贰万元整"_tgbk, AmountError::badOrder, "万"_tgbk},
    {"分 before 角", "壹元伍分叁角"_tgbk, AmountError::badOrder, "角"_tgbk},
    {"万 without a digit", "万元整"_tgbk, AmountError::missingDigit, "万"_tgbk},
    {"拾 after 佰", "壹佰拾元整"_tgbk, AmountError::missingDigit, "拾"_tgbk},
    {"佰 after 仟", "壹仟佰元整"_tgbk, AmountError::missingDigit, "佰"_tgbk},
    {"角 without a digit", "壹元角"_tgbk, AmountError::missingDigit, "角"_tgbk},
    {"零拾", "壹佰零拾伍元整"_tgbk, AmountError::missingDigit, "拾"_tgbk},
    {"元 alone", "元整"_tgbk, AmountError::missingDigit, "元"_tgbk},
    {"万 after 亿", "壹亿万元整"_tgbk, AmountError::missingDigit, "万"_tgbk},
    {"整 after 分", "伍元伍分整"_tgbk, AmountError::zhengAfterFen, "整"_tgbk},
    {"正 after 分", "伍分正"_tgbk, AmountError::zhengAfterFen, "正"_tgbk},
    {"拾万亿", "壹拾万亿元整"_tgbk, AmountError::overflow, "壹"_tgbk},
    {"blanks only", " 　 "_tgbk, AmountError::empty, " "},
    {"人民币 and 负 only", "人民币负"_tgbk, AmountError::empty, "人民币"_tgbk},
    {"nothing", "", AmountError::empty, ""},
    {"digits without units", "壹贰叁元整"_tgbk, AmountError::malformed, "贰"_tgbk},
    {"a digit after 元", "壹元伍"_tgbk, AmountError::malformed, "伍"_tgbk},
    {"no 元, 角 or 分", "壹佰"_tgbk, AmountError::malformed, ""},
    {"text after 整", "壹元整伍角"_tgbk, AmountError::malformed, "伍"_tgbk},
    {"整 twice", "壹元整整"_tgbk, AmountError::malformed, "整"_tgbk},
    {"负 at the end", "壹元整负"_tgbk, AmountError::malformed, "负"_tgbk},
    {"人民币 after the digits", "壹人民币元整"_tgbk, AmountError::malformed, "人民币"_tgbk},
    {"a trailing 零", "壹佰元零"_tgbk, AmountError::malformed, "零"_tgbk},
    {"negative zero", "负零元整"_tgbk, AmountError::malformed, "零"_tgbk},
    {"整 without a unit", "壹佰整"_tgbk, AmountError::malformed, "整"_tgbk},
};

TEST(ParseChineseAmount, RejectsFormsTheRulesForbidWithClassAndCharacter) {
    for (const auto& c : kFailures) {
        SCOPED_TRACE(c.name);
        const ChineseAmountReading reading = parseChineseAmount(c.text);
        // A failure must be reported; if a value was read instead, the message shows it, or -1
        // when there is none.
        ASSERT_TRUE(reading.failure) << "read as " << reading.fen.value_or(-1);
        // A reading holds either a value or a failure, never both.
        EXPECT_FALSE(reading.fen);
        // The comparison uses the names, so a mismatch prints readable class names and not enum
        // numbers.
        EXPECT_EQ(amountErrorName(reading.failure->error), amountErrorName(c.error)) << failureOf(reading);
        EXPECT_GBK_EQ(reading.failure->character, c.character);
        // The position is a byte offset into the text: the bytes at that offset must be the named
        // character. When the character is empty, the substring has length zero and matches
        // anywhere.
        EXPECT_EQ(c.text.substr(reading.failure->position, c.character.size()), c.character);
    }
}

// Places count characters, as a person does, whatever their width in bytes.
TEST(ParseChineseAmount, MessagesNameTheCharacterAndItsPlace) {
    // The failure is reported even though the blank would only have warned. 壹 takes bytes 0–1 and
    // the space byte 2, so 百 starts at byte 3; counted in characters from one it is character 3.
    const std::string_view forbidden = "壹 百元整"_tgbk;
    const auto reading = parseChineseAmount(forbidden);
    ASSERT_TRUE(reading.failure);
    EXPECT_GBK_EQ(describeAmountFailure(*reading.failure, forbidden),
                  "not a character of uppercase amounts: 百 (character 3)"_tgbk);
    // The characters count 叁 1, 佰 2, blank 3, 贰 4, 拾 5, 伍 6, 元 7, 肆 8, 分 9. The blank is reported
    // at 3 and the missing 零 at the 肆 after it, character 8, in text order.
    const std::string_view missing = "叁佰 贰拾伍元肆分"_tgbk;
    const auto warned = parseChineseAmount(missing);
    ASSERT_EQ(warned.warnings.size(), 2u);
    EXPECT_GBK_EQ(describeAmountWarning(warned.warnings[0], missing),
                  "blank (character 3): blanks inside the amount"_tgbk);
    EXPECT_GBK_EQ(describeAmountWarning(warned.warnings[1], missing),
                  "zero-missing (character 8): zeros between digits are written 零"_tgbk);
}

// Every text this program writes reads back to its amount without a warning.
void expectRoundTrip(std::int64_t fen) {
    // An ASSERT here returns only from this helper, so the calling loop goes on and checks the
    // next amount after a failure.
    const GbkText text = toChineseAmountOfFen(fen);
    const ChineseAmountReading reading = parseChineseAmount(text);
    ASSERT_TRUE(reading.fen) << fen << " " << readable(text) << " " << failureOf(reading);
    ASSERT_EQ(*reading.fen, fen) << readable(text);
    ASSERT_TRUE(reading.warnings.empty()) << fen << " " << readable(text);
}

TEST(ParseChineseAmount, ReadsBackEveryPatternOfZerosItsOwnTextsHold) {
    // Each of the fifteen places zero or not, with varying digits: every way
    // a run of zeros can fall across 元, 万, 亿 and 万亿.
    std::mt19937_64 random(7);
    // Bit p of pattern says whether place p holds a nonzero digit. Place 0 is 分, place 1 is 角,
    // place 2 is the units of 元, places 6, 10 and 14 are the units of 万, 亿 and 万亿. Starting at 1
    // skips zero, so -fen is never zero; for example, pattern 0b101 gives amounts such as 305,
    // which is 叁元零伍分.
    for (std::uint32_t pattern = 1; pattern < (1u << 15); ++pattern) {
        std::int64_t fen = 0;
        for (int place = 14; place >= 0; --place) {
            const bool nonzero = (pattern >> place) & 1u;
            // The highest place is taken first, so each step multiplies by ten and adds the next
            // lower digit, drawn from 1 to 9 when its bit is set.
            fen = fen * 10 + (nonzero ? static_cast<std::int64_t>(1 + random() % 9) : 0);
        }
        expectRoundTrip(fen);
        expectRoundTrip(-fen);
    }
}

TEST(ParseChineseAmount, ReadsBackAmountsAcrossTheWholeRange) {
    std::mt19937_64 random(936);
    for (int i = 0; i < 200000; ++i) {
        // Uniform in the number of digits, then in the digits.
        std::int64_t bound = 10;
        // The bound is 10^(k+1), with k drawn from 0 to 14, so values run up to 10^15 - 1, the
        // largest amount, and short amounts get as many draws as long ones.
        for (int digits = static_cast<int>(random() % 15); digits > 0; --digits) bound *= 10;
        expectRoundTrip(static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(bound)));
    }
    // Zero, one fen and both ends of the range are checked explicitly, since random draws seldom
    // hit them.
    for (const std::int64_t fen : {0LL, 1LL, 999999999999999LL, -999999999999999LL}) expectRoundTrip(fen);
}

// The same amounts in the other forms the rules allow: 圆/圓, 正, 人民币, the
// traditional digits, and the optional 零 at the units of 元, 万 and 亿 left
// out. The text is written here forwards, digit by digit, a shape of its own.
GbkText variantText(std::int64_t fen, std::mt19937_64& random) {
    // The first column holds the usual digit; the second holds a traditional or variant form, or
    // repeats the first where there is none.
    static constexpr std::string_view kDigits[][2] = {
        {"零"_tgbk, "零"_tgbk}, {"壹"_tgbk, "壹"_tgbk}, {"贰"_tgbk, "貳"_tgbk}, {"叁"_tgbk, "參"_tgbk},
        {"肆"_tgbk, "肆"_tgbk}, {"伍"_tgbk, "伍"_tgbk}, {"陆"_tgbk, "陸"_tgbk}, {"柒"_tgbk, "柒"_tgbk},
        {"捌"_tgbk, "捌"_tgbk}, {"玖"_tgbk, "玖"_tgbk}};
    // Chooses between the two forms with a fair coin, drawing from the same generator as the rest.
    const auto pick = [&](std::string_view a, std::string_view b) { return random() % 2 ? a : b; };
    int digits[15];
    std::int64_t rest = fen;
    // Fills places 0 to 14 from the lowest digit up. The caller passes only positive amounts below
    // 10^15, so every digit is from 0 to 9.
    for (int& d : digits) d = static_cast<int>(rest % 10), rest /= 10;
    // The 人民币 prefix is added to half the texts.
    GbkText out(random() % 2 ? "人民币"_tgbk : "");
    bool started = false, zeroPending = false;
    for (int place = 14; place >= 0; --place) {
        const int d = digits[place];
        if (d == 0) {
            // A zero after the first nonzero digit marks a 零 as owed. Leading zeros owe none,
            // because started is still false.
            zeroPending = started;
        } else {
            // A run that ends at the units of 元, 万 or 亿 may drop its 零;
            // the 零 before 分 must stay when 角 is zero.
            const bool optional = place + 1 == 2 || place + 1 == 6 || place + 1 == 10;
            if (zeroPending && !(optional && random() % 2)) out += "零"_tgbk;
            zeroPending = false;
            started = true;
            out += kDigits[d][random() % 2];
            static constexpr std::string_view kSmall[] = {""_tgbk, "拾"_tgbk, "佰"_tgbk, "仟"_tgbk};
            // Places 2 to 13 cycle through no unit, 拾, 佰, 仟. Place 6 gets no small unit, for
            // example, and its 万 comes from the group check below. Place 14 takes index 0 and gets
            // its 万 on the next line.
            if (place >= 2) out += kSmall[(place - 2) % 4];
            if (place == 14) out += pick("万"_tgbk, "萬"_tgbk);
            if (place == 1) out += "角"_tgbk;
            if (place == 0) out += "分"_tgbk;
        }
        // 万 and 亿 after the lowest nonzero digit of their group; 亿 after the
        // 万 of 万亿 when the 亿 group below it is empty (壹万亿).
        const auto anyNonzero = [&](int low, int high) {
            for (int p = low; p <= high; ++p)
                if (digits[p] != 0) return true;
            return false;
        };
        // Runs on each pass whatever the digit, so 万 follows place 6 even when that digit is zero,
        // as long as some digit from place 6 to 9 is nonzero.
        if (place == 6 && anyNonzero(6, 9)) out += pick("万"_tgbk, "萬"_tgbk);
        // 亿 follows place 10 when the 亿 group has a digit. Otherwise, when only 万亿 is set, it
        // follows the 万 written at place 14, as in 壹万亿.
        if ((place == 10 && anyNonzero(10, 13)) || (place == 14 && d != 0 && !anyNonzero(10, 13))) {
            out += pick("亿"_tgbk, "億"_tgbk);
        }
        // The 元 unit is written only when there is at least one whole 元; for amounts below 100 the
        // text is only 角 and 分, such as 伍分. When it is written, 元 is chosen one time in three and
        // 圆 or 圓 otherwise.
        if (place == 2 && fen >= 100) out += random() % 3 == 0 ? "元"_tgbk : pick("圆"_tgbk, "圓"_tgbk);
    }
    // 整 or 正 closes every text whose 分 digit is zero, including one that ends at 角, such as 伍角整.
    if (digits[0] == 0) out += pick("整"_tgbk, "正"_tgbk);
    return out;
}

TEST(ParseChineseAmount, ReadsTheAllowedVariantsOfItsOwnTexts) {
    std::mt19937_64 random(12);
    for (int i = 0; i < 100000; ++i) {
        std::int64_t bound = 10;
        for (int digits = static_cast<int>(random() % 15); digits > 0; --digits) bound *= 10;
        // The range starts at 1, so the generator always has a nonzero digit to write. When the
        // bound is 10 the range is 1 to 9.
        const auto fen = 1 + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(bound - 1));
        const GbkText text = variantText(fen, random);
        const ChineseAmountReading reading = parseChineseAmount(text);
        ASSERT_TRUE(reading.fen) << fen << " " << readable(text) << " " << failureOf(reading);
        ASSERT_EQ(*reading.fen, fen) << readable(text);
        ASSERT_TRUE(reading.warnings.empty()) << fen << " " << readable(text);
    }
}

}  // namespace
}  // namespace daxie::testing
