// The npm package beside nzh's toMoney, the most used converter on npm:
// conversions per second on the same 1,000,000 amounts in one run, and where
// the two differ on the daily cases and on 10,000 random amounts, each
// difference sorted by what daxie's reader (the People's Bank rules) makes
// of nzh's text. A benchmark, not a test: it prints figures.
//
//   cmake --workflow --preset web && (cd bench/web && npm ci) && node bench/web/nzh_compare.mjs
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..", "..");
const version = /project\(daxie VERSION ([0-9.]+)/.exec(readFileSync(join(root, "CMakeLists.txt"), "utf8"))[1];
const tarball = join(root, "build", "npm", `daxie-${version}.tgz`);
const installed = mkdtempSync(join(tmpdir(), "daxie-bench-"));
execFileSync("tar", ["-xzf", tarball, "-C", installed, "--strip-components=1"]);
const daxie = createRequire(join(installed, "package.json"))("./index.cjs");
const Nzh = createRequire(join(here, "package.json"))("nzh");
const nzh = (amount) => Nzh.cn.toMoney(amount, { outSymbol: false });

// Amounts as people type them: two decimals at most, every magnitude from
// 分 to 万亿, zeros inside often, as strings both converters take.
function* amounts(count, seed) {
    let state = BigInt(seed);
    for (let i = 0; i < count; ++i) {
        state = (state * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
        const digits = 1n + (state >> 33n) % 15n;
        let fen = (state >> 13n) % 10n ** digits;
        if (state & 2n) fen -= fen % 1000n;  // round amounts: zeros at the end
        if (state & 4n) fen = BigInt(String(fen).replace(/[1-9](?=\d\d)/, "0"));  // a zero inside
        yield `${fen / 100n}.${String(fen % 100n).padStart(2, "0")}`;
    }
}

function rate(name, convert, inputs) {
    let sink = 0;
    const start = process.hrtime.bigint();
    for (const input of inputs) sink += convert(input).length;
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    console.log(`${name.padEnd(24)} ${(inputs.length / seconds).toFixed(0).padStart(10)} conversions/s  (${seconds.toFixed(2)} s, ${sink} chars)`);
    return inputs.length / seconds;
}

const million = [...amounts(1_000_000, 1)];
console.log(`1,000,000 amounts, ${million.slice(0, 4).join(", ")}...`);
// Each once to warm up, then measured in turn, twice.
rate("warm-up daxie", daxie.toChineseAmount, million.slice(0, 50_000));
rate("warm-up nzh", nzh, million.slice(0, 50_000));
const ours = [];
const theirs = [];
for (let round = 0; round < 2; ++round) {
    ours.push(rate("daxie toChineseAmount", daxie.toChineseAmount, million));
    theirs.push(rate("nzh cn.toMoney", nzh, million));
}
console.log(`daxie / nzh: ${(Math.max(...ours) / Math.max(...theirs)).toFixed(2)} times`);

// What daxie's reader says of nzh's text for the amount.
function judge(input, expectedFen) {
    let text;
    try {
        text = nzh(input);
    } catch (error) {
        return ["nzh throws", String(error)];
    }
    try {
        const reading = daxie.readChineseAmount(text);
        if (reading.fen !== expectedFen) return [`nzh writes another amount`, `${text} reads ${reading.amount}`];
        if (reading.warnings.length) return [`nzh breaks a rule: ${reading.warnings.map((w) => w.rule).join(", ")}`, text];
        return ["both allowed forms", text];
    } catch (error) {
        return [`nzh's text has no reading: ${error.kind}`, text];
    }
}

function compare(title, inputs) {
    const groups = new Map();
    let same = 0;
    for (const input of inputs) {
        let ours;
        let fen;
        try {
            ours = daxie.toChineseAmount(input);
            fen = daxie.readChineseAmount(ours).fen;
        } catch (error) {
            ours = `(${error.kind})`;
        }
        let other;
        try {
            other = nzh(input);
        } catch (error) {
            other = `(throws ${error})`;
        }
        if (ours === other) {
            ++same;
            continue;
        }
        const [group, detail] = fen === undefined ? [`daxie refuses (${ours}), nzh writes`, other] : judge(input, fen);
        if (!groups.has(group)) groups.set(group, []);
        groups.get(group).push(`${input} → daxie ${ours}, nzh ${detail}`);
    }
    console.log(`\n${title}: ${inputs.length} amounts, ${same} the same, ${inputs.length - same} differ`);
    for (const [group, cases] of groups) {
        console.log(`  ${group}: ${cases.length}`);
        for (const c of cases.slice(0, 3)) console.log(`    ${c}`);
    }
}

const daily = JSON.parse(readFileSync(join(root, "tests", "daily_cases.json"), "utf8")).cases;
compare("daily cases", daily.map((c) => c.input));
compare("random amounts", [...amounts(10_000, 7)]);
