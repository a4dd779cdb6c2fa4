// Types of the npm package daxie: the same declarations serve import
// (index.d.mts) and require (index.d.cts).

/** Why an amount in figures has no answer. */
export type AmountErrorKind = "not-an-amount" | "too-precise" | "overflow";

/** Why a text of uppercase numerals has no reading. */
export type ReadingErrorKind =
    | "empty"
    | "forbidden-char"
    | "bad-order"
    | "missing-digit"
    | "zheng-after-fen"
    | "overflow"
    | "ambiguous"
    | "malformed";

/** Why a date in figures has no uppercase form: not YYYY-MM-DD, or no such day in the years 1 to 9999. */
export type DateErrorKind = "not-a-date";

/** Why an uppercase date has no reading. */
export type DateReadingErrorKind =
    | "empty"
    | "forbidden-char"
    | "missing-field"
    | "bad-order"
    | "bad-numeral"
    | "year-out-of-range"
    | "month-out-of-range"
    | "day-out-of-range"
    | "no-such-date";

export type DaxieErrorKind = AmountErrorKind | ReadingErrorKind | DateErrorKind | DateReadingErrorKind;

/** A writing rule that a text breaks while it still has exactly one reading. */
export type AmountRule = "zheng-missing" | "leading-shi" | "zero-with-unit" | "zero-missing" | "zero-extra" | "blank";

/** A point of the rule for dates of issue that a text breaks while it still reads as one date. */
export type DateRule = "month-zero-missing" | "day-zero-missing" | "leading-shi" | "zero-extra" | "blank";

/**
 * A date of issue: an ISO 8601 string "2026-01-15" (full-width digits and blanks around it are
 * read too), or a Date, taken by its local calendar date (getFullYear, getMonth, getDate).
 */
export type DateInput = string | Date;

/** An amount given as figures: a string of the money grammar, a number, or a bigint of whole 元. */
export type Amount = string | number | bigint;

/** The error every function throws for an input that has no answer. */
export declare class DaxieError extends Error {
    /** The class of the error: "not-an-amount", "forbidden-char"... */
    readonly kind: DaxieErrorKind;
    /**
     * Where the fault is, as an index into the string given (UTF-16 code units, as
     * String.prototype indexes); 0 for an amount in figures, which is read as a whole.
     */
    readonly index: number;
    /**
     * The character at index, "" at the end of the text or for a number, bigint or Date; for a
     * date's year, month or day that does not exist, that whole field with its 年, 月 or 日 ("叁拾日").
     */
    readonly character: string;
}

/** An amount beyond 9999999999999.99 元, the largest that uppercase numerals write. */
export declare class DaxieOverflowError extends DaxieError {
    readonly kind: "overflow";
}

export interface Warning {
    rule: AmountRule;
    /** Where the text first breaks the rule, as an index into the string given. */
    index: number;
    character: string;
}

export interface Reading {
    /** The amount in whole 分 (hundredths of a 元), negative for 负. */
    fen: bigint;
    /** The amount in figures with two decimals: "1680.32", "-0.05", "0.00". */
    amount: string;
    /** Each rule the text breaks, once, in the order first met. */
    warnings: Warning[];
}

export type CheckVerdict = "match" | "mismatch" | "unreadable" | "rule broken";

export interface CheckResult {
    verdict: CheckVerdict;
    /** verdict === "match". */
    match: boolean;
    /** The amount checked, with two decimals. */
    amount: string;
    /** How the amount is written in uppercase numerals. */
    expected: string;
    /** What the text reads, or null when it has no reading. */
    reads: Reading | null;
    /** The warnings of the reading ([] when there is none). */
    warnings: Warning[];
    /** Why the text has no reading (verdict "unreadable"), or null. */
    error: {
        kind: ReadingErrorKind;
        index: number;
        character: string;
        message: string;
    } | null;
}

export interface DateWarning {
    rule: DateRule;
    /** Where the text first breaks the rule, as an index into the string given. */
    index: number;
    character: string;
}

