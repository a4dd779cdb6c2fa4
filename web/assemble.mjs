// Puts the web build together from emscripten's three outputs of the same
// module and the one JavaScript layer (js/api.js):
//   index.mjs    the ES module: top-level await on the asynchronous compile,
//                which browsers require for a module of this size
//   index.cjs    the CommonJS module: compiled synchronously, so that
//                require() returns the functions ready to call
//   daxie.html   the page: its style, the module and the layer inline, one
//                classic script, so that it works from file:// and offline
// Usage: node assemble.mjs KEY=PATH... (esm, cjs, page-core, api, page-dir,
// npm-dir, page-out)
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const paths = Object.fromEntries(process.argv.slice(2).map((arg) => arg.split(/=(.*)/s).slice(0, 2)));
for (const key of ["esm", "cjs", "page-core", "api", "page-dir", "npm-dir", "page-out"]) {
    if (!paths[key]) throw new Error(`assemble.mjs: ${key}=PATH is missing`);
}
const read = (path) => readFileSync(path, "utf8");
// Emscripten 3.1.6 fetches its embedded module from a data: URL when fetch
// exists: a request, which the page's Content-Security-Policy refuses and
// Node 18 warns about. Without fetch in scope it decodes the module in place.
const noFetch = "// The module is embedded: nothing to fetch (web/assemble.mjs).\nvar fetch;\n";
const api = read(paths.api);
const names =
    "toChineseAmount, readChineseAmount, checkAmount, toChequeDate, readChequeDate, checkChequeDate, halfWidth, " +
    "DaxieError, DaxieOverflowError";

// emscripten's own exports of the factory: the package exports the layer.
function withoutFactoryExport(source, pattern) {
    const stripped = source.replace(pattern, "");
    if (stripped === source) throw new Error(`assemble.mjs: no factory export ${pattern} in emscripten's output`);
    return stripped;
}

const esm = withoutFactoryExport(read(paths.esm), /^export default createDaxieCore;\s*$/m);
writeFileSync(
    join(paths["npm-dir"], "index.mjs"),
    `${noFetch}${esm}\n${api}\nconst started = createDaxieCore();\n// The factory gives the promise of the module, or in some emscriptens the module with its ready promise.\nconst daxie = makeDaxie(await (started.ready || started));\nexport const { ${names} } = daxie;\n`,
);

const cjs = withoutFactoryExport(
    read(paths.cjs),
    /^if \(typeof exports === 'object' && typeof module === 'object'\)[\s\S]*$/m,
);
writeFileSync(
    join(paths["npm-dir"], "index.cjs"),
    `${cjs}\n${api}\n` +
        "const core = {};\n" +
        "createDaxieCore(core);\n" +
        'if (!core.calledRun) throw new Error("daxie: the WebAssembly module did not start");\n' +
        "module.exports = makeDaxie(core);\n",
);

// The page: one file, nothing fetched.
const template = read(join(paths["page-dir"], "daxie.html"));
const script = [noFetch + read(paths["page-core"]), api, read(join(paths["page-dir"], "page.js"))].join("\n");
if (/<\/script/i.test(script)) throw new Error("assemble.mjs: a script holds </script, which would end it early");
const page = template
    .replace("/* style */", () => read(join(paths["page-dir"], "page.css")))
    .replace("/* script */", () => `(function () {\n${script}\n})();`);
mkdirSync(join(paths["page-out"], ".."), { recursive: true });
writeFileSync(paths["page-out"], page);
