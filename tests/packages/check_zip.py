#!/usr/bin/env python3
"""Checks the portable Windows zip as a user unpacks it.

    check_zip.py --zip daxie-VERSION-win64.zip --version VERSION --license LICENSE

Prints "ok   NAME" or "FAIL NAME" with the details per check, then
"N passed, M failed"; exits with 0 only when nothing failed.
"""

import argparse
import pathlib
import tempfile
import zipfile

import windows_program
from results import Results

FILES = {"daxie-gui.exe", "README.txt", "LICENSE.txt"}
UTF8_NAME_FLAG = 0x800


def check_names(archive, args, data):
    infos = archive.infolist()
    problems = []
    names = {info.filename for info in infos}
    if names != FILES or len(infos) != len(FILES):
        problems.append(f"holds {sorted(info.filename for info in infos)}, wants {sorted(FILES)}")
    for info in infos:
        # Older Windows unpackers garble names that need the UTF-8 flag.
        if not info.filename.isascii() or info.flag_bits & UTF8_NAME_FLAG:
            problems.append(f"{info.filename!r} is not a plain ASCII name")
    return problems


def check_program_kind(archive, args, data):
    with tempfile.TemporaryDirectory() as scratch:
        path = pathlib.Path(scratch) / "daxie-gui.exe"
        path.write_bytes(data["daxie-gui.exe"])
        found = windows_program.headers(path)
    problems = []
    if (found["format"], found["magic"]) != ("pei-x86-64", "020b"):
        problems.append(f"not a 64-bit program: {found['format']}, magic {found['magic']}")
    if found["subsystem"] != "Windows GUI":
        problems.append(f"subsystem {found['subsystem']!r}: a console would open beside the window")
    # The compiler's runtime DLLs are not on users' machines: without a
    # static link the program does not start there.
    runtime = [dll for dll in found["dlls"] if dll.lower().startswith("lib")]
    if runtime:
        problems.append(f"needs DLLs that Windows does not have: {runtime}")
    return problems


def check_version_record(archive, args, data):
    record = windows_program.version_record(data["daxie-gui.exe"])
    if record is None:
        return ["daxie-gui.exe has no version record"]
    four = args.version + ".0"
    wanted = {"fixed file version": four, "fixed product version": four, "FileVersion": four,
              "ProductVersion": four, "ProductName": "中文大写转换器", "CompanyName": "墨岚"}
    return [f"{key}: {record.get(key)!r}, wants {value!r}" for key, value in wanted.items() if record.get(key) != value]


def check_texts(archive, args, data):
    problems = []
    readme, license_text = data["README.txt"], data["LICENSE.txt"]
    if not readme.startswith(b"\xef\xbb\xbf"):
        problems.append("README.txt has no byte-order mark: old Notepads read it as the ANSI code page")
    for name, text in (("README.txt", readme), ("LICENSE.txt", license_text)):
        if text.count(b"\n") != text.count(b"\r\n"):
            problems.append(f"{name} has lines not ended by CRLF")
    readme_text = readme.decode("utf-8-sig", "replace")
    for wanted in (args.version, "daxie-gui.exe", "LICENSE.txt"):
        if wanted not in readme_text:
            problems.append(f"README.txt does not mention {wanted}")
    if license_text.replace(b"\r\n", b"\n") != pathlib.Path(args.license).read_bytes():
        problems.append("LICENSE.txt is not the project's LICENSE")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--license", required=True)
    args = parser.parse_args()
    results = Results()
    with zipfile.ZipFile(args.zip) as archive:
        data = {info.filename: archive.read(info) for info in archive.infolist()}
        results.run("file names", check_names, archive, args, data)
        if not FILES <= data.keys():
            results.finish()
        for name, check in [("64-bit GUI program on system DLLs only", check_program_kind),
                            ("version record", check_version_record), ("read-me and licence", check_texts)]:
            results.run(name, check, archive, args, data)
    results.finish()

if __name__ == "__main__":
    main()
