/*
 * Checks a figure, an amount or a date, against a text written in uppercase numerals, and writes
 * one line of result, either words for a person or a JSON object. checkPair turns both inputs into
 * GBK and takes the date path when the date option is set or the figure has a date's shape.
 * Otherwise it reads the figure as exact fen. The matching check then goes to answer, which
 * reports it through a CheckLine. The constructor opens the JSON object, field and warnings add
 * members, and end closes it and ends the line, so they must be called in that order.
 * checkLedgerLine splits a TAB-separated line into the same pair.
 */
#include "cli/date_input.h"
#include "cli/json.h"
#include "cli/modes.h"
#include "cli/reading_report.h"
#include "converter/amount_check.h"
#include "converter/date_check.h"
#include "primitives/fen.h"
#include "primitives/iso_date.h"
#include "primitives/money_amount.h"

namespace daxie::cli {
namespace {

// The one line of a check: words for a person, or a JSON object.
class CheckLine {
public:
    // key names the first of the two ("amount" or "date").
    CheckLine(Session& session, std::string_view key, std::string_view first, std::string_view text)
        : session_(session) {
        // In plain mode the constructor writes nothing; all the words come from end.
        if (!session_.options().json) return;
        std::string& out = session_.out();
        out += '{';
        appendJsonString(out, key);
        out += ": ";
        // The object stays open here: later members are appended as ", name: value", and only end
        // adds the closing brace.
        session_.appendJsonInput(first);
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
        // The line is ended in both modes.
        session_.endLine();
    }

    void field(std::string_view name, std::string_view utf8) {
        // Plain mode drops fields, because its words at end already hold what a person needs.
        if (!session_.options().json) return;
        std::string& out = session_.out();
        out += ", ";
        appendJsonString(out, name);
        out += ": ";
        appendJsonString(out, utf8);
    }

