/*
 * Reads a GBK cheque date written in uppercase numerals into a calendar date, with warnings for
 * writing rules it breaks and a failure naming the first offending place. tokenAt turns each byte
 * or two-byte unit into a kind and value through a table built at compile time. Reader makes two
 * passes: the first only looks for forbidden characters, and the second feeds every token through
 * take into the Numeral of the field being read. On each 年, 月 or 日 the field index moves on from 0
 * toward 3. finish then checks completeness, ranges, the calendar and the writing form, in that
 * order.
 */
#include "primitives/parse_cheque_date.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "primitives/ascii.h"
#include "primitives/gbk_literal.h"
#include "primitives/reading_sentence.h"

namespace daxie {
namespace {

// Kind's order is stored in the high four bits of each table entry, and forbidden must stay 0, so
// any unit left at a zero entry reads as forbidden with value 0.
enum class Kind : std::uint8_t { forbidden, digit, shi, unit, blank };

struct Token {
    Kind kind = Kind::forbidden;
    int value = 0;  // the digit; 0, 1, 2 for 年, 月, 日
    std::size_t position = 0;
    std::size_t width = 0;  // 0 at the end of the text
};

struct Character {
    std::string_view gbk;
    Kind kind;
    std::uint8_t value;
};

// Traditional variants share their plain digit's value, so 貳 and 贰 both read as 2.
constexpr Character kCharacters[] = {
    {"零"_gbk, Kind::digit, 0}, {"壹"_gbk, Kind::digit, 1}, {"贰"_gbk, Kind::digit, 2}, {"貳"_gbk, Kind::digit, 2},
    {"貮"_gbk, Kind::digit, 2}, {"叁"_gbk, Kind::digit, 3}, {"參"_gbk, Kind::digit, 3}, {"叄"_gbk, Kind::digit, 3},
    {"肆"_gbk, Kind::digit, 4}, {"伍"_gbk, Kind::digit, 5}, {"陆"_gbk, Kind::digit, 6}, {"陸"_gbk, Kind::digit, 6},
    {"柒"_gbk, Kind::digit, 7}, {"捌"_gbk, Kind::digit, 8}, {"玖"_gbk, Kind::digit, 9}, {"拾"_gbk, Kind::shi, 0},
    {"年"_gbk, Kind::unit, 0},  {"月"_gbk, Kind::unit, 1},  {"日"_gbk, Kind::unit, 2},  {"\xA1\xA1", Kind::blank, 0},
};

// The kind (high four bits) and value (low four bits) of every two-byte unit,
// by (lead - 0x80) * 256 + trail; 0 for a unit that no date holds. A search
// of the list for each character took two thirds of the reading.
static_assert(static_cast<unsigned>(Kind::blank) < 16, "a kind fits the high four bits of its table entry");
// Each entry packs kind and value, so 叁 (digit, 3) is stored as (1 << 4) | 3 = 0x13. The index
// subtracts 0x80 because tokenAt only looks up lead bytes of 0x80 or more.
constexpr auto kUnitTable = [] {
    std::array<std::uint8_t, 128 * 256> table{};
    for (const Character& c : kCharacters) {
        const auto lead = static_cast<unsigned char>(c.gbk[0]);
        const auto trail = static_cast<unsigned char>(c.gbk[1]);
        table[static_cast<std::size_t>(lead - 0x80) * 256 + trail] =
            static_cast<std::uint8_t>(static_cast<unsigned>(c.kind) << 4 | c.value);
    }
    return table;
}();

constexpr std::string_view kLowercaseNumerals = "〇一二三四五六七八九十"_gbk;

// Past the end the token has width 0 and kind forbidden, which gives failAt an empty quoted
// character at the end of the text.
Token tokenAt(std::string_view text, std::size_t position) {
    Token token;
    token.position = position;
    if (position >= text.size()) return token;
    const auto lead = static_cast<unsigned char>(text[position]);
    // A high byte that is the last byte of the text has no trail, so it becomes a one-byte
    // forbidden token rather than reading past the end.
    if (lead < 0x80 || position + 1 == text.size()) {
        token.width = 1;
        token.kind = isAsciiBlank(text[position]) ? Kind::blank : Kind::forbidden;
        return token;
    }
    token.width = 2;
    const auto trail = static_cast<unsigned char>(text[position + 1]);
    const std::uint8_t entry = kUnitTable[static_cast<std::size_t>(lead - 0x80) * 256 + trail];
    token.kind = static_cast<Kind>(entry >> 4);
    token.value = entry & 0xF;
    return token;
}

// What a person should hear about a character that no date holds.
std::string_view forbiddenWhy(std::string_view character) {
    // Two kinds of figure earn their own message: a single ASCII digit, or a two-byte unit whose
    // lead is 0xA3 and whose trail falls in a run of ten bytes.
    const bool asciiDigit = character.size() == 1 && isAsciiDigit(character[0]);
    const bool wideDigit =
        character.size() == 2 && character[0] == '\xA3' && character[1] >= '\xB0' && character[1] <= '\xB9';
    if (asciiDigit || wideDigit) return "a figure: the date of a cheque is written in uppercase numerals"_gbk;
    // kLowercaseNumerals is scanned two bytes at a time, because each of its characters is one
    // two-byte GBK unit.
    for (std::size_t at = 0; at < kLowercaseNumerals.size(); at += 2) {
        if (kLowercaseNumerals.substr(at, 2) == character) {
            return "a lowercase numeral: the date of a cheque is written in uppercase numerals"_gbk;
        }
    }
    return "not a character of uppercase dates"_gbk;
}

// The numeral before 年, 月 or 日 as it is read, one character at a time.
struct Numeral {
    std::size_t start = 0;  // the first character's position, once there is one
    std::size_t end = 0;    // just after its 年, 月 or 日
    bool any = false;
    int zeros = 0;  // 零 before any other digit
    std::size_t zeroPosition = 0;
    // The year: its digits in turn.
    int digits = 0;
    int year = 0;
    // A month or day: a digit, 拾 and a digit, each optional.
    int first = -1;  // the first digit but 零, or -1
    bool shi = false;
    std::size_t shiPosition = 0;
    int afterShi = -1;  // the digit after 拾, or -1

