// The packed package, installed as npm installs it: the tarball unpacked into
// node_modules/daxie of a scratch project, with one consumer for each import
// style, so that the package's exports map is what resolves it.
import { execFileSync } from "node:child_process";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

export function environment(name) {
    const value = process.env[name];
    if (!value) throw new Error(`${name} is not set: run the web tests through ctest --preset web`);
    return value;
}

// A fresh scratch project with the tarball installed; returns its folder.
export function installPackage(name) {
    const project = join(environment("DAXIE_SCRATCH"), name);
    const target = join(project, "node_modules", "daxie");
    rmSync(project, { recursive: true, force: true });
    mkdirSync(target, { recursive: true });
    execFileSync("tar", ["-xzf", environment("DAXIE_TARBALL"), "-C", target, "--strip-components=1"]);
    writeFileSync(join(project, "package.json"), '{"name": "consumer", "private": true}\n');
    writeFileSync(join(project, "consumer.mjs"), 'export * from "daxie";\n');
    writeFileSync(join(project, "consumer.cjs"), 'module.exports = require("daxie");\n');
    return project;
}

export async function importStyles(project) {
    const esm = await import(pathToFileURL(join(project, "consumer.mjs")).href);
    const cjs = createRequire(join(project, "package.json"))("./consumer.cjs");
    return { esm, cjs };
}

// A module of the tests' own dependencies (web/tests/package.json).
export function testDependency(name) {
    return createRequire(join(environment("DAXIE_TEST_DEPS"), "..", "package.json"))(name);
}
