// The WebAssembly module's functions, bound with embind: the only file of the
// web build that calls the core. Each takes JavaScript strings as UTF-8 and
// answers with a plain object; nothing throws across the boundary, where a
// C++ exception would arrive as a bare number: the thin JavaScript layer
// (web/js/api.js) turns an answer's "error" into a DaxieError.
//
// Positions in answers count characters of the text given (each becomes one
// character of code page 936); the JavaScript layer makes them string
// indices.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "converter/amount_check.h"
#include "converter/digit_count.h"
#include "primitives/amount.h"
#include "primitives/fen.h"
#include "primitives/gbk_literal.h"
#include "primitives/half_width.h"
#include "primitives/money_amount.h"
#include "primitives/parse_chinese_amount.h"
#include "primitives/text.h"
#include "primitives/yen_sign.h"
#include "web/code_page_936.h"

namespace daxie::web {
namespace {

using emscripten::val;

// A text for the strict readers, where ¥, which code page 936 lacks, is the
// ￥ it stands for; one character for one, so positions hold.
GbkText strictText(std::string_view utf8) { return toCodePage936(withFullWidthYen(utf8)); }

val text(std::string_view gbk) { return val(fromCodePage936(gbk)); }
val name(std::string_view ascii) { return val(std::string(ascii)); }

val errorAnswer(std::string_view error) {
    val answer = val::object();
    answer.set("error", name(error));
    return answer;
}

// The answer of a function whose work threw: out of memory, mostly. The
// layer above reports it as an Error, never as a result.
template <typename Work>
val guarded(Work work) {
    try {
        return work();
    } catch (const std::exception& error) {
        val answer = errorAnswer("internal");
        answer.set("why", val(std::string(error.what())));
        return answer;
    } catch (...) {
        return errorAnswer("internal");
    }
}

val warningsOf(const ChineseAmountReading& reading, std::string_view gbk) {
    val warnings = val::array();
    for (const AmountWarning& warning : reading.warnings) {
        val item = val::object();
        item.set("rule", name(amountRuleName(warning.rule)));
        item.set("index", static_cast<double>(characterIndexAt(gbk, warning.position)));
        warnings.call<void>("push", item);
    }
    return warnings;
}

val failureOf(const AmountFailure& failure, std::string_view gbk) {
    val answer = errorAnswer(amountErrorName(failure.error));
    answer.set("index", static_cast<double>(characterIndexAt(gbk, failure.position)));
    answer.set("why", text(failure.why));
    return answer;
}

// What a text of uppercase numerals reads: {fen, amount, warnings} or the failure.
val readingOf(const ChineseAmountReading& reading, std::string_view gbk) {
    if (reading.failure) return failureOf(*reading.failure, gbk);
    val answer = val::object();
    answer.set("fen", val(std::to_string(*reading.fen)));
    answer.set("amount", val(fenText(*reading.fen)));
    answer.set("warnings", warningsOf(reading, gbk));
    return answer;
}

// The amount that a money amount writes, rounded to 分 half away from zero,
// in uppercase: {text} or {error}.
val convertText(const std::string& utf8) {
    return guarded([&] {
        const MoneyReading money = readMoneyFen(strictText(utf8), FenRounding::halfAwayFromZero);
        if (money.error) return errorAnswer(moneyErrorName(*money.error));
        val answer = val::object();
        answer.set("text", text(toChineseAmountOfFen(money.fen)));
        return answer;
    });
}

// A double as the window reads it: {text}, or {error} for NaN and beyond
// 9999999999999.99.
val convertNumber(double amount) {
    return guarded([&] {
        if (std::isnan(amount)) return errorAnswer(moneyErrorName(MoneyError::notAnAmount));
        const GbkText written = toChineseAmount(amount);
        if (written == "溢出"_gbk) return errorAnswer(moneyErrorName(MoneyError::overflow));
        val answer = val::object();
        answer.set("text", text(written));
        return answer;
    });
}

val readText(const std::string& utf8) {
    return guarded([&] {
        const GbkText gbk = strictText(utf8);
        return readingOf(parseChineseAmount(gbk), gbk);
    });
}

// Whether the uppercase text writes exactly the amount (a money amount of at
// most two decimals): {verdict, amount, expected, reading} or {error} for
// the amount.
val checkText(const std::string& amountUtf8, const std::string& textUtf8, bool strict) {
    return guarded([&] {
        const MoneyReading money = readMoneyFen(strictText(amountUtf8), FenRounding::exact);
        if (money.error) return errorAnswer(moneyErrorName(*money.error));
        const GbkText gbk = strictText(textUtf8);
        const AmountCheck check = checkAmount(money.fen, gbk, strict);
        val answer = val::object();
        answer.set("verdict", name(checkVerdictName(check.verdict)));
        answer.set("amount", val(fenText(money.fen)));
        answer.set("expected", text(check.expected));
        answer.set("reading", readingOf(check.reading, gbk));
        return answer;
    });
}

// The text as the window shows it folded to half width (its reading: ¥ has
// no form there), and the digits the
// window counts in it: {text, digits}.
val halfWidth(const std::string& utf8) {
    return guarded([&] {
        const GbkText folded = toHalfWidth(toCodePage936(utf8));
        val answer = val::object();
        answer.set("text", text(folded));
        answer.set("digits", countDigits(folded));
        return answer;
    });
}

}  // namespace
}  // namespace daxie::web

EMSCRIPTEN_BINDINGS(daxie) {
    emscripten::function("convertText", &daxie::web::convertText);
    emscripten::function("convertNumber", &daxie::web::convertNumber);
    emscripten::function("readText", &daxie::web::readText);
    emscripten::function("checkText", &daxie::web::checkText);
    emscripten::function("halfWidth", &daxie::web::halfWidth);
}
