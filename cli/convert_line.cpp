#include "cli/json.h"
#include "cli/modes.h"
#include "converter/digit_count.h"
#include "primitives/amount.h"
#include "primitives/half_width.h"
#include "primitives/money_amount.h"
#include "primitives/parse_number.h"

namespace daxie::cli {
namespace {

void writeJson(Session& session, std::string_view raw, std::string_view gbk, double amount, std::string_view result) {
    const GbkText normalised = toHalfWidth(gbk);
    std::string& out = session.out();
    out += R"({"input": )";
    session.appendJsonInput(raw);
    out += R"(, "normalised": )";
    appendJsonString(out, session.utf8(normalised));
    out += R"(, "amount": )";
    appendJsonNumber(out, amount);
    out += R"(, "digits": )";
    out += std::to_string(countDigits(normalised));
    out += R"(, "result": )";
    appendJsonString(out, session.utf8(result));
    out += '}';
}

}  // namespace

bool convertLine(Session& session, std::string_view raw, Where where) {
    const std::optional<GbkText> gbk = session.toGbk(raw);
    if (!gbk) {
        session.reportInvalidUtf8(where);
        return false;
    }
    double amount = 0;
    if (session.options().lenient) {
        amount = parseNumber(*gbk);
    } else {
        // The same digits the window would read, once the text is known to be
        // an amount of money and nothing else.
        if (!readMoneyAmount(*gbk, session.number())) {
            session.diagnose(where, "not an amount: " + std::string(raw));
            if (session.options().json) {
                session.out() += R"({"input": )";
                session.appendJsonInput(raw);
                session.out() += R"(, "error": "not an amount"})";
            }
            session.endLine();
            return false;
        }
        amount = parseNumber(session.number());
    }
    const GbkText result = toChineseAmount(amount);
    if (session.options().json) {
        writeJson(session, raw, *gbk, amount, result);
    } else {
        session.out() += session.display(result);
    }
    session.endLine();
    return true;
}

}  // namespace daxie::cli
