/*
 * Writes a date input in its uppercase cheque form. The line goes through conversion to GBK and
 * then readDateInput, which rejects bad shapes and days that do not exist. Then toChequeDate
 * writes the accepted date, shown as plain text or as a JSON object with the ISO date and the
 * result.
 */
#include "cli/date_input.h"
#include "cli/json.h"
#include "cli/modes.h"
#include "primitives/cheque_date.h"
#include "primitives/iso_date.h"

namespace daxie::cli {

bool dateLine(Session& session, std::string_view raw, Where where) {
    const std::optional<GbkText> gbk = session.toGbk(raw);
    if (!gbk) {
        session.reportInvalidUtf8(where);
        return false;
    }
    const auto input = readDateInput(*gbk);
    if (const auto* error = std::get_if<DateInputError>(&input)) {
        // The message says whether the shape was wrong or the day does not exist.
        session.reject(where, dateInputError(*error), raw);
        return false;
    }
    const CalendarDate date = std::get<CalendarDate>(input);
    // Every date that the input reads exists, so it has its uppercase form.
    const GbkText written = *toChequeDate(date);
    std::string& out = session.out();
    if (session.options().json) {
        out += R"({"input": )";
        session.appendJsonInput(raw);
        // "date" holds the ISO form of the date read, so "today" appears as the actual date.
        out += R"(, "date": ")" + isoDateText(date) + R"(", "result": )";
        appendJsonString(out, session.utf8(written));
        out += '}';
    } else {
        out += session.display(written);
    }
    session.endLine();
    return true;
}

}  // namespace daxie::cli
