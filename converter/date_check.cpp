/*
 * Works out the uppercase writing first, then lets the reading decide: unreadable, then mismatch,
 * then ruleBroken when strict, otherwise match.
 */
#include "converter/date_check.h"

#include <utility>

#include "primitives/cheque_date.h"

namespace daxie {

std::optional<DateCheck> checkDate(const CalendarDate& date, std::string_view text, bool strict) {
    std::optional<GbkText> expected = toChequeDate(date);
    if (!expected) return std::nullopt;
    // The check starts as match; each branch below can only replace that verdict.
    DateCheck check{CheckVerdict::match, std::move(*expected), parseChequeDate(text)};
    if (!check.reading.date) {
        check.verdict = CheckVerdict::unreadable;
    } else if (*check.reading.date != date) {
        check.verdict = CheckVerdict::mismatch;
    } else if (strict && !check.reading.warnings.empty()) {
        check.verdict = CheckVerdict::ruleBroken;
    }
    return check;
}

}  // namespace daxie
