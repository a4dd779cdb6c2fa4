#pragma once

// Dates in figures as ISO 8601 writes them, YYYY-MM-DD: what a command line,
// a spreadsheet's export or a date field gives and takes.

#include <optional>
#include <string>
#include <string_view>

#include "primitives/calendar_date.h"

namespace daxie {

// The date of a code page 936 text of exactly four, two and two digits
// joined by hyphens (2026-01-15), full-width digits and hyphens read as
// their ASCII forms (２０２６－０１－１５), blanks around it allowed. Nothing
// for any other text, or a date that does not exist (2026-02-30, 0000-01-01).
std::optional<CalendarDate> readIsoDate(std::string_view text);

// The year, month and day of a text of that shape whether or not the day
// exists (2026-02-30 gives its three numbers), so that a message can say
// which of the two a text lacks.
std::optional<CalendarDate> readIsoDateFields(std::string_view text);

// "2026-01-15"; the year with four digits (0026-03-05).
std::string isoDateText(const CalendarDate& date);

}  // namespace daxie
