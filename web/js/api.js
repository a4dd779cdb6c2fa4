// The JavaScript face of daxie, in the conventions of the language: strings,
// numbers and bigints in; strings, bigints and plain objects out; an Error
// subclass for every input that has no answer. One source for the ES module,
// the CommonJS module and the page, which each wrap it (web/assemble.mjs):
// makeDaxie takes the instantiated WebAssembly module of web/binding.cpp.
//
// Every decision (the grammar, the rounding, the check's verdict, ¥, which
// dates exist and how they are written) is the core's; this layer only maps types, string positions and errors.

// eslint-disable-next-line no-unused-vars
function makeDaxie(core) {
    "use strict";

    const kindsOfOverflow = new Set(["overflow"]);

    // Why an input has no answer: kind is the class ("not-an-amount",
    // "forbidden-char"...), index the position in the string given (UTF-16
    // code units, as JavaScript counts), character the character there
    // ("" at the end of the text).
    class DaxieError extends Error {
        constructor(kind, message, index, character) {
            super(message);
            this.name = "DaxieError";
            this.kind = kind;
            this.index = index;
            this.character = character;
        }
    }

    // An amount beyond 9999999999999.99 元, the largest that uppercase
    // numerals write.
    class DaxieOverflowError extends DaxieError {
        constructor(message, index, character) {
            super("overflow", message, index, character);
            this.name = "DaxieOverflowError";
        }
    }

    // The string index of the n-th character of the text, as the module
    // counts them: a surrogate pair is one character.
    function stringIndex(text, characterIndex) {
        let index = 0;
        for (let n = 0; n < characterIndex && index < text.length; ++n) {
            const code = text.codePointAt(index);
            index += code > 0xffff ? 2 : 1;
        }
        return index;
    }

    function characterAt(text, index) {
        if (index >= text.length) return "";
        return String.fromCodePoint(text.codePointAt(index));
    }

    function describe(value) {
        const shown = typeof value === "string" ? JSON.stringify(value) : String(value);
        return shown.length > 60 ? shown.slice(0, 57) + "..." : shown;
    }

    const amountMessages = {
        "not-an-amount": "not an amount of money",
        "too-precise": "more than two decimals, where the amount must be exact",
        overflow: "beyond 9999999999999.99, the largest amount uppercase numerals write",
    };

    function internalError(answer) {
        return new Error("daxie: internal error" + (answer.why ? ": " + answer.why : ""));
    }

    // The error of an amount in figures, which the money grammar reads as a
    // whole: it points at the start of the input.
    function amountError(answer, input) {
        if (answer.error === "internal") return internalError(answer);
        const text = typeof input === "string" ? input : "";
        const message = `${amountMessages[answer.error] || answer.error}: ${describe(input)}`;
        const character = characterAt(text, 0);
        return kindsOfOverflow.has(answer.error)
            ? new DaxieOverflowError(message, 0, character)
            : new DaxieError(answer.error, message, 0, character);
    }

    // The error of an uppercase text, at the place the reader names: one
    // character, or as many as the answer's length (a date's year, month or
    // day that does not exist).
    function readingError(answer, text) {
        if (answer.error === "internal") return internalError(answer);
        const index = stringIndex(text, answer.index);
        const character =
            answer.length === undefined || answer.length === 1
                ? characterAt(text, index)
                : text.slice(index, stringIndex(text, answer.index + answer.length));
        const where = character ? `${JSON.stringify(character)} at index ${index}` : "the end of the text";
        const message = `${answer.error}: ${answer.why} (${where})`;
        return kindsOfOverflow.has(answer.error)
            ? new DaxieOverflowError(message, index, character)
            : new DaxieError(answer.error, message, index, character);
    }

    function readingOf(answer, text) {
        return {
            fen: BigInt(answer.fen),
            amount: answer.amount,
            warnings: answer.warnings.map((warning) => {
                const index = stringIndex(text, warning.index);
                return { rule: warning.rule, index, character: characterAt(text, index) };
            }),
        };
    }

    function requireString(value, what) {
        if (typeof value !== "string") throw new TypeError(`daxie: ${what} must be a string, not ${typeof value}`);
    }

    // The figures of an amount as the money grammar reads them: a string as
    // it is, a bigint as its whole 元, a number as the shortest decimal that
    // JavaScript writes for it.
    function figuresOf(amount, what) {
        if (typeof amount === "string") return amount;
        if (typeof amount === "bigint") return amount.toString();
        if (typeof amount === "number") return String(amount);
        throw new TypeError(`daxie: ${what} must be a string, a number or a bigint, not ${typeof amount}`);
    }

    // Strings go to the conversion through the module's exchange area rather
    // than embind (web/answers.h): their UTF-16 units in, the answer out.
    let area = 0; // in units of 16 bits
    let capacity = 0;
    function convertString(text) {
        if (text.length > capacity) {
            area = core._daxie_exchange_area(text.length);
            if (area === 0) throw internalError({ why: "out of memory" });
            capacity = text.length;
        }
        let units = core.HEAPU16; // after the area grew: memory may have grown too
        for (let i = 0; i < text.length; ++i) units[area + i] = text.charCodeAt(i);
        const length = core._daxie_convert_exchanged(text.length);
        if (length < 0) throw internalError({});
        units = core.HEAPU16;
        return String.fromCharCode.apply(null, units.subarray(area, area + length));
    }

    // The amount in Chinese uppercase financial numerals. A string is read by
    // the strict money grammar and rounded half away from zero to whole 分; a
    // number as the window reads a double; a bigint as whole 元.
    function toChineseAmount(amount) {
        const answer =
            typeof amount === "number" ? core.convertNumber(amount) : convertString(figuresOf(amount, "the amount"));
        // "!" and the error's name, which no uppercase text starts with.
        if (answer.charCodeAt(0) === 33) throw amountError({ error: answer.slice(1) }, amount);
        return answer;
    }

    // What a text of uppercase numerals reads: {fen, amount, warnings}.
    function readChineseAmount(text) {
        requireString(text, "the text");
        const answer = core.readText(text);
        if (answer.error) throw readingError(answer, text);
        return readingOf(answer, text);
    }

    // Whether the text writes exactly the amount (at most two decimals).
    function checkAmount(amount, text, options) {
        requireString(text, "the text");
        const strict = Boolean(options && options.strict);
        const figures = figuresOf(amount, "the amount");
        const answer = core.checkText(figures, text, strict);
        if (answer.error) throw amountError(answer, amount);
        return checkResultOf(answer, text, { amount: answer.amount }, readingOf);
    }

    // The check's answer for amounts and dates alike: the verdict, what was
    // checked (checked), how it is written, what the text reads or why not.
    function checkResultOf(answer, text, checked, readingOfText) {
        const reading = answer.reading;
        let error = null;
        if (reading.error) {
            const failure = readingError(reading, text);
            if (!(failure instanceof DaxieError)) throw failure;
            error = { kind: failure.kind, index: failure.index, character: failure.character, message: failure.message };
        }
        const reads = reading.error ? null : readingOfText(reading, text);
        return {
            verdict: answer.verdict,
            match: answer.verdict === "match",
            ...checked,
            expected: answer.expected,
            reads,
            warnings: reads ? reads.warnings : [],
            error,
        };
    }

    // The figures of a date as the core's ISO reader takes them: a string as
    // it is, a Date by its local calendar date (what a date picker and
    // new Date() mean by the day).
    function isoDateOf(date) {
        if (typeof date === "string") return date;
        if (Object.prototype.toString.call(date) === "[object Date]") {
            const year = date.getFullYear();
            if (Number.isNaN(year)) return "Invalid Date";
            const twoDigits = (value) => String(value).padStart(2, "0");
            // A year outside 0 to 9999 keeps its sign and digits, which the core refuses.
            const yearText = year >= 0 && year <= 9999 ? String(year).padStart(4, "0") : String(year);
            return `${yearText}-${twoDigits(date.getMonth() + 1)}-${twoDigits(date.getDate())}`;
        }
        throw new TypeError(`daxie: the date must be a string or a Date, not ${typeof date}`);
    }

    // A date in figures that the core refuses: read as a whole, as amounts in
    // figures are.
    function dateError(answer, date, iso) {
        if (answer.error === "internal") return internalError(answer);
        const shown = describe(typeof date === "string" ? date : iso);
        const message = `not a date: a day that exists in the years 1 to 9999, written YYYY-MM-DD: ${shown}`;
        return new DaxieError(answer.error, message, 0, characterAt(typeof date === "string" ? date : "", 0));
    }

    function dateReadingOf(answer, text) {
        return {
            date: answer.date,
            year: answer.year,
            month: answer.month,
            day: answer.day,
            warnings: answer.warnings.map((warning) => {
                const index = stringIndex(text, warning.index);
                return { rule: warning.rule, index, character: characterAt(text, index) };
            }),
        };
    }

    // The date of issue in uppercase: toChequeDate("2026-01-15") is
    // "贰零贰陆年零壹月壹拾伍日".
    function toChequeDate(date) {
        const iso = isoDateOf(date);
        const answer = core.writeDate(iso);
        if (answer.error) throw dateError(answer, date, iso);
        return answer.words;
    }

    // What an uppercase date reads: {date, year, month, day, warnings}.
    function readChequeDate(text) {
        requireString(text, "the text");
        const answer = core.readDate(text);
        if (answer.error) throw readingError(answer, text);
        return dateReadingOf(answer, text);
    }

    // Whether the text writes the date, as checkAmount answers for amounts.
    function checkChequeDate(date, text, options) {
        requireString(text, "the text");
        const strict = Boolean(options && options.strict);
        const iso = isoDateOf(date);
        const answer = core.checkDateText(iso, text, strict);
        if (answer.error) throw dateError(answer, date, iso);
        return checkResultOf(answer, text, { date: answer.date }, dateReadingOf);
    }

    // The text folded to half width as the window shows it (full-width digits,
    // letters and signs become ASCII), and the digits the window counts in it.
    function halfWidth(text) {
        requireString(text, "the text");
        const answer = core.halfWidth(text);
        if (answer.error) throw internalError(answer);
        return { text: answer.text, digits: answer.digits };
    }

    return {
        toChineseAmount,
        readChineseAmount,
        checkAmount,
        toChequeDate,
        readChequeDate,
        checkChequeDate,
        halfWidth,
        DaxieError,
        DaxieOverflowError,
    };
}
