/*
 * Reads the text once and turns the reading into one verdict, keeping the reading and the amount
 * as this program writes it beside the verdict. The tests run in order: no reading, another
 * amount, then warnings under strict. A text that reads 100 分 against 100, with a warning, is a
 * match unless strict.
 */
#include "converter/amount_check.h"

#include "primitives/amount.h"

namespace daxie {
namespace {

CheckVerdict verdictOf(std::int64_t fen, const ChineseAmountReading& reading, bool strict) {
    if (reading.failure) return CheckVerdict::unreadable;
    if (*reading.fen != fen) return CheckVerdict::mismatch;
    if (strict && !reading.warnings.empty()) return CheckVerdict::ruleBroken;
    return CheckVerdict::match;
}

}  // namespace

AmountCheck checkAmount(std::int64_t fen, std::string_view text, bool strict) {
    ChineseAmountReading reading = parseChineseAmount(text);
    const CheckVerdict verdict = verdictOf(fen, reading, strict);
    return {verdict, toChineseAmountOfFen(fen), std::move(reading)};
}

std::string_view checkVerdictName(CheckVerdict verdict) {
    switch (verdict) {
        case CheckVerdict::match:
            return "match";
        case CheckVerdict::mismatch:
            return "mismatch";
        case CheckVerdict::unreadable:
            return "unreadable";
        case CheckVerdict::ruleBroken:
            break;
    }
    return "rule broken";
}

}  // namespace daxie
