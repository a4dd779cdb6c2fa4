#pragma once

// The date of issue of a cheque in Chinese uppercase numerals, the form the
// bank takes: 2026-01-15 is 贰零贰陆年零壹月壹拾伍日. The year goes digit by
// digit; a month of 1, 2 or 10 and a day of 1 to 9, 10, 20 or 30 take 零 in
// front, and a day of 11 to 19 takes 壹, so that no stroke added later makes
// them another month or day.

#include <optional>

#include "primitives/calendar_date.h"
#include "primitives/gbk_text.h"

namespace daxie {

// The date in uppercase, in code page 936: 贰零贰陆年叁月零伍日; at most 13
// characters. Nothing for a date that does not exist or lies outside the years
// 1 to 9999.
std::optional<GbkText> toChequeDate(const CalendarDate& date);

}  // namespace daxie
