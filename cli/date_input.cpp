/*
 * Reads what the command line takes as a date. That is "today" with surrounding ASCII blanks, or
 * an ISO date. A shape that is right but names a day that does not exist is told apart from a
 * shape that is wrong. isDateText scans GBK text character by character for the date marks.
 */
#include "cli/date_input.h"

#include "primitives/ascii.h"
#include "primitives/gbk_literal.h"
#include "primitives/iso_date.h"

namespace daxie::cli {
namespace {

// Blanks are trimmed at both ends, so " today\t" matches; the comparison is case-sensitive, so
// "Today" does not.
bool isToday(std::string_view gbk) {
    while (!gbk.empty() && isAsciiBlank(gbk.front())) gbk.remove_prefix(1);
    while (!gbk.empty() && isAsciiBlank(gbk.back())) gbk.remove_suffix(1);
    return gbk == "today";
}

}  // namespace

std::variant<CalendarDate, DateInputError> readDateInput(std::string_view gbk) {
    if (isToday(gbk)) return today();
    if (const auto date = readIsoDate(gbk)) return *date;
    // readIsoDateFields accepts the shape without checking the day, so 2026-02-30 gives noSuchDate
    // and "abc" gives notADate.
    return readIsoDateFields(gbk) ? DateInputError::noSuchDate : DateInputError::notADate;
}

std::string_view dateInputError(DateInputError error) {
    return error == DateInputError::noSuchDate ? "no such date"
                                               : "not a date (a date is YYYY-MM-DD, such as 2026-01-15, or today)";
}

bool isDateInput(std::string_view gbk) { return isToday(gbk) || readIsoDateFields(gbk).has_value(); }

bool isDateText(std::string_view gbk) {
    for (std::size_t at = 0; at < gbk.size();) {
        // In GBK, a byte below 0x80 is one character and any other byte starts a two-byte one;
        // stepping whole characters keeps a trail byte and the next lead from pairing into a false
        // match.
        const std::size_t width = static_cast<unsigned char>(gbk[at]) < 0x80 ? 1 : 2;
        const std::string_view unit = gbk.substr(at, width);
        if (unit == "年"_gbk || unit == "月"_gbk || unit == "日"_gbk) return true;
        at += width;
    }
    return false;
}

}  // namespace daxie::cli
