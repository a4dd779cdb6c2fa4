#pragma once

// The check of a cheque's date of issue against the date it should carry:
// what daxie --check and the page answer for a date, the same way for both.

#include <optional>
#include <string_view>

#include "converter/amount_check.h"
#include "primitives/calendar_date.h"
#include "primitives/gbk_text.h"
#include "primitives/parse_cheque_date.h"

namespace daxie {

// The verdict as for amounts (checkVerdictName names it), how the date is
// written, and what the text reads.
struct DateCheck {
    CheckVerdict verdict;
    GbkText expected;           // how the date is written in uppercase (贰零贰陆年零壹月壹拾伍日)
    ChequeDateReading reading;  // what the text says, its warnings included
};

// Whether the code page 936 text writes the date: unreadable when it has no
// reading, mismatch when it reads as another date, and, when strict, a broken
// writing rule is ruleBroken rather than match. Nothing for a date that does
// not exist, which has no uppercase form to check against.
std::optional<DateCheck> checkDate(const CalendarDate& date, std::string_view text, bool strict);

}  // namespace daxie
