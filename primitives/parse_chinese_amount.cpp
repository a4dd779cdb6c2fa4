#include "primitives/parse_chinese_amount.h"

#include <algorithm>
#include <array>

#include "primitives/ascii.h"
#include "primitives/fen.h"
#include "primitives/gbk_literal.h"
#include "primitives/invariant.h"
#include "primitives/reading_sentence.h"

namespace daxie {
namespace {

// Up to the place of 仟 in the 万 of 万亿, 10^17 分: the order checks allow no higher one.
constexpr auto kPowersOfTen = [] {
    std::array<std::int64_t, 18> powers{};
    std::int64_t power = 1;
    for (auto& p : powers) p = power, power *= 10;
    return powers;
}();

enum class Kind : std::uint8_t {
    forbidden,
    digit,      // value 0 to 9
    smallUnit,  // value 1, 2, 3: 拾 佰 仟
    groupUnit,  // value 4, 8: 万 亿
    yuan,
    jiao,
    fen,
    zheng,
    minus,
    currency,  // 人, which must open 人民币 or 人民幣
    blank,
};

struct Character {
    std::string_view gbk;
    Kind kind;
    std::uint8_t value;
};

constexpr Character kCharacters[] = {
    {"零"_gbk, Kind::digit, 0},     {"壹"_gbk, Kind::digit, 1},     {"贰"_gbk, Kind::digit, 2},
    {"貳"_gbk, Kind::digit, 2},     {"貮"_gbk, Kind::digit, 2},     {"叁"_gbk, Kind::digit, 3},
    {"參"_gbk, Kind::digit, 3},     {"叄"_gbk, Kind::digit, 3},     {"肆"_gbk, Kind::digit, 4},
    {"伍"_gbk, Kind::digit, 5},     {"陆"_gbk, Kind::digit, 6},     {"陸"_gbk, Kind::digit, 6},
    {"柒"_gbk, Kind::digit, 7},     {"捌"_gbk, Kind::digit, 8},     {"玖"_gbk, Kind::digit, 9},
    {"拾"_gbk, Kind::smallUnit, 1}, {"佰"_gbk, Kind::smallUnit, 2}, {"仟"_gbk, Kind::smallUnit, 3},
    {"万"_gbk, Kind::groupUnit, 4}, {"萬"_gbk, Kind::groupUnit, 4}, {"亿"_gbk, Kind::groupUnit, 8},
    {"億"_gbk, Kind::groupUnit, 8}, {"元"_gbk, Kind::yuan, 0},      {"圆"_gbk, Kind::yuan, 0},
    {"圓"_gbk, Kind::yuan, 0},      {"角"_gbk, Kind::jiao, 0},      {"分"_gbk, Kind::fen, 0},
    {"整"_gbk, Kind::zheng, 0},     {"正"_gbk, Kind::zheng, 0},     {"负"_gbk, Kind::minus, 0},
    {"負"_gbk, Kind::minus, 0},     {"人"_gbk, Kind::currency, 0},  {"\xA1\xA1", Kind::blank, 0},
};

// The kind (high four bits) and value (low four bits) of every two-byte unit,
// by (lead - 0x80) * 256 + trail; 0 for a unit that no amount may hold.
// Looked up once per character, where a search of the list would cost more
// than the rest of the reading.
static_assert(static_cast<unsigned>(Kind::blank) < 16, "a kind fits the high four bits of its table entry");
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

struct Token {
    Kind kind = Kind::forbidden;
    int value = 0;
    std::size_t position = 0;
    std::size_t width = 0;  // 0 at the end of the text
};

// The character at the position; 人民币 and 人民幣 are one token.
Token tokenAt(std::string_view text, std::size_t position) {
    Token token;
    token.position = position;
    if (position >= text.size()) return token;
    const auto lead = static_cast<unsigned char>(text[position]);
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
    if (token.kind == Kind::currency) {
        const std::string_view rest = text.substr(position + 2);
        if (rest.starts_with("民币"_gbk) || rest.starts_with("民幣"_gbk)) {
            token.width = 6;
        } else {
            token.kind = Kind::forbidden;
        }
    }
    return token;
}

// A nonzero digit with its place: the power of ten of its value in 分 (0 for
// 分, 1 for 角, 2 for the units of 元, 6 for 万, 10 for 亿).
struct Item {
    int digit;
    int place;
    int smallUnit;  // 1 to 3 for 拾佰仟, 0 for a digit before 万, 亿, 元 or without one
    std::size_t position;
    int zerosBefore;  // 零 written between the item before and this one
    std::size_t zeroPosition;
};

class Reader {
public:
    Reader(std::string_view text, ChineseAmountReading& reading) : text_(text), reading_(reading) {}

