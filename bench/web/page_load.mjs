// The page's weight (all in: it is one file) and the time from the start of
// its load to its first result in headless Chromium, from file://. A
// benchmark, not a test: it prints figures.
//
//   cmake --workflow --preset web && (cd bench/web && npm ci) && node bench/web/page_load.mjs
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const page = join(here, "..", "..", "build", "web", "daxie.html");
const puppeteer = createRequire(join(here, "package.json"))("puppeteer-core");

const bytes = readFileSync(page);
const gzipped = gzipSync(bytes, { level: 9 }).length;
console.log(`daxie.html: ${bytes.length} bytes (${(bytes.length / 1024).toFixed(1)} KiB), ` +
    `gzip -9 ${gzipped} bytes (${(gzipped / 1024).toFixed(1)} KiB)`);

const browser = await puppeteer.launch({
    executablePath: process.env.DAXIE_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
});
const times = [];
for (let run = 0; run < 11; ++run) {
    const context = await browser.createBrowserContext();
    const tab = await context.newPage();
    // As soon as the page is ready, an amount is typed: the first result is
    // the first conversion shown, counted from the start of the navigation.
    await tab.evaluateOnNewDocument(() => {
        new MutationObserver((changes, observer) => {
            if (document.documentElement.dataset.ready !== "true") return;
            observer.disconnect();
            const amount = document.getElementById("amount");
            amount.value = "1234.5";
            amount.dispatchEvent(new Event("input"));
            if (document.getElementById("result").textContent === "壹仟贰佰叁拾肆元伍角整") {
                window.firstResult = performance.now();
            }
        }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-ready"] });
    });
    await tab.goto(pathToFileURL(page).href, { waitUntil: "load" });
    const handle = await tab.waitForFunction(() => window.firstResult);
    times.push(await handle.jsonValue());
    await context.close();
}
await browser.close();
times.shift();  // the first load also starts the browser's caches
times.sort((a, b) => a - b);
console.log(`load to first result: median ${times[times.length >> 1].toFixed(0)} ms ` +
    `(${times.length} loads, ${times[0].toFixed(0)}-${times[times.length - 1].toFixed(0)} ms)`);
