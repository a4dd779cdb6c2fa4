// The npm package as users install it, in both import styles: the daily
// cases, exact rounding, numbers and bigints, every error class, round trips
// through the reader, the check, cheque dates written, read back and checked,
// and the typings under tsc --strict.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { before, describe, test } from "node:test";

import { environment, importStyles, installPackage } from "./installed_package.mjs";

const project = installPackage("package-test");
const styles = await importStyles(project);
const daily = JSON.parse(readFileSync(environment("DAXIE_DAILY_CASES"), "utf8")).cases;

// An error that the function must throw: its class, kind, index and character.
function assertThrows(daxie, call, { overflow = false, kind, index, character }) {
    let thrown;
    try {
        call();
    } catch (error) {
        thrown = error;
    }
    assert.ok(thrown, "no error was thrown");
    assert.ok(thrown instanceof daxie.DaxieError, `not a DaxieError: ${thrown}`);
    assert.ok(thrown instanceof Error);
    assert.equal(thrown instanceof daxie.DaxieOverflowError, overflow, `overflow class: ${thrown.name}`);
    assert.equal(thrown.name, overflow ? "DaxieOverflowError" : "DaxieError");
    assert.equal(thrown.kind, kind);
    if (index !== undefined) assert.equal(thrown.index, index);
    if (character !== undefined) assert.equal(thrown.character, character);
    assert.match(thrown.message, /\S/);
}

function fenText(fen) {
    const magnitude = fen < 0n ? -fen : fen;
    const cents = String(magnitude % 100n).padStart(2, "0");
    return `${fen < 0n ? "-" : ""}${magnitude / 100n}.${cents}`;
}