    void read() {
        std::size_t at = 0;
        while (at < text_.size() && !reading_.failure) {
            const Token token = tokenAt(text_, at);
            at += token.width;
            if (token.kind == Kind::blank) {
                warn(AmountRule::blank, token.position);
            } else if (token.kind == Kind::forbidden) {
                failForbidden(token);
            } else {
                take(token);
            }
        }
        if (reading_.failure) {
            // A character no amount may hold is the error wherever it stands,
            // before anything about the order of the rest.
            for (; at < text_.size() && reading_.failure->error != AmountError::forbiddenChar;) {
                const Token token = tokenAt(text_, at);
                at += token.width;
                if (token.kind == Kind::forbidden) failForbidden(token);
            }
            reading_.fen.reset();
        } else {
            finish();
        }
    }

private:
    enum class Phase { prefix, integer, fraction, closed };

    void failForbidden(const Token& token) {
        fail(AmountError::forbiddenChar, token, "not a character of uppercase amounts"_gbk);
    }

    void take(const Token& token) {
        if (phase_ == Phase::closed) {
            fail(AmountError::malformed, token, token.kind == Kind::zheng ? "整 twice"_gbk : "text after 整"_gbk);
            return;
        }
        if (phase_ == Phase::prefix && token.kind != Kind::minus && token.kind != Kind::currency) {
            phase_ = Phase::integer;
            bodyStart_ = token.position;
        }
        switch (token.kind) {
            case Kind::digit:
                takeDigit(token);
                break;
            case Kind::smallUnit:
                takeSmallUnit(token);
                break;
            case Kind::groupUnit:
                takeGroupUnit(token);
                break;
            case Kind::yuan:
                takeYuan(token);
                break;
            case Kind::jiao:
            case Kind::fen:
                takeFraction(token);
                break;
            case Kind::zheng:
                takeZheng(token);
                break;
            case Kind::minus:
            case Kind::currency:
                takeSignOrCurrency(token);
                break;
            case Kind::forbidden:
            case Kind::blank:
                break;
        }
        previousKind_ = token.kind;
        previousValue_ = token.value;
    }

    void takeDigit(const Token& token) {
        if (pendingDigit_ >= 0) {
            fail(AmountError::malformed, token, "a digit right after a digit without its unit"_gbk);
        } else if (token.value == 0) {
            if (zeros_++ == 0) zeroPosition_ = token.position;
            danglingZero_ = true;
        } else {
            pendingDigit_ = token.value;
            pendingPosition_ = token.position;
            danglingZero_ = false;
        }
    }

    void takeSmallUnit(const Token& token) {
        if (phase_ == Phase::fraction) return fail(AmountError::badOrder, token, "拾, 佰 or 仟 after 元, 角 or 分"_gbk);
        if (pendingDigit_ >= 0) {
            if (count_ > groupStart_ && items_[count_ - 1].smallUnit <= token.value) {
                return fail(AmountError::badOrder, token, "a unit out of order or repeated"_gbk);
            }
            push(pendingDigit_, token.value + 2, token.value, pendingPosition_);
        } else if (danglingZero_) {
            fail(AmountError::missingDigit, token, "a unit after 零 has no digit"_gbk);
        } else if (previousKind_ == Kind::smallUnit && previousValue_ <= token.value) {
            fail(AmountError::badOrder, token, "a unit out of order or repeated"_gbk);
        } else if (token.value == 1 && token.position == bodyStart_) {
            warn(AmountRule::leadingShi, token.position);
            push(1, 3, 1, token.position);
        } else {
            fail(AmountError::missingDigit, token, "a unit without its digit"_gbk);
        }
    }

