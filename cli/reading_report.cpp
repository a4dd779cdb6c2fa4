/*
 * Non-template reports for amount readings: each warning is described against the code page 936
 * text, once on standard error as the terminal shows it and once as a UTF-8 string in a JSON
 * array.
 */
#include "cli/reading_report.h"

#include "cli/json.h"

namespace daxie::cli {

void reportWarnings(Session& session, const ChineseAmountReading& reading, std::string_view text, Where where) {
    for (const AmountWarning& warning : reading.warnings) {
        session.diagnose(where, "warning: " + session.shown(describeAmountWarning(warning, text)));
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

}  // namespace daxie::cli
