// parseChequeDate and readIsoDate on any bytes, and parseChequeDate on texts
// made only of the characters that dates hold, where random bytes would
// seldom reach past the first field. A reading is either a date that exists
// or a failure that points into the text; a date, written again by
// toChequeDate, reads back to itself without a warning; a reading without a
// warning is that written form up to the variants the rule allows.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "primitives/cheque_date.h"
#include "primitives/gbk_literal.h"
#include "primitives/iso_date.h"
#include "primitives/parse_cheque_date.h"

namespace {

using namespace daxie;
using daxie::fuzz::Violation;

// The characters of dates, weighted towards the common ones, a few forbidden
// ones and blanks: a byte picks one.
constexpr std::string_view kAlphabet[] = {
    "零"_gbk, "壹"_gbk, "贰"_gbk, "叁"_gbk, "肆"_gbk, "伍"_gbk, "陆"_gbk,   "柒"_gbk, "捌"_gbk, "玖"_gbk, "拾"_gbk,
    "年"_gbk, "月"_gbk, "日"_gbk, "零"_gbk, "零"_gbk, "壹"_gbk, "贰"_gbk,   "拾"_gbk, "拾"_gbk, "月"_gbk, "日"_gbk,
    "貳"_gbk, "參"_gbk, "陸"_gbk, "叄"_gbk, "貮"_gbk, " ",      "\xA1\xA1", "1",      "一"_gbk, "〇"_gbk};

// The text with the variants that carry no warning undone: traditional
// digits as simplified ones, blanks gone, 零 before the months 叁 to 玖 and
// before the year's first digit dropped.
GbkText plainForm(std::string_view text) {
    GbkText out;
    std::size_t month = 0;  // where the month starts in out
    for (std::size_t at = 0; at < text.size(); at += 2) {
        std::string_view unit = text.substr(at, 2);
        if (unit == "貳"_gbk || unit == "貮"_gbk) unit = "贰"_gbk;
        if (unit == "參"_gbk || unit == "叄"_gbk) unit = "叁"_gbk;
        if (unit == "陸"_gbk) unit = "陆"_gbk;
        if (unit == "零"_gbk && out.empty() && text.substr(at + 2, 2) != "年"_gbk) continue;
        out += unit;
        if (unit == "年"_gbk) month = out.size();
    }
    // Units of two bytes each from here: a reading without a warning holds no other.
    const std::string_view rest = std::string_view(out).substr(month);
    const std::string_view digit = rest.substr(2, 2);
    if (rest.starts_with("零"_gbk) && rest.substr(4, 2) == "月"_gbk && digit != "壹"_gbk && digit != "贰"_gbk) {
        out.erase(month, 2);
    }
    return out;
}

void checkChequeDate(std::string_view text) {
    const ChequeDateReading reading = parseChequeDate(text);
    const auto fail = [&](const char* what) { Violation(what).text("text", text).stop(); };
    if (reading.date.has_value() == reading.failure.has_value()) fail("neither or both of a date and a failure");
    for (std::size_t i = 0; i < reading.warnings.size(); ++i) {
        const DateWarning& warning = reading.warnings[i];
        if (warning.position >= text.size()) fail("a warning beyond the text");
        if (i > 0 && reading.warnings[i - 1].position > warning.position) fail("warnings out of order");
        for (std::size_t j = 0; j < i; ++j) {
            if (reading.warnings[j].rule == warning.rule) fail("a rule warned twice");
        }
        if (describeDateWarning(warning, text).empty()) fail("an empty warning");
    }
    if (reading.failure) {
        const DateFailure& failure = *reading.failure;
        if (!reading.warnings.empty()) fail("warnings beside a failure");
        if (failure.position > text.size()) fail("a failure beyond the text");
        if (text.substr(failure.position, failure.character.size()) != failure.character) {
            fail("the character named is not the one at the position");
        }
        if (failure.character.empty() && failure.position != text.size() && failure.error != DateError::empty) {
            fail("nothing named inside the text");
        }
        if (describeDateFailure(failure, text).empty()) fail("an empty message");
        return;
    }
    const CalendarDate date = *reading.date;
    if (!isValidDate(date)) fail("a date that does not exist");
    const std::optional<GbkText> written = toChequeDate(date);
    if (!written) fail("a date read that cannot be written");
    const ChequeDateReading again = parseChequeDate(*written);
    if (!again.date || *again.date != date || !again.warnings.empty()) {
        Violation("the date written again does not read back to itself")
            .text("text", text)
            .text("written", *written)
            .stop();
    }
    if (reading.warnings.empty() && plainForm(text) != *written) {
        Violation("a form other than the rule's read without a warning")
            .text("text", text)
            .text("written", *written)
            .stop();
    }
}

void checkIsoDate(std::string_view text) {
    const std::optional<CalendarDate> date = readIsoDate(text);
    if (!date) return;
    const std::string iso = isoDateText(*date);
    if (!isValidDate(*date) || readIsoDate(iso) != date) {
        Violation("an ISO date that does not read back to itself").text("text", text).text("written", iso).stop();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = daxie::fuzz::textOf(data, size);
    checkChequeDate(text);
    checkIsoDate(text);
    std::string spelt;
    for (std::size_t i = 0; i < size; ++i) spelt += kAlphabet[data[i] % std::size(kAlphabet)];
    checkChequeDate(spelt);
    return 0;
}
