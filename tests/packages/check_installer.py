#!/usr/bin/env python3
"""Checks the Windows installer under Wine in a fresh prefix, as a user
meets it: a silent install, the program started from where it was
installed, a silent uninstall, and what is left afterwards.

    check_installer.py --setup daxie-VERSION-win64-setup.exe --zip daxie-VERSION-win64.zip
                       --version VERSION --scratch DIR

Needs DISPLAY (run it inside tools/with-xvfb). Makes the prefix in
DIR/prefix, anew each run, and removes it when everything passed. Prints
"ok   NAME" or "FAIL NAME" with the details per check, then
"N passed, M failed"; exits with 0 only when nothing failed.
"""

import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys
import time
import zipfile

import windows_program
from results import Results

PRODUCT = "中文大写转换器"
PUBLISHER = "墨岚"
INSTALL_DIR = "C:\\Program Files\\daxie"
INSTALLED_FILES = {"daxie-gui.exe", "LICENSE.txt", "README.txt", "uninstall.exe"}
UNINSTALL_KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\daxie"
SHORTCUT = f"ProgramData/Microsoft/Windows/Start Menu/Programs/{PRODUCT}.lnk"
# The NSIS uninstaller runs from a copy in the user's temporary folder and
# has Windows delete the copy at the next restart; the emptied folder stays.
UNINSTALLER_TEMP = re.compile(r"users/[^/]+/(AppData/Local/)?Temp/~nsu[^/]*\.tmp")


class Wine:
    def __init__(self, prefix, scratch):
        bin_dir = scratch / "bin"
        bin_dir.mkdir(parents=True, exist_ok=True)
        # Closing the window opens the maker's page: Wine hands it to
        # xdg-open, which must not reach a real browser.
        fake = bin_dir / "xdg-open"
        fake.write_text(f"#!/bin/sh\nprintf '%s\\n' \"$*\" >> '{scratch}/browser.log'\n")
        fake.chmod(0o755)
        self.prefix = prefix
        # winemenubuilder would copy the Start-menu shortcut into the host's
        # own menu, outside the prefix.
        self.env = dict(os.environ, WINEPREFIX=str(prefix), WINEDEBUG="-all", LC_ALL="zh_CN.UTF-8",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
                        PATH=f"{bin_dir}{os.pathsep}{os.environ.get('PATH', '')}")

    def run(self, *args, timeout=120):
        return subprocess.run(["wine", *args], env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=timeout).returncode

    def start(self, *args):
        return subprocess.Popen(["wine", *args], env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def settle(self):
        """Waits until every Wine process has ended and the registry is on disk."""
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=120, check=False)

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=60, check=False, capture_output=True)
        self.settle()

    def path(self, windows_path):
        """The Linux path of a C: path."""
        return self.prefix / "drive_c" / windows_path.removeprefix("C:\\").replace("\\", "/")


def unescape(text):
    def one(match):
        escape = match.group(1)
        if escape[0] == "x":
            return chr(int(escape[1:], 16))
        return {"n": "\n", "r": "\r", "t": "\t", "0": "\0"}.get(escape, escape)
    return re.sub(r"\\(x[0-9a-fA-F]{1,4}|.)", one, text)


def read_registry(prefix):
    """{key: {value name: value}} of HKLM and HKCU, as Wine keeps them on disk.
    String values come unescaped; others as Wine writes them (dword:0000015a)."""
    keys = {}
    for hive, name in (("HKLM", "system.reg"), ("HKCU", "user.reg")):
        current = None
        for line in (prefix / name).read_text(encoding="utf-8", errors="replace").splitlines():
            if match := re.match(r"\[(.*)\]( \d+)?$", line):
                current = keys.setdefault(f"{hive}\\{unescape(match.group(1))}", {})
            elif current is not None and (match := re.match(r'("(?:[^"\\]|\\.)*"|@)=(.*)$', line)):
                value_name = "" if match.group(1) == "@" else unescape(match.group(1)[1:-1])
                value = match.group(2)
                current[value_name] = unescape(value[1:-1]) if value.startswith('"') else value
    return keys


def files_under(root):
    """Paths of every file and folder under root, relative to it; links are not followed."""
    found = set()
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def check_installer_file(setup, args):
    record = windows_program.version_record(setup.read_bytes()) or {}
    found = windows_program.headers(setup)
    problems = []
    if (found["format"], found["magic"]) != ("pei-x86-64", "020b"):
        problems.append(f"not a 64-bit program: {found['format']}, magic {found['magic']}")
    wanted = {"ProductName": PRODUCT, "CompanyName": PUBLISHER, "ProductVersion": args.version + ".0"}
    problems += [f"{key}: {record.get(key)!r}, wants {value!r}" for key, value in wanted.items()
                 if record.get(key) != value]
    return problems


def check_installed(wine, args):
    problems = []
    folder = wine.path(INSTALL_DIR)
    found = {path.name for path in folder.iterdir()} if folder.is_dir() else set()
    if found != INSTALLED_FILES:
        problems.append(f"{INSTALL_DIR} holds {sorted(found)}, wants {sorted(INSTALLED_FILES)}")
    with zipfile.ZipFile(args.zip) as archive:
        portable = archive.read("daxie-gui.exe")
    if (folder / "daxie-gui.exe").is_file() and (folder / "daxie-gui.exe").read_bytes() != portable:
        problems.append("the installed daxie-gui.exe is not the zip's")
    shortcut = wine.prefix / "drive_c" / SHORTCUT
    if not shortcut.is_file():
        problems.append(f"no shortcut {SHORTCUT}")
    else:
        target = f"{INSTALL_DIR}\\daxie-gui.exe"
        data = shortcut.read_bytes()
        if target.encode("utf-16-le") not in data and target.encode("ascii") not in data:
            problems.append(f"the shortcut does not lead to {target}")
    return problems


