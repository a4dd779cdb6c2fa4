#pragma once

// What daxie takes as a date: YYYY-MM-DD as ISO 8601 writes it (full-width
// digits too), or "today", the local date.

#include <string_view>
#include <variant>

#include "primitives/calendar_date.h"

namespace daxie::cli {

enum class DateInputError {
    notADate,    // not of the shape YYYY-MM-DD, nor today
    noSuchDate,  // of the shape, but its month has no such day (2026-02-30)
};

std::variant<CalendarDate, DateInputError> readDateInput(std::string_view gbk);

// What the message says, with the shape of a date where the input lacks it.
std::string_view dateInputError(DateInputError error);

// Whether the input is a date rather than an amount, for --check and its
// ledger lines, which hold either: no money amount has a date's shape.
bool isDateInput(std::string_view gbk);

// Whether a text of uppercase numerals writes a date rather than an amount,
// for --reverse: it holds 年, 月 or 日, which no amount does.
bool isDateText(std::string_view gbk);

}  // namespace daxie::cli
