#pragma once

// Reading an amount written in Chinese uppercase financial numerals back into
// whole 分: the other direction of toChineseAmount, for checking that the
// words on a cheque or receipt say what its figures say.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "primitives/gbk_text.h"

namespace daxie {

// Why a text has no reading.
enum class AmountError {
    empty,          // nothing but blanks, 人民币 and 负
    forbiddenChar,  // a character no uppercase amount may hold (一, 百, 毛, 0, ¥, a label...)
    badOrder,       // units out of order or repeated
    missingDigit,   // a unit without its digit
    zhengAfterFen,  // 整 or 正 after 分
    overflow,       // beyond 9999999999999.99 元
    ambiguous,      // more than one plausible reading
    malformed,      // anything else that is no amount
};

// A writing rule that a text breaks while it still has exactly one reading.
enum class AmountRule {
    zhengMissing,  // 元 ends the amount without 整
    leadingShi,    // 拾 opens the amount without 壹
    zeroWithUnit,  // 零角, 零分
    zeroMissing,   // a run of zeros between digits without its 零
    zeroExtra,     // 零 where no zero stands, or twice in a row
    blank,         // a space inside the text
};

struct AmountWarning {
    AmountRule rule;
    std::size_t position;  // byte offset of the first place that breaks it
};

struct AmountFailure {
    AmountError error;
    std::size_t position;  // byte offset; the text's length when it ends too early
    GbkText character;     // the offending character, empty at the end of the text
    std::string_view why;  // a short GBK phrase saying what is wrong there
};

struct ChineseAmountReading {
    std::optional<std::int64_t> fen;       // the amount, negative for 负; set unless failure is
    std::optional<AmountFailure> failure;  // set when the text has no reading
    std::vector<AmountWarning> warnings;   // each rule at most once, in the order first met
};

// The amount that a code page 936 text writes in uppercase numerals, in whole
// 分. Accepts the simplified and traditional forms (贰貳貮, 叁參叄, 陆陸, 万萬,
// 亿億, 元圆圓, 整正, 负負, 人民币人民幣), an optional 人民币 and 负 in front, and
// blanks (with a warning). Every text that toChineseAmount writes reads back
// to its amount without a warning.
ChineseAmountReading parseChineseAmount(std::string_view text);

// "forbidden-char", "bad-order"... and "zheng-missing", "leading-shi"...:
// the names that reports and tools use.
std::string_view amountErrorName(AmountError error);
std::string_view amountRuleName(AmountRule rule);

// A sentence in GBK for a person about the text that was read: what is wrong
// and where ("a unit out of order or repeated: 佰 (character 3)"), or which
// rule a warning names, where and what it says ("zero-missing (character 5):
// zeros between digits are written 零"). Places count characters from 1.
GbkText describeAmountFailure(const AmountFailure& failure, std::string_view text);
GbkText describeAmountWarning(const AmountWarning& warning, std::string_view text);

}  // namespace daxie