def check_uninstall_entry(wine, args):
    entry = read_registry(wine.prefix).get(UNINSTALL_KEY)
    if entry is None:
        return [f"no key {UNINSTALL_KEY}"]
    uninstaller = f'"{INSTALL_DIR}\\uninstall.exe"'
    wanted = {"DisplayName": PRODUCT, "DisplayVersion": args.version, "Publisher": PUBLISHER,
              "DisplayIcon": f"{INSTALL_DIR}\\daxie-gui.exe,0", "UninstallString": uninstaller,
              "QuietUninstallString": f"{uninstaller} /S", "InstallLocation": INSTALL_DIR}
    problems = [f"{name}: {entry.get(name)!r}, wants {value!r}" for name, value in wanted.items()
                if entry.get(name) != value]
    # In KiB: what the list of installed programs shows as the size.
    size = entry.get("EstimatedSize", "")
    installed = sum(path.stat().st_size for path in wine.path(INSTALL_DIR).iterdir()) // 1024
    if not size.startswith("dword:") or not installed * 0.9 <= int(size[6:], 16) <= installed * 1.1 + 4:
        problems.append(f"EstimatedSize {size!r}, while the files take {installed} KiB")
    return problems


def check_program_starts(wine, args):
    program = wine.start(f"{INSTALL_DIR}\\daxie-gui.exe")
    problems = []
    window = None
    deadline = time.monotonic() + 60
    while window is None and time.monotonic() < deadline and program.poll() is None:
        found = subprocess.run(["xdotool", "search", "--name", PRODUCT], capture_output=True, text=True)
        window = found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None
        time.sleep(0.3)
    if window is None:
        problems.append(f"no window named ...{PRODUCT} within 60 s (exit code {program.poll()})")
    else:
        subprocess.run(["xdotool", "key", "Escape"], check=False)
    try:
        code = program.wait(30)
        if code != 0:
            problems.append(f"exit code {code}")
    except subprocess.TimeoutExpired:
        problems.append("still running 30 s after Escape")
        program.kill()
    wine.settle()
    return problems


def check_nothing_left(wine, before_files, before_keys):
    problems = []
    after_files = files_under(wine.prefix / "drive_c")
    for path in sorted(after_files - before_files):
        temp = UNINSTALLER_TEMP.fullmatch(path)
        if not temp or any(wine.prefix.joinpath("drive_c", path).iterdir()):
            problems.append(f"left the file {path}")
    keys = read_registry(wine.prefix)
    problems += [f"left the registry key {key}" for key in sorted(keys.keys() - before_keys)]
    ours = ("daxie", PRODUCT, PUBLISHER)
    for key, values in keys.items():
        for name, value in values.items():
            if any(word in text for word in ours for text in (key, name, value)):
                problems.append(f"left {key} {name!r} = {value!r}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--setup", required=True, type=pathlib.Path)
    parser.add_argument("--zip", required=True, type=pathlib.Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--scratch", required=True, type=pathlib.Path)
    args = parser.parse_args()
    if "DISPLAY" not in os.environ:
        sys.exit("check_installer.py: no DISPLAY; run it inside tools/with-xvfb")

    check = Results()
    check.run("the installer is a 64-bit program with its version record", check_installer_file, args.setup, args)

    prefix = args.scratch.resolve() / "prefix"
    shutil.rmtree(prefix, ignore_errors=True)
    wine = Wine(prefix, args.scratch.resolve())
    try:
        started = time.monotonic()
        wine.run("wineboot", "--init", timeout=300)
        wine.settle()
        print(f"(a fresh prefix in {time.monotonic() - started:.1f} s)")
        before_files = files_under(prefix / "drive_c")
        before_keys = read_registry(prefix).keys()

        code = wine.run(str(args.setup.resolve()), "/S")
        wine.settle()
        check.report("/S installs", [] if code == 0 else [f"exit code {code}"])
        if code == 0:
            check.run("installed files and Start-menu shortcut", check_installed, wine, args)
            check.run("uninstall entry", check_uninstall_entry, wine, args)
            check.run("the installed program shows its window and closes", check_program_starts, wine, args)
            uninstaller = f"{INSTALL_DIR}\\uninstall.exe"
            code = wine.run(uninstaller, "/S")
            # The uninstaller hands over to its copy in the temporary folder
            # and returns at once; the copy goes at the next restart.
            wine.settle()
            wine.run("wineboot", "--restart")
            wine.settle()
            problems = [] if code == 0 else [f"exit code {code}"]
            check.report("/S uninstalls, leaving no file or registry key",
                         problems + check_nothing_left(wine, before_files, before_keys))
    finally:
        wine.stop()
    if check.failed == 0:
        shutil.rmtree(prefix, ignore_errors=True)
    check.finish()


if __name__ == "__main__":
    main()
