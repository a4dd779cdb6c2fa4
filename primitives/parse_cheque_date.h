#pragma once

// Reading a cheque's date of issue written in uppercase back into year, month
// and day: the other direction of toChequeDate, for checking the date on a
// cheque or a ledger before it goes to the bank.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "primitives/calendar_date.h"
#include "primitives/gbk_text.h"

namespace daxie {

// Why a text has no reading as a date.
enum class DateError {
    empty,            // nothing but blanks
    forbiddenChar,    // a character no uppercase date holds: figures, 一 二 十 〇, 号, punctuation...
    missingField,     // no year, month or day, or 年, 月 or 日 without its numeral
    badOrder,         // 年, 月 and 日 out of order or repeated, or text after 日
    badNumeral,       // a numeral that is no number: 贰叁月, 壹拾拾日, 拾 in the year
    yearOutOfRange,   // year 0, or more than four digits
    monthOutOfRange,  // month 0 or above 12
    dayOutOfRange,    // day 0 or above 31
    noSuchDate,       // a day its month does not have: 零贰月叁拾日, 29 February outside leap years
};

// A point of the writing rule that a text breaks while its reading stays
// unique: the bank takes such a date, but the drawer bears what an
// alteration costs.
enum class DateRule {
    monthZeroMissing,  // 壹月, 贰月, 壹拾月 without 零 in front
    dayZeroMissing,    // 伍日, 壹拾日, 贰拾日, 叁拾日 without 零 in front
    leadingShi,        // 拾 opens a month or day without 壹: 拾伍日
    zeroExtra,         // 零 where the rule asks for none, or twice: 零壹拾伍日
    blank,             // a space inside the text
};

struct DateWarning {
    DateRule rule;
    std::size_t position;  // byte offset of the first place that breaks it
};

struct DateFailure {
    DateError error;
    std::size_t position;  // byte offset; the text's length when it ends too early
    // The offending character; for a year, month or day that does not exist,
    // the whole field with its 年, 月 or 日 (叁拾日). Empty at the end of the
    // text.
    GbkText character;
    std::string_view why;  // a short GBK phrase saying what is wrong there
};

struct ChequeDateReading {
    std::optional<CalendarDate> date;    // a date that exists; set unless failure is
    std::optional<DateFailure> failure;  // set when the text has no reading
    std::vector<DateWarning> warnings;   // each rule at most once, by position; none with a failure
};

// The date that a code page 936 text writes in uppercase numerals: a year of
// one to four digits (贰零贰陆, 零 for 0), 年, a month, 月, a day, 日. Accepts the
// traditional forms of the digits (貳貮, 參叄, 陸) and blanks (with a warning).
// Every text that toChequeDate writes reads back to its date without a warning.
ChequeDateReading parseChequeDate(std::string_view text);

// "forbidden-char", "no-such-date"... and "month-zero-missing", "leading-shi"...:
// the names that reports and tools use.
std::string_view dateErrorName(DateError error);
std::string_view dateRuleName(DateRule rule);

// A sentence in GBK for a person about the text that was read: what is wrong
// and where ("a day that its month does not have: 叁拾日 (character 9)"), or
// which rule a warning names, where and what it says ("day-zero-missing
// (character 8): a day of 壹 to 玖... takes 零 in front"). Places count
// characters from 1.
GbkText describeDateFailure(const DateFailure& failure, std::string_view text);
GbkText describeDateWarning(const DateWarning& warning, std::string_view text);

}  // namespace daxie
