/*
 * Converts one input line to an amount written in uppercase numerals, as words or as a JSON
 * object. In lenient mode it parses any number as a double and rounds it to fen. Otherwise it
 * reads the exact decimal typed. In JSON mode it first reads the figures into the session's number
 * buffer and takes both the fen and a double from them. An amount with no fen is written as a
 * fixed text rather than rejected. Only input that is not an amount at all is rejected.
 */
#include "cli/json.h"
#include "cli/modes.h"
#include "converter/digit_count.h"
#include "primitives/amount.h"
#include "primitives/gbk_literal.h"
#include "primitives/half_width.h"
#include "primitives/money_amount.h"
#include "primitives/parse_number.h"

namespace daxie::cli {
namespace {

// amount is the number read, fen the amount that was written, if any.
void writeJson(Session& session, std::string_view raw, std::string_view gbk, double amount,
               std::optional<std::int64_t> fen, std::string_view result) {
    // The half-width form is shown as "normalised", and the digit count is taken from it.
    const GbkText normalised = toHalfWidth(gbk);
    std::string& out = session.out();
    out += R"({"input": )";
    session.appendJsonInput(raw);
    out += R"(, "normalised": )";
    appendJsonString(out, session.utf8(normalised));
    out += R"(, "amount": )";
    appendJsonNumber(out, amount);
    out += R"(, "fen": )";
    // null when no fen came out, as with an amount that overflows.
    out += fen ? std::to_string(*fen) : "null";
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
    std::optional<std::int64_t> fen;
    // Lenient mode accepts whatever parseNumber gives, and roundToFen may still give no fen.
    if (session.options().lenient) {
        amount = parseNumber(*gbk);
        fen = roundToFen(amount);
    } else {
        // The exact decimal that was typed, rounded to whole 分 without a
        // double in between; JSON also gives the number read.
        MoneyReading reading{0, MoneyError::notAnAmount};
        if (!session.options().json) {
            reading = readMoneyFen(*gbk, FenRounding::halfAwayFromZero);
        } else if (readMoneyAmount(*gbk, session.number())) {
            reading = fenOfNumber(session.number(), FenRounding::halfAwayFromZero);
            amount = parseNumber(session.number());
        }
        // Only notAnAmount is rejected; any other error leaves fen empty and is written as the
        // fixed text below.
        if (reading.error == MoneyError::notAnAmount) {
            session.reject(where, "not an amount", raw);
            return false;
        }
        if (!reading.error) fen = reading.fen;
    }
    // With no fen, the result is the fixed literal instead of an amount.
    const GbkText result = fen ? toChineseAmountOfFen(*fen) : GbkText("溢出"_gbk);
    if (session.options().json) {
        writeJson(session, raw, *gbk, amount, fen, result);
    } else {
        session.out() += session.display(result);
    }
    session.endLine();
    return true;
}

}  // namespace daxie::cli
