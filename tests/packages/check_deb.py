#!/usr/bin/env python3
"""Checks the Debian package without changing the machine: its fields and
files, Debian's own checkers (lintian, desktop-file-validate, appstreamcli),
and an install and removal with dpkg in a throw-away root, running the
programs from there.

    check_deb.py --deb daxie_VERSION_ARCH.deb --version VERSION --license LICENSE
                 --scratch DIR

The package carries the Linux window too (daxie-gui, its menu entry, icon,
metadata and manual page). Prints "ok   NAME" or "FAIL NAME" with
the details per check, then "N passed, M failed"; exits with 0 only when
nothing failed.
"""

import argparse
import gzip
import os
import pathlib
import re
import shutil
import struct
import subprocess

from results import Results

APP_ID = "cn.moulan.daxie"
FILES = {
    "usr/bin/daxie": 0o755,
    "usr/share/man/man1/daxie.1.gz": 0o644,
    "usr/share/doc/daxie/copyright": 0o644,
    "usr/share/doc/daxie/changelog.gz": 0o644,
}
WINDOW_FILES = {
    "usr/bin/daxie-gui": 0o755,
    "usr/share/man/man1/daxie-gui.1.gz": 0o644,
    f"usr/share/applications/{APP_ID}.desktop": 0o644,
    f"usr/share/metainfo/{APP_ID}.metainfo.xml": 0o644,
    f"usr/share/icons/hicolor/128x128/apps/{APP_ID}.png": 0o644,
}


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


class Package:
    def __init__(self, args):
        self.path = args.deb.resolve()
        self.args = args
        listing = run(["dpkg-deb", "--contents", str(self.path)], check=True).stdout
        # drwxr-xr-x root/root 0 2026-12-12 00:00 ./usr/bin/
        self.entries = {}
        for line in listing.splitlines():
            mode, owner, _, _, _, name = line.split(maxsplit=5)
            self.entries[name.removeprefix("./").rstrip("/")] = (mode, owner)
        self.fields = dict(re.findall(r"^(\S+): (.*)$", run(["dpkg-deb", "--field", str(self.path)],
                                                              check=True).stdout, re.MULTILINE))
        self.tree = args.scratch / "extracted"
        shutil.rmtree(self.tree, ignore_errors=True)
        run(["dpkg-deb", "--extract", str(self.path), str(self.tree)], check=True)
        self.expected = dict(FILES)
        self.expected.update(WINDOW_FILES)


def mode_text(mode):
    return "".join(c if mode & (1 << (8 - i)) else "-" for i, c in enumerate("rwxrwxrwx"))


