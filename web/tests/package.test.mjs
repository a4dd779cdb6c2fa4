// The npm package as users install it, in both import styles: the daily
// cases, exact rounding, numbers and bigints, every error class, round trips
// through the reader, the check, and the typings under tsc --strict.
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

test("import and require give the same functions and the same answers", () => {
    const names = ["toChineseAmount", "readChineseAmount", "checkAmount", "halfWidth", "DaxieError", "DaxieOverflowError"];
    for (const [style, daxie] of Object.entries(styles)) {
        for (const name of names) assert.equal(typeof daxie[name], "function", `${style}: ${name}`);
    }
    assert.equal(styles.esm.toChineseAmount("1680.32"), styles.cjs.toChineseAmount("1680.32"));
    assert.deepEqual(styles.esm.checkAmount("1", "壹元整"), styles.cjs.checkAmount("1", "壹元整"));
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
        try { toChineseAmount("abc"); } catch (error) {
            if (error instanceof DaxieOverflowError) { const k: "overflow" = error.kind; void k; }
            if (error instanceof DaxieError) { const at: number = error.index; const c: string = error.character; void at; void c; }
        }
        void fen; void verdict; void rule; void folded;
    `;
    const names = "toChineseAmount, readChineseAmount, checkAmount, halfWidth, DaxieError, DaxieOverflowError";
    const files = {
        "typed.mts": `import { ${names}, type Reading, type CheckResult } from "daxie";\n${use}\n`,
        "typed.cts": `import daxie = require("daxie");\nconst { ${names} } = daxie;\ntype Reading = daxie.Reading;\ntype CheckResult = daxie.CheckResult;\n${use}\n`,
        "wrong.mts": `import { toChineseAmount } from "daxie";\ntoChineseAmount({});\n`,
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
        assert.throws(() => compile("wrong.mts"), (error) => /TS2345/.test(error.stdout));
    });
});
