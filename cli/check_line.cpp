#include "cli/json.h"
#include "cli/modes.h"
#include "cli/reading_report.h"
#include "converter/amount_check.h"
#include "primitives/fen.h"
#include "primitives/money_amount.h"

namespace daxie::cli {
namespace {

// The one line of a check: words for a person, or a JSON object.
class CheckLine {
public:
    CheckLine(Session& session, std::string_view amount, std::string_view text) : session_(session) {
        if (!session_.options().json) return;
        std::string& out = session_.out();
        out += R"({"amount": )";
        session_.appendJsonInput(amount);
        out += R"(, "text": )";
        session_.appendJsonInput(text);
    }

    // result is what the check found ("match", "mismatch"...), words says it
    // to a person in the terminal's encoding.
    void end(std::string_view result, std::string_view words) {
        std::string& out = session_.out();
        if (session_.options().json) {
            out += R"(, "result": )";
            appendJsonString(out, result);
            out += '}';
        } else {
            out += words;
        }
        session_.endLine();
    }

    void field(std::string_view name, std::string_view utf8) {
        if (!session_.options().json) return;
        std::string& out = session_.out();
        out += ", ";
        appendJsonString(out, name);
        out += ": ";
        appendJsonString(out, utf8);
    }

    void warnings(const ChineseAmountReading& reading, std::string_view text) {
        if (!session_.options().json) return;
        session_.out() += R"(, "warnings": )";
        appendJsonWarnings(session_, reading, text);
    }

private:
    Session& session_;
};

}  // namespace

CheckOutcome checkPair(Session& session, std::string_view amount, std::string_view text, Where where) {
    const std::optional<GbkText> amountGbk = session.toGbk(amount);
    const std::optional<GbkText> textGbk = session.toGbk(text);
    if (!amountGbk || !textGbk) {
        session.reportInvalidUtf8(where);
        return CheckOutcome::failed;
    }
    CheckLine line(session, amount, text);
    const MoneyReading figures = readMoneyFen(*amountGbk, FenRounding::exact);
    if (figures.error) {
        const std::string why =
            *figures.error == MoneyError::tooPrecise ? "not an amount of money (more than two decimals): "
            : *figures.error == MoneyError::overflow ? "not an amount of money (beyond 9999999999999.99): "
                                                     : "not an amount: ";
        session.diagnose(where, why + std::string(amount));
        line.end("not an amount", why + std::string(amount));
        return CheckOutcome::notAnAmount;
    }

    const AmountCheck check = checkAmount(figures.fen, *textGbk, session.options().strict);
    const ChineseAmountReading& reading = check.reading;
    line.field("expected", session.utf8(check.expected));
    reportWarnings(session, reading, *textGbk, where);
    line.warnings(reading, *textGbk);
    const std::string_view verdict = checkVerdictName(check.verdict);
    switch (check.verdict) {
        case CheckVerdict::unreadable: {
            const std::string_view name = amountErrorName(reading.failure->error);
            const GbkText message = describeAmountFailure(*reading.failure, *textGbk);
            line.field("error", name);
            line.field("message", session.utf8(message));
            line.end(verdict, "unreadable: " + std::string(name) + ": " + session.display(message));
            return CheckOutcome::failed;
        }
        case CheckVerdict::mismatch:
            line.field("reads", fenText(*reading.fen));
            line.end(verdict, "mismatch: the text reads " + fenText(*reading.fen) + ", but " + fenText(figures.fen) +
                                  " is written " + session.display(check.expected));
            return CheckOutcome::failed;
        case CheckVerdict::ruleBroken: {
            line.field("reads", fenText(*reading.fen));
            std::string rules;
            for (const AmountWarning& warning : reading.warnings) {
                rules += rules.empty() ? "" : ", ";
                rules += amountRuleName(warning.rule);
            }
            line.end(verdict, "rule broken: the text reads " + fenText(figures.fen) + " but breaks " + rules);
            return CheckOutcome::failed;
        }
        case CheckVerdict::match:
            break;
    }
    line.field("reads", fenText(*reading.fen));
    line.end(verdict, "match: " + fenText(figures.fen));
    return CheckOutcome::match;
}

CheckOutcome checkLedgerLine(Session& session, std::string_view line, Where where) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        session.diagnose(where, "no TAB between AMOUNT and TEXT");
        if (session.options().json) {
            session.out() += R"({"input": )";
            session.appendJsonInput(line);
            session.out() += R"(, "result": "not a ledger line"})";
        } else {
            session.out() += "not a ledger line: no TAB between AMOUNT and TEXT";
        }
        session.endLine();
        return CheckOutcome::failed;
    }
    return checkPair(session, line.substr(0, tab), line.substr(tab + 1), where);
}

}  // namespace daxie::cli