def check_fields(package):
    fields, version = package.fields, package.args.version
    architecture = run(["dpkg", "--print-architecture"], check=True).stdout.strip()
    wanted = {"Package": "daxie", "Version": version, "Architecture": architecture}
    problems = [f"{name}: {fields.get(name)!r}, wants {value!r}" for name, value in wanted.items()
                if fields.get(name) != value]
    depends = fields.get("Depends", "")
    needed = ["libc6", "libstdc++6"] + ["libqt6widgets6"]
    problems += [f"Depends {depends!r} lacks {name}" for name in needed if not re.search(rf"\b{re.escape(name)}\b",
                                                                                          depends)]
    # Installed-Size in KiB, counted as dpkg-gencontrol does.
    size = sum(-(-(package.tree / name).stat().st_size // 1024) for name, (mode, _) in package.entries.items()
               if mode.startswith("-")) + sum(1 for name, (mode, _) in package.entries.items()
                                              if mode.startswith("d") and name not in ("", "."))
    if fields.get("Installed-Size") != str(size):
        problems.append(f"Installed-Size {fields.get('Installed-Size')!r}, while the files take {size} KiB")
    return problems


def check_files(package):
    files = {name: entry for name, entry in package.entries.items() if not entry[0].startswith("d")}
    problems = [f"missing {name}" for name in sorted(package.expected.keys() - files.keys())]
    problems += [f"unexpected {name}" for name in sorted(files.keys() - package.expected.keys())]
    for name, (mode, owner) in sorted(package.entries.items()):
        wanted = "d" + mode_text(0o755) if mode.startswith("d") else "-" + mode_text(package.expected.get(name, 0o644))
        if (mode, owner) != (wanted, "root/root"):
            problems.append(f"{name or '.'}: {mode} {owner}, wants {wanted} root/root")
    return problems


def check_hardening(package):
    problems = []
    for name in sorted(n for n in package.expected if n.startswith("usr/bin/")):
        path = package.tree / name
        if not path.exists():
            continue
        program = run(["readelf", "--program-headers", "--dynamic", "--section-headers", str(path)], check=True).stdout
        if "GNU_RELRO" not in program:
            problems.append(f"{name}: no RELRO segment")
        if not re.search(r"\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b", program):
            problems.append(f"{name}: not linked with -z now")
        if ".symtab" in program:
            problems.append(f"{name}: not stripped")
    return problems


def check_programs_run(package):
    daxie = package.tree / "usr/bin/daxie"
    problems = []
    version = run([str(daxie), "--version"])
    if version.stdout != f"daxie {package.args.version}\n":
        problems.append(f"daxie --version: {version.stdout!r}")
    converted = run([str(daxie), "1234.5"])
    if converted.stdout != "壹仟贰佰叁拾肆元伍角整\n":
        problems.append(f"daxie 1234.5: {converted.stdout!r} {converted.stderr!r}")
    gui = package.tree / "usr/bin/daxie-gui"
    if gui.exists():
        # The offscreen platform needs no display; a window that still runs
        # after two seconds has started.
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        process = subprocess.Popen([str(gui)], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        try:
            output, _ = process.communicate(timeout=2)
            problems.append(f"daxie-gui ended at once with {process.returncode}: {output[-500:]!r}")
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
    return problems


def check_debian_texts(package):
    problems = []
    tree, version = package.tree, package.args.version
    changelog = gzip.decompress((tree / "usr/share/doc/daxie/changelog.gz").read_bytes()).decode()
    if not changelog.startswith(f"daxie ({version}) "):
        problems.append(f"the changelog's newest entry is not {version}: {changelog.splitlines()[0]!r}")
    copyright_text = (tree / "usr/share/doc/daxie/copyright").read_text()
    license_body = pathlib.Path(package.args.license).read_text().split("\n\n", 2)[2]
    as_field = " " + license_body.strip().replace("\n\n", "\n.\n").replace("\n", "\n ")
    if "License: Expat\n" + as_field not in copyright_text:
        problems.append("the copyright file does not carry the licence text of LICENSE")
    manual = gzip.decompress((tree / "usr/share/man/man1/daxie.1.gz").read_bytes()).decode()
    for wanted in (".TH DAXIE", "--json", "--encoding", version, "壹仟贰佰叁拾肆元伍角整"):
        if wanted.replace("-", "\\-") not in manual:
            problems.append(f"the manual page of daxie lacks {wanted!r}")
    return problems


def check_lintian(package):
    result = run(["lintian", "--fail-on", "error,warning", "--display-info", str(package.path)])
    shown = [line for line in result.stdout.splitlines() if line.strip()]
    if result.returncode != 0:
        return shown or [f"lintian exit code {result.returncode}: {result.stderr.strip()}"]
    # Informational notes pass, but show them.
    for line in shown:
        print("     note: " + line)
    return []


def check_window_parts(package):
    tree, problems = package.tree, []
    desktop = tree / f"usr/share/applications/{APP_ID}.desktop"
    metainfo = tree / f"usr/share/metainfo/{APP_ID}.metainfo.xml"
    icon = tree / f"usr/share/icons/hicolor/128x128/apps/{APP_ID}.png"
    for path in (desktop, metainfo, icon, tree / "usr/bin/daxie-gui"):
        if not path.exists():
            problems.append(f"missing {path.relative_to(tree)}")
    if problems:
        return problems
    result = run(["desktop-file-validate", str(desktop)])
    if result.returncode != 0 or result.stdout.strip():
        problems.append(f"desktop-file-validate: {(result.stdout + result.stderr).strip()}")
    entry = dict(re.findall(r"^([\w\[\]]+)=(.*)$", desktop.read_text(), re.MULTILINE))
    if entry.get("Exec", "").split()[0:1] != ["daxie-gui"] or entry.get("Icon") != APP_ID:
        problems.append(f"the menu entry runs {entry.get('Exec')!r} with icon {entry.get('Icon')!r}")
    # --no-net: no address of the metadata may depend on the network here.
    result = run(["appstreamcli", "validate", "--no-net", "--pedantic", str(metainfo)])
    if result.returncode != 0:
        problems.append(f"appstreamcli: {result.stdout.strip()} {result.stderr.strip()}")
    if f'<release version="{package.args.version}"' not in metainfo.read_text():
        problems.append(f"the metadata's newest release is not {package.args.version}")
    data = icon.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", data[16:24]) != (128, 128):
        problems.append("the icon is not a 128 by 128 PNG, as its folder says")
    return problems


def check_dpkg_install(package):
    root = package.args.scratch / "root"
    shutil.rmtree(root, ignore_errors=True)
    for folder in ("var/lib/dpkg/info", "var/lib/dpkg/updates"):
        (root / folder).mkdir(parents=True)
    (root / "var/lib/dpkg/status").touch()
    # The empty root has none of the libraries the package depends on:
    # those are the machine's.
    dpkg = ["dpkg", f"--root={root}", "--log=/dev/null", "--force-not-root", "--force-depends"]
    problems = []
    installed = run([*dpkg, "--install", str(package.path)])
    if installed.returncode != 0:
        return [f"dpkg --install: {installed.stderr.strip()}"]
    files = {str(p.relative_to(root)) for p in root.rglob("*") if not p.is_dir()}
    problems += [f"not installed: {name}" for name in sorted(package.expected.keys() - files)]
    converted = run([str(root / "usr/bin/daxie"), "0.05"])
    if converted.stdout != "伍分\n":
        problems.append(f"the installed daxie 0.05: {converted.stdout!r} {converted.stderr!r}")
    removed = run([*dpkg, "--purge", "daxie"])
    if removed.returncode != 0:
        problems.append(f"dpkg --purge: {removed.stderr.strip()}")
    left = sorted(str(p.relative_to(root)) for p in root.rglob("*") if not str(p.relative_to(root)).startswith("var"))
    problems += [f"left after --purge: {name}" for name in left]
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--deb", required=True, type=pathlib.Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--license", required=True)
    parser.add_argument("--scratch", required=True, type=pathlib.Path)
    args = parser.parse_args()
    args.scratch = args.scratch.resolve()
    args.scratch.mkdir(parents=True, exist_ok=True)
    package = Package(args)
    results = Results()
    checks = [("control fields", check_fields), ("files, modes and owners", check_files),
              ("programs hardened and stripped", check_hardening), ("programs run from the package", check_programs_run),
              ("changelog, copyright and manual page", check_debian_texts), ("lintian", check_lintian),
              ("menu entry, metadata and icon of the window", check_window_parts),
              ("dpkg installs and purges it in a throw-away root", check_dpkg_install)]
    for name, check in checks:
        results.run(name, check, package)
    results.finish()

if __name__ == "__main__":
    main()