// A reproducible spread of amounts over every magnitude, in whole 分.
function* sampleFen(count) {
    let state = 0x2545f491n;
    for (let i = 0; i < count; ++i) {
        state = (state * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
        const digits = 1n + (state >> 33n) % 15n;
        const fen = (state >> 11n) % 10n ** digits;
        yield state & 1n ? -fen : fen;
    }
}

test("the package is the version of project()", () => {
    const manifest = createRequire(join(project, "package.json"))("daxie/package.json");
    assert.equal(manifest.version, environment("DAXIE_VERSION"));
});

// A reproducible spread of ISO dates: every third day from 1900 to 2100, and
// the first and last days of years across 1 to 9999.
function* sampleDates() {
    const iso = (time) => new Date(time).toISOString().slice(0, 10);
    const day = 86_400_000;
    for (let time = Date.UTC(1900, 0, 1); time <= Date.UTC(2100, 11, 31); time += 3 * day) yield iso(time);
    for (let year = 1; year <= 9999; year += 97) {
        const first = new Date(0);
        first.setUTCFullYear(year, 0, 1);
        const last = new Date(0);
        last.setUTCFullYear(year, 11, 31);
        yield iso(first.getTime());
        yield iso(last.getTime());
    }
}

test("import and require give the same functions and the same answers", () => {
    const names = ["toChineseAmount", "readChineseAmount", "checkAmount", "toChequeDate", "readChequeDate",
        "checkChequeDate", "halfWidth", "DaxieError", "DaxieOverflowError"];
    for (const [style, daxie] of Object.entries(styles)) {
        for (const name of names) assert.equal(typeof daxie[name], "function", `${style}: ${name}`);
    }
    assert.equal(styles.esm.toChineseAmount("1680.32"), styles.cjs.toChineseAmount("1680.32"));
    assert.deepEqual(styles.esm.checkAmount("1", "壹元整"), styles.cjs.checkAmount("1", "壹元整"));
    assert.deepEqual(styles.esm.checkChequeDate("2026-01-15", "贰零贰陆年壹月壹拾伍日"),
        styles.cjs.checkChequeDate("2026-01-15", "贰零贰陆年壹月壹拾伍日"));
});

for (const [style, daxie] of Object.entries(styles)) {
    describe(`${style}: toChineseAmount`, () => {
        test("the daily cases give the strict column", () => {
            for (const c of daily) {
                if (c.strict === null) {
                    assertThrows(daxie, () => daxie.toChineseAmount(c.input), { kind: "not-an-amount", index: 0 });
                } else if (c.strict === "overflow") {
                    assertThrows(daxie, () => daxie.toChineseAmount(c.input), { overflow: true, kind: "overflow" });
                } else {
                    assert.equal(daxie.toChineseAmount(c.input), c.strict, c.name);
                }
            }
        });

        test("a string is rounded half away from zero from the exact decimal written", () => {
            const cases = [
                ["half a fen up", "1.005", "壹元零壹分"],
                ["half a fen up, negative", "-1.005", "负壹元零壹分"],
                ["a double would fall short here", "10000.005", "壹万元零壹分"],
                ["just below half", "0.00499999999999999999", "零"],
                ["rounds to zero, no 负", "-0.004", "零"],
                ["carries into 元", "0.995", "壹元整"],
                ["exponent", "1.5E+07", "壹仟伍佰万元整"],
                ["negative exponent", "12345e-2", "壹佰贰拾叁元肆角伍分"],
                ["the largest after rounding", "9999999999999.994", "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"],
                ["grouped, with ¥", "¥1,234,567.891", "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"],
                ["full-width ￥ and blanks", " ￥１２．５ ", "壹拾贰元伍角整"],
            ];
            for (const [name, input, expected] of cases) assert.equal(daxie.toChineseAmount(input), expected, name);
            assertThrows(daxie, () => daxie.toChineseAmount("9999999999999.995"), { overflow: true, kind: "overflow" });
        });

        test("a number is read as the window reads its double", () => {
            assert.equal(daxie.toChineseAmount(1234.5), "壹仟贰佰叁拾肆元伍角整");
            assert.equal(daxie.toChineseAmount(0.1 + 0.2), "叁角整");
            assert.equal(daxie.toChineseAmount(-0), "零");
            assert.equal(daxie.toChineseAmount(-12.3), "负壹拾贰元叁角整");
            assert.equal(daxie.toChineseAmount(9999999999999.99), "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分");
            assertThrows(daxie, () => daxie.toChineseAmount(1e13), { overflow: true, kind: "overflow", character: "" });
            assertThrows(daxie, () => daxie.toChineseAmount(-Infinity), { overflow: true, kind: "overflow" });
            assertThrows(daxie, () => daxie.toChineseAmount(NaN), { kind: "not-an-amount", index: 0, character: "" });
        });

        test("a bigint is whole 元", () => {
            assert.equal(daxie.toChineseAmount(0n), "零");
            assert.equal(daxie.toChineseAmount(100010n), "壹拾万零壹拾元整");
            assert.equal(daxie.toChineseAmount(-9999999999999n), "负玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整");
            assertThrows(daxie, () => daxie.toChineseAmount(10000000000000n), { overflow: true, kind: "overflow" });
        });

        test("long texts, which make the module's memory grow", () => {
            assert.equal(daxie.toChineseAmount(" ".repeat(9_000_000) + "12"), "壹拾贰元整");
            assertThrows(daxie, () => daxie.toChineseAmount("9".repeat(9_000_000)), { overflow: true, kind: "overflow" });
            assertThrows(daxie, () => daxie.readChineseAmount("壹".repeat(3_000_000)), { kind: "malformed" });
            assert.equal(daxie.toChineseAmount("0.05"), "伍分");
        });

        test("a text that is no amount throws, never echoes", () => {
            for (const input of ["abc", "", "   ", "1,23", "12元整", "1.2.3", "12\u00003", "€12", "1e", "--1"]) {
                assertThrows(daxie, () => daxie.toChineseAmount(input), { kind: "not-an-amount", index: 0 });
            }
        });

        test("other types are a TypeError", () => {
            for (const value of [undefined, null, {}, [], true, Symbol("x")]) {
                assert.throws(() => daxie.toChineseAmount(value), TypeError);
            }
            assert.throws(() => daxie.readChineseAmount(12), TypeError);
            assert.throws(() => daxie.checkAmount("1", 1), TypeError);
        });
    });

    describe(`${style}: readChineseAmount`, () => {
        test("reads fen, amount and warnings", () => {
            assert.deepEqual(daxie.readChineseAmount("壹仟陆佰捌拾元零叁角贰分"), { fen: 168032n, amount: "1680.32", warnings: [] });
            assert.deepEqual(daxie.readChineseAmount("人民币负壹拾贰元叁角"), { fen: -1230n, amount: "-12.30", warnings: [] });
            assert.deepEqual(daxie.readChineseAmount("零元整"), { fen: 0n, amount: "0.00", warnings: [] });
            assert.deepEqual(daxie.readChineseAmount("叁佰贰拾伍元肆分"), {
                fen: 32504n,
                amount: "325.04",
                warnings: [{ rule: "zero-missing", index: 6, character: "肆" }],
            });
        });

        test("every warning names its rule, where and what", () => {
            const cases = [
                ["壹佰元", "zheng-missing", 2, "元"],
                ["拾伍元整", "leading-shi", 0, "拾"],
                ["壹元零角伍分", "zero-with-unit", 2, "零"],
                ["壹拾万伍佰元整", "zero-missing", 3, "伍"],
                ["陆仟零零柒元壹角肆分", "zero-extra", 2, "零"],
                ["壹佰 元整", "blank", 2, " "],
            ];
            for (const [text, rule, index, character] of cases) {
                const { warnings } = daxie.readChineseAmount(text);
                assert.deepEqual(warnings, [{ rule, index, character }], text);
            }
        });

        test("every error class, with its index and character in the string given", () => {
            const cases = [
                ["empty", " 人民币 ", "empty", 0, " "],
                ["a forbidden character", "壹百元整", "forbidden-char", 1, "百"],
                ["units out of order", "壹拾佰元整", "bad-order", 2, "佰"],
                ["a unit without its digit", "万元整", "missing-digit", 0, "万"],
                ["整 after 分", "壹元伍分整", "zheng-after-fen", 4, "整"],
                ["two readings", "壹仟伍元整", "ambiguous", 2, "伍"],
                ["no units", "壹佰", "malformed", 2, ""],
                ["after a character beyond the BMP", "😀壹百元", "forbidden-char", 0, "😀"],
                ["two code units count two", "壹😀百元", "forbidden-char", 1, "😀"],
                ["a lone surrogate is a character too", "壹\uD800元", "forbidden-char", 1, "\uD800"],
                ["¥ has no place in words", "¥壹元整", "forbidden-char", 0, "¥"],
            ];
            for (const [name, text, kind, index, character] of cases) {
                assertThrows(daxie, () => daxie.readChineseAmount(text), { kind, index, character });
            }
            assertThrows(daxie, () => daxie.readChineseAmount("壹拾万亿元整"), { overflow: true, kind: "overflow" });
        });

        test("what toChineseAmount writes reads back to its amount without a warning", () => {
            for (const fen of sampleFen(3000)) {
                const words = daxie.toChineseAmount(fenText(fen));
                const reading = daxie.readChineseAmount(words);
                assert.deepEqual(reading, { fen, amount: fenText(fen), warnings: [] }, words);
            }
            for (const yuan of [1n, 10n, 100000n, 100000000n, 1000000000000n, -9999999999999n]) {
                assert.equal(daxie.readChineseAmount(daxie.toChineseAmount(yuan)).fen, yuan * 100n);
            }
        });
    });

    describe(`${style}: checkAmount`, () => {
        test("match, mismatch, unreadable and rule broken", () => {
            assert.deepEqual(daxie.checkAmount("1680.32", "壹仟陆佰捌拾元零叁角贰分"), {
                verdict: "match",
                match: true,
                amount: "1680.32",
                expected: "壹仟陆佰捌拾元零叁角贰分",
                reads: { fen: 168032n, amount: "1680.32", warnings: [] },
                warnings: [],
                error: null,
            });
            const mismatch = daxie.checkAmount(1680.32, "壹仟陆佰捌拾元零贰角叁分");
            assert.equal(mismatch.verdict, "mismatch");
            assert.equal(mismatch.reads.amount, "1680.23");
            const unreadable = daxie.checkAmount(100n, "壹百元整");
            assert.equal(unreadable.verdict, "unreadable");
            assert.equal(unreadable.reads, null);
            assert.deepEqual([unreadable.error.kind, unreadable.error.index, unreadable.error.character], ["forbidden-char", 1, "百"]);
            assert.equal(unreadable.expected, "壹佰元整");
            const lenient = daxie.checkAmount("325.04", "叁佰贰拾伍元肆分");
            assert.equal(lenient.verdict, "match");
            assert.deepEqual(lenient.warnings, [{ rule: "zero-missing", index: 6, character: "肆" }]);
            assert.equal(daxie.checkAmount("325.04", "叁佰贰拾伍元肆分", { strict: true }).verdict, "rule broken");
        });

        test("the amount must be exact, an amount and in range", () => {
            assertThrows(daxie, () => daxie.checkAmount("1.005", "壹元零壹分"), { kind: "too-precise", index: 0, character: "1" });
            assertThrows(daxie, () => daxie.checkAmount(0.1 + 0.2, "叁角整"), { kind: "too-precise" });
            assertThrows(daxie, () => daxie.checkAmount("abc", "壹元整"), { kind: "not-an-amount" });
            assertThrows(daxie, () => daxie.checkAmount(10000000000000n, "壹元整"), { overflow: true, kind: "overflow" });
        });
    });

    describe(`${style}: cheque dates`, () => {
        test("toChequeDate writes 零 and 壹 where the rule puts them", () => {
            const cases = [
                ["the rule's first example", "2026-01-15", "贰零贰陆年零壹月壹拾伍日"],
                ["the rule's second example", "2026-10-20", "贰零贰陆年零壹拾月零贰拾日"],
                ["零贰月, a day under ten", "2026-02-05", "贰零贰陆年零贰月零伍日"],
                ["no 零 before 叁月", "2026-03-31", "贰零贰陆年叁月叁拾壹日"],
                ["壹拾壹月, 壹拾壹日", "2026-11-11", "贰零贰陆年壹拾壹月壹拾壹日"],
                ["壹拾贰月, 零叁拾日", "2026-12-30", "贰零贰陆年壹拾贰月零叁拾日"],
                ["a leap day", "2024-02-29", "贰零贰肆年零贰月贰拾玖日"],
                ["zeros in the year", "2000-01-10", "贰零零零年零壹月零壹拾日"],
                ["the first day", "0001-01-01", "壹年零壹月零壹日"],
                ["the last day", "9999-12-31", "玖玖玖玖年壹拾贰月叁拾壹日"],
                ["full-width figures", "２０２６－０３－０５", "贰零贰陆年叁月零伍日"],
                ["blanks around it", " 2026-03-05\t", "贰零贰陆年叁月零伍日"],
            ];
            for (const [name, date, expected] of cases) assert.equal(daxie.toChequeDate(date), expected, name);
        });

        test("a Date is taken by its local calendar date, whatever the time zone", () => {
            const zone = process.env.TZ;
            try {
                // Far ahead of UTC and far behind it: the UTC day differs at one end of the local day.
                for (const tz of ["Pacific/Kiritimati", "Pacific/Pago_Pago", "Asia/Shanghai"]) {
                    process.env.TZ = tz;
                    for (const hour of [0, 12, 23]) {
                        const at = new Date(2026, 0, 15, hour, 30);
                        assert.equal(daxie.toChequeDate(at), "贰零贰陆年零壹月壹拾伍日", `${tz} ${hour}:30`);
                        assert.equal(daxie.checkChequeDate(at, "贰零贰陆年零壹月壹拾伍日").date, "2026-01-15");
                    }
                }
            } finally {
                if (zone === undefined) delete process.env.TZ;
                else process.env.TZ = zone;
            }
            const first = new Date(2000, 0, 1);
            first.setFullYear(1, 0, 1); // new Date(1, ...) would mean 1901
            assert.equal(daxie.toChequeDate(first), "壹年零壹月零壹日");
        });

        test("a date that does not exist, or is no date, throws not-a-date", () => {
            const texts = ["2026-02-29", "1900-02-29", "2026-04-31", "2026-13-01", "2026-00-10", "2026-01-00",
                "0000-01-01", "10000-01-01", "2026-1-15", "2026/01/15", "20260115", "2026-01-15T00:00", "today", "",
                "2026-01-15\u0000"];
            for (const text of texts) {
                assertThrows(daxie, () => daxie.toChequeDate(text), { kind: "not-a-date", index: 0, character: text.slice(0, 1) });
                assertThrows(daxie, () => daxie.checkChequeDate(text, "贰零贰陆年零壹月壹拾伍日"), { kind: "not-a-date" });
            }
            const beyond = new Date(2000, 0, 1);
            beyond.setFullYear(10000);
            const yearZero = new Date(2000, 0, 1);
            yearZero.setFullYear(0);
            for (const date of [new Date(NaN), beyond, yearZero]) {
                assertThrows(daxie, () => daxie.toChequeDate(date), { kind: "not-a-date", index: 0, character: "" });
            }
            for (const value of [20260115, null, undefined, {}, ["2026-01-15"]]) {
                assert.throws(() => daxie.toChequeDate(value), TypeError);
            }
            assert.throws(() => daxie.readChequeDate(20260115), TypeError);
            assert.throws(() => daxie.checkChequeDate("2026-01-15", null), TypeError);
        });

        test("readChequeDate gives the date in ISO and in numbers", () => {
            assert.deepEqual(daxie.readChequeDate("贰零贰陆年零壹月壹拾伍日"),
                { date: "2026-01-15", year: 2026, month: 1, day: 15, warnings: [] });
            assert.deepEqual(daxie.readChequeDate("貳零貳陸年零貮月貳拾參日"),
                { date: "2026-02-23", year: 2026, month: 2, day: 23, warnings: [] });
            assert.deepEqual(daxie.readChequeDate("零零贰陆年零叁月零伍日"),
                { date: "0026-03-05", year: 26, month: 3, day: 5, warnings: [] });
        });

        test("every warning names its rule, where and what", () => {
            const cases = [
                ["贰零贰陆年壹月壹拾伍日", [["month-zero-missing", 5, "壹"]]],
                ["贰零贰陆年叁月伍日", [["day-zero-missing", 7, "伍"]]],
                ["贰零贰陆年叁月拾伍日", [["leading-shi", 7, "拾"]]],
                ["贰零贰陆年叁月零壹拾伍日", [["zero-extra", 7, "零"]]],
                ["贰零贰陆年 零壹月壹拾伍日", [["blank", 5, " "]]],
                ["贰零贰陆年壹月伍日", [["month-zero-missing", 5, "壹"], ["day-zero-missing", 7, "伍"]]],
            ];
            for (const [text, expected] of cases) {
                const { warnings } = daxie.readChequeDate(text);
                assert.deepEqual(warnings, expected.map(([rule, index, character]) => ({ rule, index, character })), text);
            }
        });

        test("every error class, with its index and the character or field in the string given", () => {
            const cases = [
                ["nothing", "", "empty", 0, ""],
                ["blanks only", " 　", "empty", 0, " "],
                ["figures", "2026年1月15日", "forbidden-char", 0, "2"],
                ["lowercase numerals", "贰零贰陆年一月", "forbidden-char", 5, "一"],
                ["〇", "二〇二六年", "forbidden-char", 0, "二"],
                ["beyond the BMP", "贰零贰陆年😀", "forbidden-char", 5, "😀"],
                ["no day", "贰零贰陆年零壹月", "missing-field", 8, ""],
                ["no year", "零壹月壹拾伍日", "missing-field", 2, "月"],
                ["text after 日", "贰零贰陆年零壹月壹拾伍日壹", "bad-order", 12, "壹"],
                ["拾 in the year", "贰零贰拾陆年零壹月壹拾伍日", "bad-numeral", 3, "拾"],
                ["year 零", "零年零壹月壹拾伍日", "year-out-of-range", 0, "零年"],
                ["five digits of year", "壹贰零贰陆年零壹月壹拾伍日", "year-out-of-range", 0, "壹贰零贰陆年"],
                ["零叁拾壹月", "贰零贰陆年零叁拾壹月壹拾伍日", "month-out-of-range", 5, "零叁拾壹月"],
                ["day 32", "贰零贰陆年零壹月叁拾贰日", "day-out-of-range", 8, "叁拾贰日"],
                ["30 February", "贰零贰陆年零贰月叁拾日", "no-such-date", 8, "叁拾日"],
                ["29 February outside a leap year", "贰零贰陆年零贰月贰拾玖日", "no-such-date", 8, "贰拾玖日"],
                ["a field with a blank in it", "贰零贰陆年零贰月叁 拾日", "no-such-date", 8, "叁 拾日"],
            ];
            for (const [name, text, kind, index, character] of cases) {
                assertThrows(daxie, () => daxie.readChequeDate(text), { kind, index, character });
                assert.equal(text.slice(index, index + character.length), character, name);
            }
        });

        test("a spread of dates, written and read back to themselves without a warning", () => {
            let count = 0;
            for (const date of sampleDates()) {
                const words = daxie.toChequeDate(date);
                const [year, month, day] = date.split("-").map(Number);
                assert.deepEqual(daxie.readChequeDate(words), { date, year, month, day, warnings: [] }, words);
                ++count;
            }
            assert.ok(count > 24000);
        });

        test("checkChequeDate: match, mismatch, unreadable and rule broken", () => {
            assert.deepEqual(daxie.checkChequeDate("2026-01-15", "贰零贰陆年零壹月壹拾伍日"), {
                verdict: "match",
                match: true,
                date: "2026-01-15",
                expected: "贰零贰陆年零壹月壹拾伍日",
                reads: { date: "2026-01-15", year: 2026, month: 1, day: 15, warnings: [] },
                warnings: [],
                error: null,
            });
            const mismatch = daxie.checkChequeDate("2026-01-15", "贰零贰陆年零壹月零伍日");
            assert.equal(mismatch.verdict, "mismatch");
            assert.equal(mismatch.match, false);
            assert.equal(mismatch.reads.date, "2026-01-05");
            const unreadable = daxie.checkChequeDate("2026-02-28", "贰零贰陆年零贰月叁拾日");
            assert.equal(unreadable.verdict, "unreadable");
            assert.equal(unreadable.reads, null);
            assert.equal(unreadable.expected, "贰零贰陆年零贰月贰拾捌日");
            assert.deepEqual([unreadable.error.kind, unreadable.error.index, unreadable.error.character],
                ["no-such-date", 8, "叁拾日"]);
            assert.match(unreadable.error.message, /no-such-date/);
            const lenient = daxie.checkChequeDate("2026-01-15", "贰零贰陆年壹月壹拾伍日");
            assert.equal(lenient.verdict, "match");
            assert.deepEqual(lenient.warnings, [{ rule: "month-zero-missing", index: 5, character: "壹" }]);
            const strict = daxie.checkChequeDate(new Date(2026, 0, 15), "贰零贰陆年壹月壹拾伍日", { strict: true });
            assert.equal(strict.verdict, "rule broken");
            assert.equal(strict.match, false);
            assert.equal(daxie.checkChequeDate("2026-01-15", "贰零贰陆年零壹月壹拾伍日", { strict: true }).verdict, "match");
        });
    });

    test(`${style}: halfWidth folds as the window does and counts its digits`, () => {
        assert.deepEqual(daxie.halfWidth("１２３．４５"), { text: "123.45", digits: 5 });
        assert.deepEqual(daxie.halfWidth("12元"), { text: "12元", digits: 2 });
        assert.deepEqual(daxie.halfWidth("abc"), { text: "abc", digits: 0 });
    });
}

describe("typings", () => {
    let tsc;
    before(() => {
        tsc = join(environment("DAXIE_TEST_DEPS"), "typescript", "bin", "tsc");
    });
    const use = `
        const words: string = toChineseAmount("1234.5") + toChineseAmount(12) + toChineseAmount(12n);
        const reading: Reading = readChineseAmount(words);
        const fen: bigint = reading.fen;
        const check: CheckResult = checkAmount("1", "壹元整", { strict: true });
        const verdict: "match" | "mismatch" | "unreadable" | "rule broken" = check.verdict;
        const rule: string | undefined = check.warnings[0]?.rule;
        const folded: { text: string; digits: number } = halfWidth("１２");
        const dateWords: string = toChequeDate("2026-01-15") + toChequeDate(new Date());
        const dateReading: DateReading = readChequeDate(dateWords);
        const month: number = dateReading.month;
        const dateCheck: DateCheckResult = checkChequeDate(new Date(), dateWords, { strict: true });
        const dateRule: DateRule | undefined = dateCheck.warnings[0]?.rule;
        const dateKind: string | undefined = dateCheck.error?.kind;
        void month; void dateRule; void dateKind;
        try { toChineseAmount("abc"); } catch (error) {
            if (error instanceof DaxieOverflowError) { const k: "overflow" = error.kind; void k; }
            if (error instanceof DaxieError) { const at: number = error.index; const c: string = error.character; void at; void c; }
        }
        void fen; void verdict; void rule; void folded;
    `;
    const names = "toChineseAmount, readChineseAmount, checkAmount, toChequeDate, readChequeDate, checkChequeDate, " +
        "halfWidth, DaxieError, DaxieOverflowError";
    const types = ["Reading", "CheckResult", "DateReading", "DateCheckResult", "DateRule"];
    const files = {
        "typed.mts": `import { ${names}, ${types.map((t) => `type ${t}`).join(", ")} } from "daxie";\n${use}\n`,
        "typed.cts": `import daxie = require("daxie");\nconst { ${names} } = daxie;\n` +
            types.map((t) => `type ${t} = daxie.${t};\n`).join("") + `${use}\n`,
        "wrong.mts": `import { toChineseAmount, toChequeDate } from "daxie";\ntoChineseAmount({});\ntoChequeDate(20260115);\n`,
    };

    function compile(file) {
        const project = installPackage(`typings-${file}`);
        writeFileSync(join(project, file), files[file]);
        const args = ["--strict", "--noEmit", "--module", "node16", "--moduleResolution", "node16", "--target", "es2022",
            join(project, file)];
        return execFileSync(process.execPath, [tsc, ...args], { cwd: project, encoding: "utf8", stdio: "pipe" });
    }

    test("the ES module's declarations compile under tsc --strict", () => compile("typed.mts"));
    test("the CommonJS module's declarations compile under tsc --strict", () => compile("typed.cts"));
    test("a wrong argument type is a compile error", () => {
        assert.throws(() => compile("wrong.mts"), (error) => error.stdout.match(/TS2345/g)?.length === 2);
    });
});