    void takeGroupUnit(const Token& token) {
        if (phase_ == Phase::fraction) return fail(AmountError::badOrder, token, "万 or 亿 after 元, 角 or 分"_gbk);
        if (pendingDigit_ >= 0) {
            push(pendingDigit_, 2, 0, pendingPosition_);
        } else if (danglingZero_) {
            return fail(AmountError::missingDigit, token, "a unit after 零 has no digit"_gbk);
        } else if (count_ == groupStart_) {
            const bool tenThousandYi = token.value == 8 && previousKind_ == Kind::groupUnit && previousValue_ == 4;
            if (!tenThousandYi) {
                const bool repeated = previousKind_ == Kind::groupUnit && previousValue_ == token.value;
                return fail(repeated ? AmountError::badOrder : AmountError::missingDigit, token,
                            repeated ? "a unit repeated"_gbk : "a unit without its digit"_gbk);
            }
        }
        if ((token.value == 4 && wanInSection_) || (token.value == 8 && yiSeen_)) {
            return fail(AmountError::badOrder, token, "a unit out of order or repeated"_gbk);
        }
        const std::size_t from = token.value == 4 ? groupStart_ : sectionStart_;
        for (std::size_t i = from; i < count_; ++i) items_[i].place += token.value;
        groupStart_ = count_;
        if (token.value == 4) {
            wanInSection_ = true;
        } else {
            sectionStart_ = count_;
            yiSeen_ = true;
            wanInSection_ = false;
        }
    }

    void takeYuan(const Token& token) {
        if (phase_ == Phase::fraction) return fail(AmountError::badOrder, token, "元 after 元, 角 or 分"_gbk);
        if (pendingDigit_ >= 0) {
            push(pendingDigit_, 2, 0, pendingPosition_);
        } else if (danglingZero_) {
            // 零元 opens an amount below one 元; after digits the 零 stands for nothing.
            if (count_ != 0 || zeros_ > 1) warn(AmountRule::zeroExtra, zeroPosition_);
            zeroYuan_ = count_ == 0;
            zeros_ = 0;
            danglingZero_ = false;
        } else if (count_ == 0) {
            return fail(AmountError::missingDigit, token, "元 without a digit"_gbk);
        }
        yuanPosition_ = token.position;
        phase_ = Phase::fraction;
    }

    void takeFraction(const Token& token) {
        const int stage = token.kind == Kind::jiao ? 1 : 2;
        if (phase_ == Phase::fraction && fractionStage_ >= stage) {
            return fail(AmountError::badOrder, token, "角 or 分 out of order or repeated"_gbk);
        }
        if (pendingDigit_ < 0 && !danglingZero_)
            return fail(AmountError::missingDigit, token, "a unit without its digit"_gbk);
        if (phase_ == Phase::integer && count_ != 0) {
            return fail(AmountError::ambiguous, token, "no 元 between the 元 part and 角 or 分"_gbk);
        }
        phase_ = Phase::fraction;
        if (pendingDigit_ >= 0) {
            push(pendingDigit_, 2 - stage, 0, pendingPosition_);
        } else {
            warn(AmountRule::zeroWithUnit, zeroPosition_);
            danglingZero_ = false;  // the 零 stays counted for the gap it stands in
        }
        fractionStage_ = stage;
    }

    void takeZheng(const Token& token) {
        if (phase_ != Phase::fraction) return fail(AmountError::malformed, token, "整 without 元, 角 or 分"_gbk);
        if (pendingDigit_ >= 0) return failAt(AmountError::malformed, pendingPosition_, "a digit without its unit"_gbk);
        if (danglingZero_) return failAt(AmountError::malformed, zeroPosition_, "零 at the end"_gbk);
        if (fractionStage_ == 2) return fail(AmountError::zhengAfterFen, token, "nothing may follow 分"_gbk);
        zhengWritten_ = true;
        phase_ = Phase::closed;
    }

