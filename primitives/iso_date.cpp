/*
 * Reads and writes YYYY-MM-DD dates. The reader walks a FoldedCursor, so full-width digits and
 * hyphens arrive as their ASCII bytes. It skips blanks, takes four, two and two digits with
 * hyphens between, skips blanks again and demands the end of the text. readIsoDate then rejects
 * dates that do not exist.
 */
#include "primitives/iso_date.h"

#include "primitives/ascii.h"
#include "primitives/folded_cursor.h"

namespace daxie {
namespace {

// The value of exactly count digits, or -1.
int takeDigits(FoldedCursor& in, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i, in.advance()) {
        const char c = in.peek();
        if (!isAsciiDigit(c)) return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool takeHyphen(FoldedCursor& in) {
    if (in.peek() != '-') return false;
    in.advance();
    return true;
}

void appendDigits(std::string& out, int value, int count) {
    // Only widths 4 and 2 are meant: any count other than 4 starts from the tens. Higher digits
    // are dropped, so a year of 12345 is written 2345.
    for (int power = count == 4 ? 1000 : 10; power >= 1; power /= 10)
        out += static_cast<char>('0' + value / power % 10);
}

}  // namespace

std::optional<CalendarDate> readIsoDate(std::string_view text) {
    const std::optional<CalendarDate> date = readIsoDateFields(text);
    if (!date || !isValidDate(*date)) return std::nullopt;
    return date;
}

std::optional<CalendarDate> readIsoDateFields(std::string_view text) {
    FoldedCursor in(text);
    while (!in.atEnd() && isAsciiBlank(in.peek())) in.advance();
    CalendarDate date;
    date.year = takeDigits(in, 4);
    if (date.year < 0 || !takeHyphen(in)) return std::nullopt;
    date.month = takeDigits(in, 2);
    if (date.month < 0 || !takeHyphen(in)) return std::nullopt;
    date.day = takeDigits(in, 2);
    if (date.day < 0) return std::nullopt;
    while (!in.atEnd() && isAsciiBlank(in.peek())) in.advance();
    // Any unit left rejects the text, including a two-byte character that folds to kOther.
    if (!in.atEnd()) return std::nullopt;
    return date;
}

std::string isoDateText(const CalendarDate& date) {
    std::string out;
    appendDigits(out, date.year, 4);
    out += '-';
    appendDigits(out, date.month, 2);
    out += '-';
    appendDigits(out, date.day, 2);
    return out;
}

}  // namespace daxie