    // This is true when 拾 opens the numeral with no digit before it, as in 拾伍, which value() still
    // reads as 15.
    bool leadingShi() const { return shi && first < 0; }
    // 1 to 99 as 拾 writes it; 0 for zeros alone.
    int value() const {
        // Without 拾 the value is the single digit or 0. With 拾, 壹拾伍 gives 1*10+5 = 15, 拾伍 gives
        // 15, and 贰拾 gives 20.
        if (!shi) return std::max(first, 0);
        return (first < 0 ? 1 : first) * 10 + std::max(afterShi, 0);
    }
};

class Reader {
public:
    Reader(std::string_view text, ChequeDateReading& reading) : text_(text), reading_(reading) {}

    void read() {
        // A character no date may hold is the error wherever it stands,
        // before anything about the order of the rest.
        for (std::size_t at = 0; at < text_.size();) {
            const Token token = tokenAt(text_, at);
            at += token.width;
            if (token.kind == Kind::forbidden) {
                return failAt(DateError::forbiddenChar, token.position,
                              forbiddenWhy(text_.substr(token.position, token.width)));
            }
        }
        // The loop stops at the first failure, so only one failure is ever recorded. A forbidden
        // character found in the first pass has already returned.
        for (std::size_t at = 0; at < text_.size() && !reading_.failure;) {
            const Token token = tokenAt(text_, at);
            at += token.width;
            take(token);
        }
        if (!reading_.failure) finish();
        // A failed reading keeps no warnings. Form warnings from finish come after blank warnings
        // found earlier in the text, so the list is stably sorted by byte position.
        if (reading_.failure) {
            reading_.warnings.clear();
        } else if (reading_.warnings.size() > 1) {
            std::stable_sort(reading_.warnings.begin(), reading_.warnings.end(),
                             [](const DateWarning& a, const DateWarning& b) { return a.position < b.position; });
        }
    }

private:
    void take(const Token& token) {
        // Blanks only warn and leave seen_ unset, so a text of blanks alone fails as empty.
        if (token.kind == Kind::blank) return warn(DateRule::blank, token.position);
        seen_ = true;
        if (field_ == 3) return failAt(DateError::badOrder, token.position, "text after 日"_gbk);
        Numeral& numeral = fields_[field_];
        // A unit never marks its field as begun, so 月 with nothing before it reaches takeUnit with
        // any still false.
        if (!numeral.any && token.kind != Kind::unit) {
            numeral.any = true;
            numeral.start = token.position;
        }
        switch (token.kind) {
            case Kind::digit:
                if (field_ == 0) {
                    takeYearDigit(numeral, token);
                } else {
                    takeDigit(numeral, token);
                }
                break;
            case Kind::shi:
                takeShi(numeral, token);
                break;
            case Kind::unit:
                takeUnit(numeral, token);
                break;
            case Kind::forbidden:
            case Kind::blank:
                break;
        }
    }

    // Every digit is counted, but only the first four are kept: 贰零贰陆 gives 2026, and a fifth digit
    // is caught in finish by digits > 4.
    static void takeYearDigit(Numeral& numeral, const Token& token) {
        // More than four digits is out of range however many follow.
        if (++numeral.digits <= 4) numeral.year = numeral.year * 10 + token.value;
    }