export interface DateReading {
    /** The date in ISO 8601: "2026-01-15", the year with four digits ("0026-03-05"). */
    date: string;
    year: number;
    /** 1 to 12. */
    month: number;
    /** 1 to 31. */
    day: number;
    /** Each rule the text breaks, once, in the order of the text. */
    warnings: DateWarning[];
}

export interface DateCheckResult {
    verdict: CheckVerdict;
    /** verdict === "match". */
    match: boolean;
    /** The date checked, in ISO 8601. */
    date: string;
    /** How the date is written in uppercase. */
    expected: string;
    /** What the text reads, or null when it has no reading. */
    reads: DateReading | null;
    /** The warnings of the reading ([] when there is none). */
    warnings: DateWarning[];
    /** Why the text has no reading (verdict "unreadable"), or null. */
    error: {
        kind: DateReadingErrorKind;
        index: number;
        character: string;
        message: string;
    } | null;
}

export interface CheckOptions {
    /** A text that breaks a writing rule fails the check ("rule broken"). Default false. */
    strict?: boolean;
}

/**
 * The amount in Chinese uppercase financial numerals: toChineseAmount("1234.5") is
 * "壹仟贰佰叁拾肆元伍角整".
 *
 * A string is read by the strict money grammar (blanks around it, a sign, ¥ or ￥, digits
 * grouped by commas in threes, decimals, an exponent, a trailing 元, full-width forms) and
 * rounded half away from zero to whole 分 from the exact decimal written. A number is read
 * as the desktop window reads its double; a bigint is whole 元.
 *
 * @throws {DaxieError} "not-an-amount" for a string outside the grammar or NaN.
 * @throws {DaxieOverflowError} beyond 9999999999999.99.
 * @throws {TypeError} for any other type.
 */
export declare function toChineseAmount(amount: Amount): string;

/**
 * The amount that a text of uppercase numerals writes: readChineseAmount("壹仟陆佰捌拾元零叁角贰分")
 * is {fen: 168032n, amount: "1680.32", warnings: []}.
 *
 * @throws {DaxieError} when the text has no reading, with its kind, index and character.
 * @throws {DaxieOverflowError} beyond 9999999999999.99.
 */
export declare function readChineseAmount(text: string): Reading;

/**
 * Whether the text writes exactly the amount, which must have at most two decimals (a number
 * is taken as the shortest decimal JavaScript writes for it).
 *
 * @throws {DaxieError} "not-an-amount" or "too-precise" for the amount.
 * @throws {DaxieOverflowError} for an amount beyond 9999999999999.99.
 */
export declare function checkAmount(amount: Amount, text: string, options?: CheckOptions): CheckResult;

/**
 * The date of issue of a cheque in uppercase, as the bank takes it: toChequeDate("2026-01-15") is
 * "贰零贰陆年零壹月壹拾伍日". 零 goes before a month of 壹, 贰 or 壹拾 and before a day of 壹 to 玖,
 * 壹拾, 贰拾 or 叁拾; 壹 before a day of 拾壹 to 拾玖.
 *
 * @throws {DaxieError} "not-a-date" for a string other than YYYY-MM-DD, a day that does not exist
 * (2026-02-29), a year outside 1 to 9999 or an invalid Date.
 * @throws {TypeError} for any other type.
 */
export declare function toChequeDate(date: DateInput): string;

/**
 * The date that an uppercase text writes: readChequeDate("贰零贰陆年零壹月壹拾伍日") is
 * {date: "2026-01-15", year: 2026, month: 1, day: 15, warnings: []}. Traditional digit forms
 * (貳, 參, 陸) are read; a form the rule advises against gives its date with a warning.
 *
 * @throws {DaxieError} when the text has no reading, with its kind, index and character.
 */
export declare function readChequeDate(text: string): DateReading;

/**
 * Whether the text writes the date, as checkAmount answers for amounts.
 *
 * @throws {DaxieError} "not-a-date" for the date.
 */
export declare function checkChequeDate(date: DateInput, text: string, options?: CheckOptions): DateCheckResult;

/**
 * The text as the desktop window shows it folded to half width (full-width digits, letters
 * and signs as ASCII), and the number of digits the window counts in it.
 */
export declare function halfWidth(text: string): { text: string; digits: number };
