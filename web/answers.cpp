/*
 * Turns JavaScript's UTF-16 strings into code page 936 text for the core's readers and writers,
 * and turns their results back into JavaScript objects or UTF-16 strings. Amount inputs pass
 * through strictText, which swaps ¥ for the character the strict readers take. Date inputs and
 * halfWidth convert without that swap. Failures become objects carrying "error", and positions in
 * the code page 936 text become character indices through characterIndexAt. exchangeArea and
 * convertExchanged share one static buffer, so JavaScript must ask for the area, write its units
 * there, and then call convertExchanged.
 */
#include "web/answers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "converter/amount_check.h"
#include "converter/date_check.h"
#include "converter/digit_count.h"
#include "primitives/amount.h"
#include "primitives/cheque_date.h"
#include "primitives/fen.h"
#include "primitives/gbk_literal.h"
#include "primitives/half_width.h"
#include "primitives/iso_date.h"
#include "primitives/money_amount.h"
#include "primitives/parse_cheque_date.h"
#include "primitives/parse_chinese_amount.h"
#include "primitives/reading_names.h"
#include "primitives/text.h"
#include "primitives/utf8.h"
#include "primitives/yen_sign.h"
#include "web/code_page_936.h"

namespace daxie::web {
namespace {

using emscripten::val;

// Each UTF-16 unit is compared against this. No surrogate unit can equal it, so replacing it keeps
// one unit for one.
constexpr char16_t kYen = u'\u00A5';

// What the strict readers take ¥ for, which code page 936 lacks: the core's
// withFullWidthYen decides (￥), asked once in UTF-8, the form it speaks.
char16_t strictYen() {
    // A function-local static, so withFullWidthYen runs only on the first call that meets a ¥, and
    // its UTF-8 answer is read back as one code point.
    static const auto kStrictYen = static_cast<char16_t>(utf8CodePoint(withFullWidthYen("\u00A5")));
    return kStrictYen;
}

// A text for the strict readers, with ¥ as they take it; one character for
// one, so positions hold.
GbkText strictText(std::u16string_view utf16) {
    // Without a ¥ nothing is copied and the view is converted as it is.
    if (utf16.find(kYen) == std::u16string_view::npos) return toCodePage936(utf16);
    std::u16string mapped(utf16);
    std::replace(mapped.begin(), mapped.end(), kYen, strictYen());
    return toCodePage936(mapped);
}

// The exchange area of the hot path: the module's one, as it has one caller.
std::vector<char16_t>& exchange() {
    // The buffer only ever grows. A pointer handed out by exchangeArea stays usable until a later
    // call resizes it.
    static std::vector<char16_t> area;
    return area;
}

// text decodes code page 936 into a JavaScript string; name passes ASCII through as a std::string.
val text(std::string_view gbk) { return val(fromCodePage936(gbk)); }
val name(std::string_view ascii) { return val(std::string(ascii)); }

val errorAnswer(std::string_view error) {
    val answer = val::object();
    answer.set("error", name(error));
    return answer;
}

std::u16string errorText(MoneyError error) {
    std::u16string out = u"!";
    // The ASCII error name is widened char by char, so overflow becomes "!overflow".
    for (const char c : moneyErrorName(error)) out += static_cast<char16_t>(c);
    return out;
}

// The warnings of a reading of amounts or dates: [{rule, index}].
template <class Reading>
val warningsOf(const Reading& reading, std::string_view gbk) {
    val warnings = val::array();
    for (const auto& warning : reading.warnings) {
        val item = val::object();
        item.set("rule", name(ruleName(warning)));
        // The index becomes a double, the type JavaScript numbers take, and counts characters of
        // the given text rather than positions in the code page 936 text.
        item.set("index", static_cast<double>(characterIndexAt(gbk, warning.position)));
        warnings.call<void>("push", item);
    }
    return warnings;
}

// What a text of uppercase numerals reads, or why it has no reading.
val readingOf(const ChineseAmountReading& reading, std::string_view gbk) {
    if (const auto& failure = reading.failure) {
        val answer = errorAnswer(amountErrorName(failure->error));
        answer.set("index", static_cast<double>(characterIndexAt(gbk, failure->position)));
        answer.set("why", text(failure->why));
        return answer;
    }
    val answer = val::object();
    // fen goes out as a string, which keeps every digit even above 2^53, where a double stops
    // holding every integer.
    answer.set("fen", name(std::to_string(*reading.fen)));
    answer.set("amount", name(fenText(*reading.fen)));
    answer.set("warnings", warningsOf(reading, gbk));
    return answer;
}

// A date in figures that the core's ISO reader refuses has no class of its
// own there: the web names it.
constexpr std::string_view kNotADate = "not-a-date";

// No ¥ swap here. readIsoDate gives nullopt for text it refuses, and callers report that as
// kNotADate.
std::optional<CalendarDate> isoDateOf(const std::u16string& isoDate) { return readIsoDate(toCodePage936(isoDate)); }

// What an uppercase date reads, or why it has no reading.
val dateReadingOf(const ChequeDateReading& reading, std::string_view gbk) {
    if (const auto& failure = reading.failure) {
        val answer = errorAnswer(dateErrorName(failure->error));
        const std::size_t index = characterIndexAt(gbk, failure->position);
        answer.set("index", static_cast<double>(index));
        // length is the number of characters covered by failure->character. A single named
        // character gives 1, and an empty one at the end of the text gives 0.
        answer.set("length",
                   static_cast<double>(characterIndexAt(gbk, failure->position + failure->character.size()) - index));
        answer.set("why", text(failure->why));
        return answer;
    }
    val answer = val::object();
    answer.set("date", name(isoDateText(*reading.date)));
    answer.set("year", reading.date->year);
    answer.set("month", reading.date->month);
    answer.set("day", reading.date->day);
    answer.set("warnings", warningsOf(reading, gbk));
    return answer;
}

}  // namespace

char16_t* exchangeArea(std::size_t units) {
    std::vector<char16_t>& area = exchange();
    // The area is sized as input plus kLongestConvertAnswer, so the answer written at the start
    // fits even when it is longer than the input: for 5 units the area has at least 69.
    if (area.size() < units + kLongestConvertAnswer) area.resize(units + kLongestConvertAnswer);
    return area.data();
}

std::size_t convertExchanged(std::size_t length) {
    std::vector<char16_t>& area = exchange();
    const MoneyReading money =
        readMoneyFen(strictText({area.data(), std::min(length, area.size())}), FenRounding::halfAwayFromZero);
    const std::u16string answer =
        money.error ? errorText(*money.error) : fromCodePage936(toChineseAmountOfFen(money.fen));
    // The input has already been read into money, so writing the answer over it loses nothing.
    std::copy(answer.begin(), answer.end(), area.begin());
    return answer.size();
}

std::u16string convertNumber(double amount) {
    // NaN is caught here, before any conversion, and gets the same error name as text that is no
    // amount.
    if (std::isnan(amount)) return errorText(MoneyError::notAnAmount);
    const GbkText written = toChineseAmount(amount);
    // The core's overflow text is mapped to the error name, so numbers and strings both answer
    // "!overflow".
    if (written == "溢出"_gbk) return errorText(MoneyError::overflow);
    return fromCodePage936(written);
}

val readText(const std::u16string& text) {
    const GbkText gbk = strictText(text);
    return readingOf(parseChineseAmount(gbk), gbk);
}

val checkText(const std::u16string& amount, const std::u16string& text, bool strict) {
    // Exact rounding: an amount with more than two decimals is answered with the money error
    // rather than rounded.
    const MoneyReading money = readMoneyFen(strictText(amount), FenRounding::exact);
    if (money.error) return errorAnswer(moneyErrorName(*money.error));
    const GbkText gbk = strictText(text);
    const AmountCheck check = checkAmount(money.fen, gbk, strict);
    val answer = val::object();
    answer.set("verdict", name(checkVerdictName(check.verdict)));
    answer.set("amount", name(fenText(money.fen)));
    // The parameter text hides the helper of the same name, hence the qualified call.
    answer.set("expected", daxie::web::text(check.expected));
    answer.set("reading", readingOf(check.reading, gbk));
    return answer;
}

val writeDate(const std::u16string& isoDate) {
    const std::optional<CalendarDate> date = isoDateOf(isoDate);
    // toChequeDate may also refuse a date that was parsed, and both refusals give not-a-date.
    const std::optional<GbkText> words = date ? toChequeDate(*date) : std::nullopt;
    if (!words) return errorAnswer(kNotADate);
    val answer = val::object();
    answer.set("words", text(*words));
    answer.set("date", name(isoDateText(*date)));
    return answer;
}

val readDate(const std::u16string& text) {
    // Dates take no ¥ swap; the text goes straight to code page 936.
    const GbkText gbk = toCodePage936(text);
    return dateReadingOf(parseChequeDate(gbk), gbk);
}

val checkDateText(const std::u16string& isoDate, const std::u16string& text, bool strict) {
    const std::optional<CalendarDate> date = isoDateOf(isoDate);
    const GbkText gbk = toCodePage936(text);
    // A bad ISO date and a refused check both answer not-a-date.
    const std::optional<DateCheck> check = date ? checkDate(*date, gbk, strict) : std::nullopt;
    if (!check) return errorAnswer(kNotADate);
    val answer = val::object();
    answer.set("verdict", name(checkVerdictName(check->verdict)));
    answer.set("date", name(isoDateText(*date)));
    answer.set("expected", daxie::web::text(check->expected));
    answer.set("reading", dateReadingOf(check->reading, gbk));
    return answer;
}

val halfWidth(const std::u16string& text) {
    // The window's reading: ¥ has no form there.
    const GbkText folded = toHalfWidth(toCodePage936(text));
    val answer = val::object();
    answer.set("text", daxie::web::text(folded));
    // Digits are counted in the folded text, so a full-width digit counts once folded.
    answer.set("digits", countDigits(folded));
    return answer;
}

}  // namespace daxie::web
