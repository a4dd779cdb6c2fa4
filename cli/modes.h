#pragma once

// The three things daxie does with one input. Each writes exactly one line of
// output (an empty one, or a JSON error, when the input fails) and says
// whether the input passed; messages go to standard error.

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/session.h"

namespace daxie::cli {

// The amount in uppercase numerals; false when it is not a money amount (in
// the window's lenient reading every text is one) or not valid UTF-8.
bool convertLine(Session& session, std::string_view raw, Where where);

// The date of issue of a cheque in uppercase numerals, for a date written
// YYYY-MM-DD or today; false for anything else.
bool dateLine(Session& session, std::string_view raw, Where where);

// The amount that a text of uppercase numerals writes, as 107000.53, or the
// date, as 2026-01-15, for a text with 年, 月 or 日 (or with --date); false
// when it has no reading.
bool reverseLine(Session& session, std::string_view raw, Where where);

enum class CheckOutcome { match, failed, notAnAmount };

// Whether the text writes exactly the amount, or the date when the first is
// one (or with --date); messages name the place of the one at fault. A
// ledger line holds both, split at its first TAB.
CheckOutcome checkPair(Session& session, std::string_view amount, Where amountWhere, std::string_view text,
                       Where textWhere);
CheckOutcome checkLedgerLine(Session& session, std::string_view line, Where where);

}  // namespace daxie::cli
