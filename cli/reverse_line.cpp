#include "cli/json.h"
#include "cli/modes.h"
#include "cli/reading_report.h"
#include "primitives/fen.h"
#include "primitives/parse_chinese_amount.h"

namespace daxie::cli {

void reportWarnings(Session& session, const ChineseAmountReading& reading, std::string_view text, Where where) {
    for (const AmountWarning& warning : reading.warnings) {
        session.diagnose(where, "warning: " + session.display(describeAmountWarning(warning, text)));
    }
}

void appendJsonWarnings(Session& session, const ChineseAmountReading& reading, std::string_view text) {
    std::string& out = session.out();
    out += '[';
    for (std::size_t i = 0; i < reading.warnings.size(); ++i) {
        if (i != 0) out += ", ";
        appendJsonString(out, session.utf8(describeAmountWarning(reading.warnings[i], text)));
    }
    out += ']';
}

bool reverseLine(Session& session, std::string_view raw, Where where) {
    const std::optional<GbkText> gbk = session.toGbk(raw);
    if (!gbk) {
        session.reportInvalidUtf8(where);
        return false;
    }
    const ChineseAmountReading reading = parseChineseAmount(*gbk);
    reportWarnings(session, reading, *gbk, where);
    const bool json = session.options().json;
    std::string& out = session.out();
    if (json) {
        out += R"({"input": )";
        session.appendJsonInput(raw);
    }
    if (reading.failure) {
        const std::string_view name = amountErrorName(reading.failure->error);
        const GbkText message = describeAmountFailure(*reading.failure, *gbk);
        session.diagnose(where, std::string(name) + ": " + session.display(message));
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
    if (json) {
        out += R"(, "amount": ")";
        out += fenText(*reading.fen);
        out += R"(", "fen": )";
        out += std::to_string(*reading.fen);
        out += R"(, "warnings": )";
        appendJsonWarnings(session, reading, *gbk);
        out += '}';
    } else {
        out += fenText(*reading.fen);
    }
    session.endLine();
    return true;
}

}  // namespace daxie::cli