    template <class Reading>
    void warnings(const Reading& reading, std::string_view text) {
        if (!session_.options().json) return;
        session_.out() += R"(, "warnings": )";
        // The warnings member is written only in JSON mode; answer reports warnings to the person
        // separately, through reportWarnings.
        appendJsonWarnings(session_, reading, text);
    }

private:
    // Held by reference, so the session must outlive the line.
    Session& session_;
};

// The verdict of a check of amounts or dates, which differ only in how a
// value is written in figures (shown: 1680.32, 2026-01-15).
template <class Check, class Shown>
CheckOutcome answer(Session& session, CheckLine& line, const Check& check, const std::string& wanted,
                    std::string_view text, Where textWhere, Shown shown) {
    // The reading is the parse of the text: a failure when unreadable, otherwise the value it
    // found.
    const auto& reading = check.reading;
    line.field("expected", session.utf8(check.expected));
    // reportWarnings runs in both modes, while line.warnings adds the JSON member only.
    reportWarnings(session, reading, text, textWhere);
    line.warnings(reading, text);
    const std::string_view verdict = checkVerdictName(check.verdict);
    // Unreadable is handled before the switch because it dereferences reading.failure; the
    // unreadable case in the switch below is never reached, and it only keeps every verdict
    // listed.
    if (check.verdict == CheckVerdict::unreadable) {
        const std::string_view name = errorName(*reading.failure);
        const GbkText message = describe(*reading.failure, text);
        line.field("error", name);
        line.field("message", session.utf8(message));
        line.end(verdict, "unreadable: " + std::string(name) + ": " + session.shown(message));
        return CheckOutcome::failed;
    }
    // shown runs only after unreadable is excluded, because it dereferences the reading's value;
    // for an amount, fen 168032 gives "1680.32".
    const std::string reads = shown(reading);
    line.field("reads", reads);
    // Mismatch and rule broken return failed; only match falls through to the match line.
    switch (check.verdict) {
        case CheckVerdict::mismatch:
            line.end(verdict, "mismatch: the text reads " + reads + ", but " + wanted + " is written " +
                                  session.display(check.expected));
            return CheckOutcome::failed;
        case CheckVerdict::ruleBroken:
            line.end(verdict, "rule broken: the text reads " + wanted + " but breaks " + ruleNames(reading));
            return CheckOutcome::failed;
        case CheckVerdict::match:
        case CheckVerdict::unreadable:
            break;
    }
    line.end(verdict, "match: " + wanted);
    return CheckOutcome::match;
}

CheckOutcome checkDatePair(Session& session, std::string_view date, std::string_view dateGbk, Where dateWhere,
                           std::string_view text, std::string_view textGbk, Where textWhere) {
    CheckLine line(session, "date", date, text);
    // The date is read from its GBK form, while messages echo the raw input.
    const auto input = readDateInput(dateGbk);
    if (const auto* error = std::get_if<DateInputError>(&input)) {
        const std::string why = std::string(dateInputError(*error)) + ": " + session.echo(date);
        session.diagnose(dateWhere, why);
        line.end("not a date", why);
        // A figure that is not a date gives notAnAmount, the same outcome as a figure that is not
        // an amount.
        return CheckOutcome::notAnAmount;
    }
    const CalendarDate wanted = std::get<CalendarDate>(input);
    // Every date that the input reads exists, so it has its check.
    const DateCheck check = *checkDate(wanted, textGbk, session.options().strict);
    return answer(session, line, check, isoDateText(wanted), textGbk, textWhere,
                  [](const ChequeDateReading& reading) { return isoDateText(*reading.date); });
}

}  // namespace

CheckOutcome checkPair(Session& session, std::string_view amount, Where amountWhere, std::string_view text,
                       Where textWhere) {
    // Both are converted before either is checked. If only the text fails, the text's place is
    // reported; if the amount fails, the amount's place is reported, even when both fail.
    const std::optional<GbkText> amountGbk = session.toGbk(amount);
    const std::optional<GbkText> textGbk = session.toGbk(text);
    if (!amountGbk || !textGbk) {
        session.reportInvalidUtf8(amountGbk ? textWhere : amountWhere);
        return CheckOutcome::failed;
    }
    // With the date option set, even a figure without a date's shape takes the date path, where
    // readDateInput rejects it as not a date.
    if (session.options().date || isDateInput(*amountGbk)) {
        return checkDatePair(session, amount, *amountGbk, amountWhere, text, *textGbk, textWhere);
    }
    CheckLine line(session, "amount", amount, text);
    // Exact rounding refuses more than two decimals, so "1.234" gives tooPrecise rather than a
    // rounded fen.
    const MoneyReading figures = readMoneyFen(*amountGbk, FenRounding::exact);
    if (figures.error) {
        // Each error gets its own message; any error other than tooPrecise or overflow gets the
        // plain "not an amount".
        const std::string why =
            *figures.error == MoneyError::tooPrecise ? "not an amount of money (more than two decimals): "
            : *figures.error == MoneyError::overflow ? "not an amount of money (beyond 9999999999999.99): "
                                                     : "not an amount: ";
        session.diagnose(amountWhere, why + session.echo(amount));
        line.end("not an amount", why + session.echo(amount));
        return CheckOutcome::notAnAmount;
    }
    // The check compares the fen with the text read in GBK; strict passes through the option of
    // the same name.
    const AmountCheck check = checkAmount(figures.fen, *textGbk, session.options().strict);
    return answer(session, line, check, fenText(figures.fen), *textGbk, textWhere,
                  [](const ChineseAmountReading& reading) { return fenText(*reading.fen); });
}

CheckOutcome checkLedgerLine(Session& session, std::string_view line, Where where) {
    // The split is at the first TAB, so any later TABs stay in the text; both halves report the
    // same place.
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
    return checkPair(session, line.substr(0, tab), where, line.substr(tab + 1), where);
}

}  // namespace daxie::cli
