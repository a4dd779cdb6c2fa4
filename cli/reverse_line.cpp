#include "cli/date_input.h"
#include "cli/json.h"
#include "cli/modes.h"
#include "cli/reading_report.h"
#include "primitives/fen.h"
#include "primitives/iso_date.h"
#include "primitives/parse_chinese_amount.h"

namespace daxie::cli {
namespace {

// The one line of a reading back: the value the text writes, or why it has
// none; warnings and the failure also on standard error. writeValue appends
// the value as the line shows it, or its JSON fields.
template <class Reading, class WriteValue>
bool answer(Session& session, std::string_view raw, std::string_view gbk, const Reading& reading, Where where,
            WriteValue writeValue) {
    reportWarnings(session, reading, gbk, where);
    const bool json = session.options().json;
    std::string& out = session.out();
    if (json) {
        out += R"({"input": )";
        session.appendJsonInput(raw);
    }
    if (reading.failure) {
        const std::string_view name = errorName(*reading.failure);
        const GbkText message = describe(*reading.failure, gbk);
        session.diagnose(where, std::string(name) + ": " + session.shown(message));
        if (json) {
            out += R"(, "error": )";
            appendJsonString(out, name);
            out += R"(, "message": )";
            appendJsonString(out, session.utf8(message));
            out += '}';
        }
        session.endLine();
        return false;
    }
    writeValue(out, json);
    if (json) {
        out += R"(, "warnings": )";
        appendJsonWarnings(session, reading, gbk);
        out += '}';
    }
    session.endLine();
    return true;
}

}  // namespace

bool reverseLine(Session& session, std::string_view raw, Where where) {
    const std::optional<GbkText> gbk = session.toGbk(raw);
    if (!gbk) {
        session.reportInvalidUtf8(where);
        return false;
    }
    // An amount never holds 年, 月 or 日, so only a text that is no amount
    // can be a date: most lines are read once.
    const ChineseAmountReading amount = session.options().date ? ChineseAmountReading() : parseChineseAmount(*gbk);
    if (session.options().date || (amount.failure && isDateText(*gbk))) {
        const ChequeDateReading reading = parseChequeDate(*gbk);
        return answer(session, raw, *gbk, reading, where, [&](std::string& out, bool json) {
            const CalendarDate& date = *reading.date;
            if (!json) {
                out += isoDateText(date);
                return;
            }
            out += R"(, "date": ")" + isoDateText(date) + R"(", "year": )" + std::to_string(date.year) +
                   R"(, "month": )" + std::to_string(date.month) + R"(, "day": )" + std::to_string(date.day);
        });
    }
    const ChineseAmountReading& reading = amount;
    return answer(session, raw, *gbk, reading, where, [&](std::string& out, bool json) {
        if (!json) {
            out += fenText(*reading.fen);
            return;
        }
        out += R"(, "amount": ")" + fenText(*reading.fen) + R"(", "fen": )" + std::to_string(*reading.fen);
    });
}

}  // namespace daxie::cli