    void takeSignOrCurrency(const Token& token) {
        const bool minus = token.kind == Kind::minus;
        if (phase_ != Phase::prefix) {
            return fail(AmountError::malformed, token,
                        minus ? "负 after the digits"_gbk : "人民币 after the digits"_gbk);
        }
        bool& seen = minus ? negative_ : currency_;
        if (seen) return fail(AmountError::malformed, token, minus ? "负 twice"_gbk : "人民币 twice"_gbk);
        seen = true;
    }

    void finish() {
        if (phase_ == Phase::prefix) return failAt(AmountError::empty, 0, "no amount in the text"_gbk);
        if (phase_ == Phase::integer) {
            // A lone 零 is how this program writes zero.
            const bool loneZero = count_ == 0 && pendingDigit_ < 0 && zeros_ == 1;
            if (!loneZero) return failAt(AmountError::malformed, text_.size(), "no 元, 角 or 分"_gbk);
        }
        if (pendingDigit_ >= 0) return failAt(AmountError::malformed, pendingPosition_, "a digit without its unit"_gbk);
        if (danglingZero_ && phase_ != Phase::integer) {
            return failAt(AmountError::malformed, zeroPosition_, "零 at the end"_gbk);
        }
        if (phase_ == Phase::fraction && fractionStage_ == 0 && !zhengWritten_) {
            warn(AmountRule::zhengMissing, yuanPosition_);
        }
        if (!checkZeros()) return;

        std::int64_t fen = 0;
        for (std::size_t i = 0; i < count_; ++i)
            fen += items_[i].digit * kPowersOfTen[static_cast<std::size_t>(items_[i].place)];
        if (fen > kLargestFen) return failAt(AmountError::overflow, bodyStart_, "more than 9999999999999.99 元"_gbk);
        if (fen == 0 && negative_) return failAt(AmountError::malformed, bodyStart_, "负 before zero"_gbk);
        reading_.fen = negative_ ? -fen : fen;
    }

    // The 零 between the digits: one for each run of zeros between two
    // nonzero digits, optional where the run ends at the units of 元, 万 or
    // 亿, none where there is no zero.
    bool checkZeros() {
        for (std::size_t i = 0; i < count_; ++i) {
            const Item& item = items_[i];
            if (i == 0) {
                // 零伍分 and 零元零伍分 are how amounts below one 元 are written.
                if (item.zerosBefore > 0 && (item.place >= 2 || item.zerosBefore > 1)) {
                    warn(AmountRule::zeroExtra, item.zeroPosition);
                }
                if (zeroYuan_ && item.place == 0 && item.zerosBefore == 0) warn(AmountRule::zeroMissing, item.position);
                continue;
            }
            const int above = items_[i - 1].place;
            if (above == item.place + 1 || item.zerosBefore > 1) {
                if (item.zerosBefore > 0) warn(AmountRule::zeroExtra, item.zeroPosition);
                continue;
            }
            if (item.zerosBefore > 0) continue;
            const int lowestZero = item.place + 1;
            if (lowestZero == 2 || lowestZero == 6 || lowestZero == 10) continue;
            // A digit without a unit after a gap reads, spoken, one place
            // higher (壹仟伍 as 一千五): unless 万 stands between them, the
            // text names two amounts.
            const bool bare = item.place >= 2 && item.smallUnit == 0;
            if (bare && !(item.place == 6 && above >= 10)) {
                failAt(AmountError::ambiguous, item.position,
                       "a 零 is missing where the digit also reads one place higher"_gbk);
                return false;
            }
            warn(AmountRule::zeroMissing, item.position);
        }
        return true;
    }

    void push(int digit, int place, int smallUnit, std::size_t position) {
        expectInvariant(count_ < items_.size(), "the order checks bound the digits of an amount");
        items_[count_++] = Item{digit, place, smallUnit, position, zeros_, zeroPosition_};
        pendingDigit_ = -1;
        zeros_ = 0;
        danglingZero_ = false;
    }

    void warn(AmountRule rule, std::size_t position) {
        auto& warnings = reading_.warnings;
        const auto same = [rule](const AmountWarning& w) { return w.rule == rule; };
        if (std::none_of(warnings.begin(), warnings.end(), same)) warnings.push_back({rule, position});
    }

