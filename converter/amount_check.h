#pragma once

// Whether the words on a cheque, invoice or receipt write exactly its
// figures. By law an instrument whose two amounts differ is void, so the
// answer is yes or no, with what the words read and how the figures are
// written; every front end shows this one verdict.

#include <cstdint>
#include <string_view>

#include "primitives/gbk_text.h"
#include "primitives/parse_chinese_amount.h"

namespace daxie {

enum class CheckVerdict {
    match,       // the text writes the amount (perhaps with warnings, when not strict)
    mismatch,    // the text reads another amount
    unreadable,  // the text has no reading
    ruleBroken,  // strict: the text writes the amount but breaks a writing rule
};

struct AmountCheck {
    CheckVerdict verdict;
    GbkText expected;              // the amount as this program writes it
    ChineseAmountReading reading;  // what the text reads, or why it has no reading; its warnings
};

// The check of a code page 936 text against an amount in whole 分 (within
// ±kLargestFen). Strict: a warning fails the check as ruleBroken.
AmountCheck checkAmount(std::int64_t fen, std::string_view text, bool strict);

// "match", "mismatch", "unreadable", "rule broken".
std::string_view checkVerdictName(CheckVerdict verdict);

}  // namespace daxie
