// The page in Debian's Chromium, headless, as a person uses it: opened from
// disk and from a server on 127.0.0.1, typed into and pasted into, copied
// from, its date picked, read by a screen reader's names, walked with Tab,
// scanned with axe-core in light and dark, at 360 and 1280 pixels. Nothing
// may leave it.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";

import { environment, installPackage, testDependency } from "./installed_package.mjs";

const puppeteer = testDependency("puppeteer-core");
const axeSource = readFileSync(join(environment("DAXIE_TEST_DEPS"), "axe-core", "axe.min.js"), "utf8");
const pagePath = environment("DAXIE_PAGE");
const pageBytes = readFileSync(pagePath);
const daily = JSON.parse(readFileSync(environment("DAXIE_DAILY_CASES"), "utf8")).cases;
const installed = join(installPackage("page-test"), "node_modules", "daxie");
// The package's own answers, to hold the page's date against where the date
// is today's or one the browser picked.
const daxie = await import(pathToFileURL(join(installed, "index.mjs")).href);

let browser;
let server;
const origins = {};

before(async () => {
    server = createServer((request, response) => {
        const packageFile = /^\/package\/(index\.(?:mjs|cjs))$/.exec(request.url);
        if (request.url === "/daxie.html") {
            response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
            response.end(pageBytes);
        } else if (request.url === "/blank.html") {
            response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
            response.end("<!doctype html><html lang=en><title>blank</title></html>");
        } else if (packageFile) {
            response.writeHead(200, { "content-type": "text/javascript; charset=utf-8" });
            response.end(readFileSync(join(installed, packageFile[1])));
        } else {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    origins["file://"] = pathToFileURL(pagePath).href;
    origins["http://127.0.0.1"] = `http://127.0.0.1:${server.address().port}/daxie.html`;
    browser = await puppeteer.launch({
        executablePath: process.env.DAXIE_CHROMIUM || "/usr/bin/chromium",
        headless: true,
        args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
    });
});

after(async () => {
    await browser?.close();
    server?.close();
});

// The calendar date in a time zone (the local one unless given), as a date
// field holds it.
function isoDateIn(time, timeZone) {
    const parts = new Intl.DateTimeFormat("en-US", { timeZone, year: "numeric", month: "2-digit", day: "2-digit" })
        .formatToParts(time);
    const part = (type) => parts.find((p) => p.type === type).value;
    return `${part("year").padStart(4, "0")}-${part("month")}-${part("day")}`;
}

// A fresh tab on the page, with every request it makes recorded, and the
// dates that were today while it loaded.
async function openPage(url, { width = 1280, scheme = "light", timeZone } = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    if (timeZone) await page.emulateTimezone(timeZone);
    const todays = [isoDateIn(Date.now(), timeZone)];
    const requests = [];
    page.on("request", (request) => requests.push(request.url()));
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
    await page.setViewport({ width, height: 900 });
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    await page.goto(url, { waitUntil: "load" });
    await page.waitForSelector("html[data-ready=true]", { timeout: 20000 });
    todays.push(isoDateIn(Date.now(), timeZone));
    return { page, context, requests, errors, todays };
}

const text = (page, selector) => page.$eval(selector, (element) => element.textContent);

async function replaceText(page, selector, value) {
    await page.focus(selector);
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyA");
    await page.keyboard.up("Control");
    await page.keyboard.press("Backspace");
    if (value) await page.keyboard.type(value);
}

// Picks a date as a date field's own value ("" for none).
async function setDate(page, value) {
    await page.$eval("#date", (input, date) => {
        input.value = date;
        input.dispatchEvent(new Event("input", { bubbles: true }));
    }, value);
}

// The element that a screen reader finds by role and accessible name.
async function byName(page, role, name) {
    const found = await page.$(`::-p-aria([name="${name}"][role="${role}"])`);
    assert.ok(found, `no ${role} named ${name}`);
    return found.evaluate((element) => element.id);
}

for (const origin of ["file://", "http://127.0.0.1"]) {
    describe(`the page from ${origin}`, () => {
        let session;
        before(async () => {
            session = await openPage(origins[origin]);
        });
        after(async () => {
            await session.context.close();
        });

        test("typing gives the uppercase, the half-width form and the digit count", async () => {
            const { page } = session;
            await replaceText(page, "#amount", "１２３４．５");
            assert.equal(await text(page, "#result"), "壹仟贰佰叁拾肆元伍角整");
            assert.equal(await text(page, "#folded"), "1234.5");
            assert.equal(await text(page, "#digits"), "5");
        });

        test("the daily cases give the strict column, or say why not", async () => {
            const { page } = session;
            for (const c of daily) {
                await replaceText(page, "#amount", c.input);
                const shown = await text(page, "#result");
                const isError = await page.$eval("#result", (element) => element.classList.contains("error"));
                if (c.strict === null) {
                    assert.ok(isError && shown.startsWith("不是金额"), `${c.name}: ${shown}`);
                } else if (c.strict === "overflow") {
                    assert.ok(isError && shown.startsWith("溢出：超出范围"), `${c.name}: ${shown}`);
                } else {
                    assert.equal(shown, c.strict, c.name);
                    assert.equal(await text(page, "#folded"), c.folded, c.name);
                    assert.equal(`位数:${await text(page, "#digits")}个`, c.digits, c.name);
                }
            }
        });

        test("history: Enter records, newest first, once each; clear empties it", async () => {
            const { page } = session;
            for (const amount of ["1", "2", "2"]) {
                await replaceText(page, "#amount", amount);
                await page.keyboard.press("Enter");
            }
            const entries = () => page.$$eval("#history li", (items) => items.map((item) => item.textContent));
            assert.deepEqual(await entries(), ["2贰元整", "1壹元整"]);
            assert.equal(await page.$eval("#clear-history", (button) => button.disabled), false);
            await page.click("#clear-history");
            assert.deepEqual(await entries(), []);
            assert.equal(await page.$eval("#clear-history", (button) => button.disabled), true);
        });

        test("the check: a match, a mismatch, a rule broken and errors of both fields", async () => {
            const { page } = session;
            const cases = [
                ["match", "1680.32", "壹仟陆佰捌拾元零叁角贰分", "good", /^一致：大写读作 1680\.32/],
                ["mismatch", "1680.32", "壹仟陆佰捌拾元零贰角叁分", "bad", /^不一致：大写读作 1680\.23，小写是 1680\.32。/],
                ["rule broken", "325.04", "叁佰贰拾伍元肆分", "warn", /^金额一致，但书写不规范.*数字中间的 0 要写“零”/],
                ["unreadable", "1005", "壹仟伍元整", "bad", /^大写无法读出：第 3 个字“伍”处：有两种读法/],
                ["amount with three decimals", "1.005", "壹元零壹分", "bad", /^小写金额有误：.*小数超过两位/],
            ];
            for (const [name, figures, words, tone, expected] of cases) {
                await replaceText(page, "#check-amount", figures);
                await replaceText(page, "#check-text", words);
                assert.match(await text(page, "#check-result"), expected, name);
                assert.equal(await page.$eval("#check-result", (box) => box.className), `verdict ${tone}`, name);
            }
            assert.match(await text(page, "#check-result"), /应写作：壹元零壹分|小写金额有误/);
        });

        test("reading uppercase back, with warnings and errors in Chinese", async () => {
            const { page } = session;
            await replaceText(page, "#read-text", "壹拾万柒仟元零伍角叁分");
            assert.equal(await text(page, "#read-result"), "¥107000.53");
            await replaceText(page, "#read-text", "壹佰元");
            assert.match(await text(page, "#read-result"), /^¥100\.00（书写不规范）.*要写“整”/);
            await replaceText(page, "#read-text", "壹百元整");
            assert.match(await text(page, "#read-result"), /^第 2 个字“百”处：用了不能用的字/);
        });

        test("every error class and every warning is explained in Chinese", async () => {
            const { page } = session;
            const cases = [
                ["empty", " 人民币 ", /^没有金额/],
                ["forbidden-char", "壹百元整", /^第 2 个字“百”处：用了不能用的字/],
                ["bad-order", "壹拾佰元整", /^第 3 个字“佰”处：单位顺序不对或重复/],
                ["missing-digit", "万元整", /^第 1 个字“万”处：单位前缺少数字/],
                ["zheng-after-fen", "壹元伍分整", /^第 5 个字“整”处：“分”后不能写“整”/],
                ["overflow", "壹拾万亿元整", /超出范围/],
                ["ambiguous", "壹仟伍元整", /^第 3 个字“伍”处：有两种读法/],
                ["malformed", "壹佰", /^不是完整的大写金额/],
                ["zheng-missing", "壹佰元", /书写不规范.*要写“整”/],
                ["leading-shi", "拾伍元整", /书写不规范.*要写“壹拾”/],
                ["zero-with-unit", "壹元零角伍分", /书写不规范.*“零”后不带单位/],
                ["zero-missing", "壹拾万伍佰元整", /书写不规范.*0 要写“零”/],
                ["zero-extra", "陆仟零零柒元壹角肆分", /书写不规范.*多写了“零”/],
                ["blank", "壹佰 元整", /书写不规范.*不应有空格/],
            ];
            for (const [name, words, expected] of cases) {
                await replaceText(page, "#read-text", words);
                assert.match(await text(page, "#read-result"), expected, name);
            }
        });

        test("the date of issue: today's by default, its uppercase as the date changes", async () => {
            const { page } = session;
            const today = await page.$eval("#date", (input) => input.value);
            assert.ok(session.todays.includes(today), `${today} is not today (${session.todays})`);
            assert.equal(await text(page, "#date-words"), daxie.toChequeDate(today));
            await setDate(page, "2026-10-20");
            assert.equal(await text(page, "#date-words"), "贰零贰陆年零壹拾月零贰拾日");
            // A step of the picker's first part by the keyboard, whichever part the locale puts first.
            await page.focus("#date");
            await page.keyboard.press("ArrowUp");
            const stepped = await page.$eval("#date", (input) => input.value);
            assert.match(stepped, /^\d{4}-\d{2}-\d{2}$/);
            assert.notEqual(stepped, "2026-10-20");
            assert.equal(await text(page, "#date-words"), daxie.toChequeDate(stepped));
            // A part cleared: no date until it is whole again.
            await page.keyboard.press("Backspace");
            assert.equal(await page.$eval("#date", (input) => input.value), "");
            assert.match(await text(page, "#date-words"), /^出票日期不完整/);
            await setDate(page, "10000-01-01");
            assert.match(await text(page, "#date-words"), /^不是可用的日期：出票日期要在公元 1 年至 9999 年之间/);
        });

        test("the date check: a match, a mismatch, a warning and errors", async () => {
            const { page } = session;
            await setDate(page, "2026-01-15");
            const cases = [
                ["match", "贰零贰陆年零壹月壹拾伍日", "good", /^一致：大写读作 2026-01-15。$/],
                ["mismatch", "贰零贰陆年零壹月零伍日", "bad",
                    /^不一致：大写读作 2026-01-05，出票日期是 2026-01-15。2026-01-15 应写作：贰零贰陆年零壹月壹拾伍日$/],
                ["a warning", "贰零贰陆年壹月壹拾伍日", "warn",
                    /^日期一致，但书写不规范：2026-01-15 应写作：贰零贰陆年零壹月壹拾伍日第 6 个字“壹”处：壹月、贰月、壹拾月前要加“零”/],
                ["a date that does not exist", "贰零贰陆年零贰月叁拾日", "bad",
                    /^大写无法读出：第 9 个字起“叁拾日”：这个月没有这一天.*应写作：贰零贰陆年零壹月壹拾伍日$/],
                ["figures", "2026年1月15日", "bad", /^大写无法读出：第 1 个字“2”处：用了不能用的字/],
            ];
            for (const [name, words, tone, expected] of cases) {
                await replaceText(page, "#date-text", words);
                assert.match(await text(page, "#date-check-result"), expected, name);
                assert.equal(await page.$eval("#date-check-result", (box) => box.className), `verdict ${tone}`, name);
            }
            await setDate(page, "2026-01-05");
            assert.match(await text(page, "#date-check-result"), /^大写无法读出/, "the check follows the date");
            await setDate(page, "");
            assert.equal(await text(page, "#date-check-result"), "请先填写完整的出票日期。");
            await setDate(page, "10000-01-01");
            assert.match(await text(page, "#date-check-result"), /^出票日期有误：不是可用的日期/);
            await replaceText(page, "#date-text", "");
            assert.equal(await text(page, "#date-check-result"), "");
        });

        test("every error and warning of a date is explained in Chinese", async () => {
            const { page } = session;
            await setDate(page, "2026-01-15");
            // "empty" never shows here: a text of blanks is no check yet.
            const cases = [
                ["forbidden-char", "贰零贰陆年一月", /第 6 个字“一”处：用了不能用的字：出票日期必须用大写/],
                ["missing-field", "贰零贰陆年零壹月", /^大写无法读出：年、月、日没有写全/],
                ["bad-order", "贰零贰陆年零壹月壹拾伍日壹", /第 13 个字“壹”处：年、月、日的顺序不对或重复/],
                ["bad-numeral", "贰零贰拾陆年零壹月壹拾伍日", /第 4 个字“拾”处：数字写法不对/],
                ["year-out-of-range", "零年零壹月壹拾伍日", /第 1 个字起“零年”：年份不对/],
                ["month-out-of-range", "贰零贰陆年零叁拾壹月壹拾伍日", /第 6 个字起“零叁拾壹月”：没有这个月/],
                ["day-out-of-range", "贰零贰陆年零壹月叁拾贰日", /第 9 个字起“叁拾贰日”：没有这一日/],
                ["no-such-date", "贰零贰陆年零贰月贰拾玖日", /第 9 个字起“贰拾玖日”：这个月没有这一天/],
                ["month-zero-missing", "贰零贰陆年壹月壹拾伍日", /第 6 个字“壹”处：壹月、贰月、壹拾月前要加“零”.*壹拾壹月/],
                ["day-zero-missing", "贰零贰陆年零壹月伍日", /第 9 个字“伍”处：壹至玖日和壹拾日、贰拾日、叁拾日前要加“零”/],
                ["leading-shi", "贰零贰陆年零壹月拾伍日", /第 9 个字“拾”处：“拾”前要写“壹”/],
                ["zero-extra", "贰零贰陆年零壹月零壹拾伍日", /第 9 个字“零”处：多写了“零”/],
                ["blank", "贰零贰陆年 零壹月壹拾伍日", /第 6 个字“ ”处：大写日期中间不应有空格/],
            ];
            for (const [name, words, expected] of cases) {
                await replaceText(page, "#date-text", words);
                assert.match(await text(page, "#date-check-result"), expected, name);
            }
        });

        test("no request leaves the page", () => {
            const others = session.requests.filter((url) => url !== origins[origin] && !url.startsWith("data:"));
            assert.deepEqual(others, []);
            assert.deepEqual(session.errors, []);
        });
    });
}

test("the package in a browser: the ES module imported, the CommonJS module as a bundler wraps it", async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(origins["http://127.0.0.1"].replace("daxie.html", "blank.html"));
    const answers = await page.evaluate(async () => {
        const esm = await import("/package/index.mjs");
        const source = await (await fetch("/package/index.cjs")).text();
        const module = { exports: {} };
        new Function("module", "exports", source)(module, module.exports);
        const cjs = module.exports;
        let kind = "";
        try {
            esm.readChineseAmount("壹仟伍元整");
        } catch (error) {
            kind = error instanceof esm.DaxieError ? error.kind : String(error);
        }
        return [esm.toChineseAmount("1680.32"), cjs.toChineseAmount(12n), kind];
    });
    assert.deepEqual(answers, ["壹仟陆佰捌拾元零叁角贰分", "壹拾贰元整", "ambiguous"]);
    await context.close();
});

describe("the page for people", () => {
    test("pasting converts at once, and copy puts the uppercase on the clipboard with feedback", async () => {
        const url = origins["http://127.0.0.1"];
        const { page, context } = await openPage(url);
        await context.overridePermissions(new URL(url).origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
        await page.evaluate(() => navigator.clipboard.writeText("￥１，２３４．５６"));
        await page.focus("#amount");
        await page.keyboard.down("Control");
        await page.keyboard.press("KeyV", { commands: ["Paste"] });
        await page.keyboard.up("Control");
        assert.equal(await page.$eval("#amount", (input) => input.value), "￥１，２３４．５６");
        assert.equal(await text(page, "#result"), "壹仟贰佰叁拾肆元伍角陆分");
        assert.equal(await text(page, "#folded"), "$1,234.56");

        await page.evaluate(() => navigator.clipboard.writeText(""));
        await page.click("#copy");
        await page.waitForFunction(() => document.querySelector("#copy-feedback").textContent === "已复制");
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "壹仟贰佰叁拾肆元伍角陆分");
        assert.deepEqual(await page.$$eval("#history li", (items) => items.map((item) => item.dataset.words)),
            ["壹仟贰佰叁拾肆元伍角陆分"]);
        await context.close();
    });

    test("copy puts the date's uppercase on the clipboard, with feedback", async () => {
        const url = origins["http://127.0.0.1"];
        const { page, context } = await openPage(url);
        await context.overridePermissions(new URL(url).origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
        await setDate(page, "2026-01-15");
        await page.evaluate(() => navigator.clipboard.writeText(""));
        await page.click("#copy-date");
        await page.waitForFunction(() => document.querySelector("#copy-date-feedback").textContent === "已复制");
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "贰零贰陆年零壹月壹拾伍日");
        assert.equal(await text(page, "#copy-feedback"), "", "the amount's feedback stays quiet");
        await setDate(page, "");
        await page.click("#copy-date");
        await page.waitForFunction(() => document.querySelector("#copy-date-feedback").textContent === "没有可复制的大写日期");
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "贰零贰陆年零壹月壹拾伍日");
        await context.close();
    });

    test("today is the local date: in time zones far ahead of UTC and far behind it", async () => {
        // At any hour, the day in one of these zones is not the day in UTC.
        for (const timeZone of ["Pacific/Kiritimati", "Pacific/Pago_Pago"]) {
            const { page, context, todays } = await openPage(origins["file://"], { timeZone });
            const shown = await page.$eval("#date", (input) => input.value);
            assert.ok(todays.includes(shown), `${timeZone}: ${shown} is not today there (${todays})`);
            assert.equal(await text(page, "#date-words"), daxie.toChequeDate(shown));
            await context.close();
        }
    });

    test("the names a screen reader finds, and live regions for the answers", async () => {
        const { page, context } = await openPage(origins["file://"]);
        assert.equal(await byName(page, "textbox", "金额"), "amount");
        assert.equal(await byName(page, "status", "大写"), "result");
        assert.equal(await byName(page, "button", "复制"), "copy");
        assert.equal(await byName(page, "textbox", "小写金额"), "check-amount");
        assert.equal(await byName(page, "textbox", "大写金额"), "check-text");
        assert.equal(await byName(page, "status", "核对结果"), "check-result");
        assert.equal(await byName(page, "Date", "出票日期"), "date");
        assert.equal(await byName(page, "status", "日期大写"), "date-words");
        assert.equal(await byName(page, "button", "复制日期"), "copy-date");
        assert.equal(await byName(page, "textbox", "票据上的大写日期"), "date-text");
        assert.equal(await byName(page, "status", "日期核对结果"), "date-check-result");
        for (const id of ["result", "check-result", "date-words", "date-check-result"]) {
            assert.equal(await page.$eval(`#${id}`, (element) => element.getAttribute("aria-live")), "polite", id);
        }
        await context.close();
    });

    test("Tab walks the controls in reading order", async () => {
        const { page, context } = await openPage(origins["file://"]);
        // The controls in the order Tab reaches them, each once: a date
        // field takes a Tab for each of its parts and its picker.
        async function walk(steps) {
            await page.click("h1");  // the walk starts from the top of the page
            const order = [];
            for (let i = 0; i < steps; ++i) {
                await page.keyboard.press("Tab");
                const id = await page.evaluate(() => document.activeElement.id);
                if (order.at(-1) !== id) order.push(id);
            }
            return order;
        }
        // The last Tab leaves the page for the browser: no id.
        const dateGroup = ["date", "copy-date", "date-text", ""];
        assert.deepEqual(await walk(12), ["amount", "copy", "check-amount", "check-text", "read-text", ...dateGroup]);
        await replaceText(page, "#amount", "5");
        await page.keyboard.press("Enter");
        assert.deepEqual(await walk(13),
            ["amount", "copy", "clear-history", "check-amount", "check-text", "read-text", ...dateGroup]);
        await context.close();
    });

    for (const scheme of ["light", "dark"]) {
        for (const width of [360, 1280]) {
            test(`${scheme}, ${width} px: axe-core finds no violation, nothing overflows; a screenshot`, async () => {
                const { page, context } = await openPage(origins["file://"], { width, scheme });
                for (const amount of ["100010", "1234.5"]) {
                    await replaceText(page, "#amount", amount);
                    await page.keyboard.press("Enter");
                }
                await replaceText(page, "#amount", "1680.32");
                await replaceText(page, "#check-amount", "1680.32");
                await replaceText(page, "#check-text", "壹仟陆佰捌拾元零贰角叁分");
                await replaceText(page, "#read-text", "叁佰贰拾伍元肆分");
                await setDate(page, "2026-01-15");
                await replaceText(page, "#date-text", "贰零贰陆年壹月壹拾伍日");
                await page.evaluate(axeSource);
                const results = await page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
                const violations = results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(", ")}`);
                assert.deepEqual(violations, []);
                const overflow = await page.evaluate(() => document.documentElement.scrollWidth);
                assert.ok(overflow <= width, `the page is ${overflow} px wide`);
                const folder = environment("DAXIE_SCREENSHOTS");
                mkdirSync(folder, { recursive: true });
                await page.screenshot({ path: join(folder, `daxie-web-${scheme}-${width}.png`), fullPage: true });
                await context.close();
            });
        }
    }
});