    // A month or day takes 零s only before its first digit. After that it takes one nonzero digit,
    // then 拾, then one nonzero digit: 伍零 and 壹拾零 both fail.
    void takeDigit(Numeral& numeral, const Token& token) {
        if (numeral.shi) {
            if (numeral.afterShi >= 0) {
                return failAt(DateError::badNumeral, token.position, "two digits after 拾"_gbk);
            }
            if (token.value == 0) return failAt(DateError::badNumeral, token.position, "零 after 拾"_gbk);
            numeral.afterShi = token.value;
        } else if (numeral.first >= 0) {
            failAt(DateError::badNumeral, token.position, "two digits without 拾 between them"_gbk);
        } else if (token.value == 0) {
            // The post-increment records the position only for the first 零 of a run.
            if (numeral.zeros++ == 0) numeral.zeroPosition = token.position;
        } else {
            numeral.first = token.value;
        }
    }

    void takeShi(Numeral& numeral, const Token& token) {
        if (field_ == 0) {
            return failAt(DateError::badNumeral, token.position, "the year is written digit by digit, without 拾"_gbk);
        }
        if (numeral.shi) return failAt(DateError::badNumeral, token.position, "拾 twice"_gbk);
        numeral.shi = true;
        numeral.shiPosition = token.position;
    }

    // Units carry 0, 1 and 2, so the token's value is compared with the field index. While the day
    // is being read, 月 is below 2 and fails as out of order. Right after 年, 日 is above 1 and fails
    // as a missing month.
    void takeUnit(Numeral& numeral, const Token& token) {
        if (token.value < field_) {
            return failAt(DateError::badOrder, token.position, "年, 月 or 日 out of order or repeated"_gbk);
        }
        if (token.value > field_) {
            return failAt(DateError::missingField, token.position,
                          field_ == 0 ? "no year and 年 before it"_gbk : "no month and 月 before it"_gbk);
        }
        if (!numeral.any) {
            constexpr std::string_view kWhy[] = {"年 without the digits of the year"_gbk,
                                                 "月 without the numeral of the month"_gbk,
                                                 "日 without the numeral of the day"_gbk};
            return failAt(DateError::missingField, token.position, kWhy[field_]);
        }
        // end includes the unit character, so failField quotes a whole field such as 叁拾日.
        numeral.end = token.position + token.width;
        ++field_;
    }

    void finish() {
        if (!seen_) return failAt(DateError::empty, 0, "no date in the text"_gbk);
        // When field_ is below 3, a field with a numeral but no unit reports the unit as missing.
        // A field with nothing reports the field itself as missing. Both point at the end of the
        // text.
        if (field_ < 3) {
            constexpr std::string_view kUnitMissing[] = {"the year without 年"_gbk, "the month without 月"_gbk,
                                                         "the day without 日"_gbk};
            constexpr std::string_view kFieldMissing[] = {"", "no month after 年"_gbk, "no day after 月"_gbk};
            const std::string_view why = fields_[field_].any ? kUnitMissing[field_] : kFieldMissing[field_];
            return failAt(DateError::missingField, text_.size(), why);
        }
        const Numeral& year = fields_[0];
        const Numeral& month = fields_[1];
        const Numeral& day = fields_[2];
        // The digit count is checked before the value, so five digits report their length even
        // when they are all 零.
        if (year.digits > 4) return failField(DateError::yearOutOfRange, year, "a year has at most four digits"_gbk);
        if (year.year == 0) return failField(DateError::yearOutOfRange, year, "there is no year 零"_gbk);
        if (month.value() == 0) return failField(DateError::monthOutOfRange, month, "there is no month 零"_gbk);
        if (month.value() > 12) return failField(DateError::monthOutOfRange, month, "a month above 壹拾贰"_gbk);
        if (day.value() == 0) return failField(DateError::dayOutOfRange, day, "there is no day 零"_gbk);
        if (day.value() > 31) return failField(DateError::dayOutOfRange, day, "a day above 叁拾壹"_gbk);
        const CalendarDate date{year.year, month.value(), day.value()};
        if (!isValidDate(date)) {
            // Every month and day reaching here is already in 1..12 and 1..31. The calendar then
            // rejects dates such as 30 February, and 29 February gets its own phrase.
            const bool leapDay = date.month == 2 && date.day == 29;
            return failField(DateError::noSuchDate, day,
                             leapDay ? "贰月贰拾玖日 in a year that is not a leap year"_gbk
                                     : "a day that its month does not have"_gbk);
        }
        // Form warnings are only looked for on a date that exists.
        checkMonthForm(month);
        checkDayForm(day);
        reading_.date = date;
    }