    void fail(AmountError error, const Token& token, std::string_view why) { failAt(error, token.position, why); }

    void failAt(AmountError error, std::size_t position, std::string_view why) {
        const Token token = tokenAt(text_, position);
        reading_.failure = AmountFailure{error, position, GbkText(text_.substr(position, token.width)), why};
    }

    std::string_view text_;
    ChineseAmountReading& reading_;  // filled in place: the caller returns it without a move
    Phase phase_ = Phase::prefix;
    std::size_t bodyStart_ = 0;
    Kind previousKind_ = Kind::forbidden;  // the last character but blanks, and its value
    int previousValue_ = 0;
    bool negative_ = false, currency_ = false;
    int pendingDigit_ = -1;  // a nonzero digit waiting for its unit, or -1
    std::size_t pendingPosition_ = 0;
    int zeros_ = 0;                 // 零 since the last digit with its unit
    std::size_t zeroPosition_ = 0;  // the first of them
    bool danglingZero_ = false;     // the last character was 零
    // Items of the integer part in order, then 角 and 分; the order checks
    // keep them to four a group, sixteen in all.
    std::array<Item, 18> items_;  // only the first count_ are set
    std::size_t count_ = 0;
    std::size_t groupStart_ = 0;    // first item not yet under a 万 or 亿
    std::size_t sectionStart_ = 0;  // first item not yet under a 亿
    bool wanInSection_ = false, yiSeen_ = false;
    bool zeroYuan_ = false, zhengWritten_ = false;
    std::size_t yuanPosition_ = 0;
    int fractionStage_ = 0;  // 1 after 角, 2 after 分
};

}  // namespace

ChineseAmountReading parseChineseAmount(std::string_view text) {
    ChineseAmountReading reading;
    Reader(text, reading).read();
    return reading;
}

std::string_view amountErrorName(AmountError error) {
    switch (error) {
        case AmountError::empty:
            return "empty";
        case AmountError::forbiddenChar:
            return "forbidden-char";
        case AmountError::badOrder:
            return "bad-order";
        case AmountError::missingDigit:
            return "missing-digit";
        case AmountError::zhengAfterFen:
            return "zheng-after-fen";
        case AmountError::overflow:
            return "overflow";
        case AmountError::ambiguous:
            return "ambiguous";
        case AmountError::malformed:
            break;
    }
    return "malformed";
}

std::string_view amountRuleName(AmountRule rule) {
    switch (rule) {
        case AmountRule::zhengMissing:
            return "zheng-missing";
        case AmountRule::leadingShi:
            return "leading-shi";
        case AmountRule::zeroWithUnit:
            return "zero-with-unit";
        case AmountRule::zeroMissing:
            return "zero-missing";
        case AmountRule::zeroExtra:
            return "zero-extra";
        case AmountRule::blank:
            break;
    }
    return "blank";
}

namespace {

std::string_view ruleExplanation(AmountRule rule) {
    switch (rule) {
        case AmountRule::zhengMissing:
            return "an amount that ends at 元 closes with 整"_gbk;
        case AmountRule::leadingShi:
            return "ten is written 壹拾, not 拾 alone"_gbk;
        case AmountRule::zeroWithUnit:
            return "零 takes no unit"_gbk;
        case AmountRule::zeroMissing:
            return "zeros between digits are written 零"_gbk;
        case AmountRule::zeroExtra:
            return "零 where no zero stands between digits, or twice"_gbk;
        case AmountRule::blank:
            break;
    }
    return "blanks inside the amount"_gbk;
}

}  // namespace

GbkText describeAmountFailure(const AmountFailure& failure, std::string_view text) {
    return describeFailureAt(failure.why, failure.character, failure.position, text,
                             failure.error == AmountError::empty);
}

GbkText describeAmountWarning(const AmountWarning& warning, std::string_view text) {
    return describeRuleAt(amountRuleName(warning.rule), warning.position, text, ruleExplanation(warning.rule));
}

}  // namespace daxie
