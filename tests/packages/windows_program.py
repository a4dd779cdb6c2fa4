"""Reads what Windows users see of a program file: its version record, its
kind (from the PE headers) and the DLLs it needs."""

import re
import struct
import subprocess

FIXED_INFO_SIGNATURE = struct.pack("<I", 0xFEEF04BD)


def _version(ms, ls):
    return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"


def version_record(data):
    """The version record of a PE file: the fixed file and product versions
    as "a.b.c.d", and the strings asked for by name below."""
    at = data.find(FIXED_INFO_SIGNATURE)
    if at < 0:
        return None
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", data, at + 8)
    record = {"fixed file version": _version(file_ms, file_ls), "fixed product version": _version(product_ms, product_ls)}
    for key in ("FileVersion", "ProductVersion", "ProductName", "CompanyName", "FileDescription"):
        record[key] = _string_value(data, at, key)
    return record


def _string_value(data, start, key):
    # A String entry: the key in UTF-16 with its NUL, zero padding to a
    # 32-bit boundary, then the value with its NUL.
    needle = (key + "\0").encode("utf-16-le")
    at = data.find(needle, start)
    if at < 0:
        return None
    at += len(needle)
    while data[at:at + 2] == b"\0\0":
        at += 2
    end = at
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[at:end].decode("utf-16-le")


def headers(path):
    """Magic, machine, subsystem and imported DLLs, from objdump -p."""
    text = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(path)], capture_output=True, text=True,
                          check=True).stdout
    magic = re.search(r"^Magic\s+(\w+)", text, re.MULTILINE)
    subsystem = re.search(r"^Subsystem\s+\w+\s+\((.*)\)", text, re.MULTILINE)
    return {
        "magic": magic.group(1) if magic else None,
        "format": re.search(r"file format (\S+)", text).group(1),
        "subsystem": subsystem.group(1) if subsystem else None,
        "dlls": re.findall(r"DLL Name: (\S+)", text),
    }