    // 零 before 壹, 贰 and 壹拾, and allowed before 叁 to 玖; 壹 before 拾.
    void checkMonthForm(const Numeral& month) {
        const int value = month.value();
        if (month.leadingShi()) warn(DateRule::leadingShi, month.shiPosition);
        const bool zeroNeeded = value <= 2 || value == 10;
        if (zeroNeeded && month.zeros == 0) warn(DateRule::monthZeroMissing, month.start);
        if (month.zeros > 1 || (month.zeros == 1 && value > 10)) warn(DateRule::zeroExtra, month.zeroPosition);
    }

    // 零 before 壹 to 玖 and the whole tens, 壹 before 拾, nothing else.
    void checkDayForm(const Numeral& day) {
        const int value = day.value();
        if (day.leadingShi()) warn(DateRule::leadingShi, day.shiPosition);
        const bool zeroNeeded = value < 10 || value % 10 == 0;
        if (zeroNeeded && day.zeros == 0) warn(DateRule::dayZeroMissing, day.start);
        if (day.zeros > 1 || (day.zeros == 1 && !zeroNeeded)) warn(DateRule::zeroExtra, day.zeroPosition);
    }

    // Each rule is reported at most once, at the first place it was broken.
    void warn(DateRule rule, std::size_t position) {
        auto& warnings = reading_.warnings;
        const auto same = [rule](const DateWarning& w) { return w.rule == rule; };
        if (std::none_of(warnings.begin(), warnings.end(), same)) warnings.push_back({rule, position});
    }

    void failField(DateError error, const Numeral& field, std::string_view why) {
        reading_.failure =
            DateFailure{error, field.start, GbkText(text_.substr(field.start, field.end - field.start)), why};
    }

    // The quoted text is the single token at the position, which is empty when the position is the
    // text's length.
    void failAt(DateError error, std::size_t position, std::string_view why) {
        const Token token = tokenAt(text_, position);
        reading_.failure = DateFailure{error, position, GbkText(text_.substr(position, token.width)), why};
    }

    std::string_view text_;
    ChequeDateReading& reading_;
    Numeral fields_[3];  // year, month, day
    int field_ = 0;      // the field being read; 3 after 日
    bool seen_ = false;  // a character other than a blank
};

// The blank case breaks out to the final return, so every enumerator yields a phrase.
std::string_view ruleExplanation(DateRule rule) {
    switch (rule) {
        case DateRule::monthZeroMissing:
            return "a month of 壹, 贰 or 壹拾 takes 零 in front (零壹月), or it can be made into 壹拾壹月"_gbk;
        case DateRule::dayZeroMissing:
            return "a day of 壹 to 玖, 壹拾, 贰拾 or 叁拾 takes 零 in front (零伍日), or it can be made into 壹拾伍日"_gbk;
        case DateRule::leadingShi:
            return "ten is written 壹拾, not 拾 alone (壹拾伍日)"_gbk;
        case DateRule::zeroExtra:
            return "零 where the date takes none, or twice"_gbk;
        case DateRule::blank:
            break;
    }
    return "blanks inside the date"_gbk;
}

}  // namespace

// The Reader writes straight into the local reading, which is then returned.
ChequeDateReading parseChequeDate(std::string_view text) {
    ChequeDateReading reading;
    Reader(text, reading).read();
    return reading;
}

// The last enumerator breaks to the return after the switch, so the function returns a name on
// every path.
std::string_view dateErrorName(DateError error) {
    switch (error) {
        case DateError::empty:
            return "empty";
        case DateError::forbiddenChar:
            return "forbidden-char";
        case DateError::missingField:
            return "missing-field";
        case DateError::badOrder:
            return "bad-order";
        case DateError::badNumeral:
            return "bad-numeral";
        case DateError::yearOutOfRange:
            return "year-out-of-range";
        case DateError::monthOutOfRange:
            return "month-out-of-range";
        case DateError::dayOutOfRange:
            return "day-out-of-range";
        case DateError::noSuchDate:
            break;
    }
    return "no-such-date";
}

std::string_view dateRuleName(DateRule rule) {
    switch (rule) {
        case DateRule::monthZeroMissing:
            return "month-zero-missing";
        case DateRule::dayZeroMissing:
            return "day-zero-missing";
        case DateRule::leadingShi:
            return "leading-shi";
        case DateRule::zeroExtra:
            return "zero-extra";
        case DateRule::blank:
            break;
    }
    return "blank";
}

// The phrase, quoted character and byte position go to describeFailureAt, along with whether the
// failure is the empty-text one.
GbkText describeDateFailure(const DateFailure& failure, std::string_view text) {
    return describeFailureAt(failure.why, failure.character, failure.position, text, failure.error == DateError::empty);
}

// The rule's name and explanation come from this file. describeRuleAt places them at the warning's
// byte position.
GbkText describeDateWarning(const DateWarning& warning, std::string_view text) {
    return describeRuleAt(dateRuleName(warning.rule), warning.position, text, ruleExplanation(warning.rule));
}

}  // namespace daxie
