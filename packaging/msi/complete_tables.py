#!/usr/bin/env python3
"""complete_tables.py PACKAGE WXS PAYLOAD: writes into a package built by wixl what wixl
does not, from the same WiX source and payload:
  - short names of the files whose long names are not 8.3 names (ICE03),
  - the file version and language of every program file (so the installer's versioning
    rules treat them as versioned),
  - each custom action as its source declares it: error actions, programs run from the
    Binary table, rollback actions, and the no-impersonation bit only on deferred and
    rollback actions (ICE68)."""
import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import msi_tables  # noqa: E402

WIX = "{http://schemas.microsoft.com/wix/2006/wi}"
SHORT_NAME = re.compile(r"^[A-Za-z0-9_$~!#%&'(){}^@`-]{1,8}(\.[A-Za-z0-9_$~!#%&'(){}^@`-]{1,3})?$")

# Custom action type bits (Windows Installer's CustomAction table).
SOURCE_TYPES = {"BinaryKey": 2, "FileKey": 18}
PROPERTY_TYPE, ERROR_TYPE = 51, 19
CONTINUE, IN_SCRIPT, ROLLBACK, NO_IMPERSONATE = 0x40, 0x400, 0x100, 0x800


def is_short_name(name):
    return bool(SHORT_NAME.match(name))


def short_name(long_name, taken):
    stem, _, ext = long_name.rpartition(".") if "." in long_name else (long_name, "", "")
    stem = re.sub(r"[^A-Z0-9_]", "", stem.upper()) or "FILE"
    ext = re.sub(r"[^A-Z0-9_]", "", ext.upper())[:3]
    for number in range(1, 100000):
        suffix = "~%d" % number
        name = stem[: 8 - len(suffix)] + suffix + ("." + ext if ext else "")
        if name.upper() not in taken:
            taken.add(name.upper())
            return name
    raise ValueError("no short name for " + long_name)


def file_version(path):
    """The file version of a Windows program file's version resource, or None."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"MZ"):
        return None
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        return None
    ms, ls = struct.unpack_from("<II", data, at + 8)
    return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def action_type(element):
    if "Error" in element.attrib:
        kind = ERROR_TYPE
    elif "Property" in element.attrib:
        kind = PROPERTY_TYPE
    else:
        kind = next(t for attr, t in SOURCE_TYPES.items() if attr in element.attrib)
    execute = element.get("Execute", "immediate")
    if element.get("Return") == "ignore":
        kind |= CONTINUE
    if execute == "deferred":
        kind |= IN_SCRIPT
    elif execute == "rollback":
        kind |= IN_SCRIPT | ROLLBACK
    if execute != "immediate" and element.get("Impersonate") == "no":
        kind |= NO_IMPERSONATE
    return kind


def action_source_and_target(element):
    if "Error" in element.attrib:
        return "", element.get("Error")
    if "Property" in element.attrib:
        return element.get("Property"), element.get("Value")
    source = next(element.get(attr) for attr in SOURCE_TYPES if attr in element.attrib)
    return source, element.get("ExeCommand", "")


def complete_files(package, payload, language):
    files = msi_tables.read(package, "File")
    directory_of = {c["Component"]: c["Directory_"]
                    for c in msi_tables.read(package, "Component").rows}
    taken = {}
    for row in files.rows:
        folder = taken.setdefault(directory_of[row["Component_"]], set())
        folder.add(row["FileName"].split("|")[0].upper())
    for row in files.rows:
        name = row["FileName"]
        if "|" not in name and not is_short_name(name):
            folder = taken[directory_of[row["Component_"]]]
            row["FileName"] = short_name(name, folder) + "|" + name
        long_name = row["FileName"].split("|")[-1]
        path = os.path.join(payload, long_name)
        version = file_version(path) if os.path.isfile(path) else None
        if version:
            row["Version"] = version
            row["Language"] = language
    files.write(package)


def complete_actions(package, wxs):
    declared = {e.get("Id"): e for e in wxs.iter(WIX + "CustomAction")}
    actions = msi_tables.read(package, "CustomAction")
    present = {row["Action"]: row for row in actions.rows}
    for name, element in declared.items():
        row = present.get(name)
        if row is None:
            row = {c: "" for c in actions.columns}
            row["Action"] = name
            actions.rows.append(row)
        row["Type"] = action_type(element)
        row["Source"], row["Target"] = action_source_and_target(element)
    actions.write(package)


def main():
    package, wxs_path, payload = sys.argv[1:4]
    wxs = ElementTree.parse(wxs_path)
    language = wxs.find(WIX + "Product").get("Language")
    complete_files(package, payload, language)
    complete_actions(package, wxs)


if __name__ == "__main__":
    main()
