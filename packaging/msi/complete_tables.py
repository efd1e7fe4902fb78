"""complete_tables.py: what wixl does not write into a package it built, from the same WiX
source and payload:
  - short names of the files whose long names are not 8.3 names (ICE03),
  - the file version and language of every program file (so the installer's versioning
    rules treat them as versioned),
  - the custom actions of the forms wixl cannot write (error actions, programs run from
    the Binary table), which build_msi.py takes out of the source wixl is given, and the
    type of every custom action as its source declares it: rollback and commit actions,
    and the no-impersonation bit only on deferred, rollback and commit actions (ICE68).
    Any other declared action or sequence entry missing from wixl's package fails,
  - the permissions of the folders and files the package creates: the system and
    administrators full control, users read and execute, nothing inherited from above
    (MsiLockPermissionsEx, whose SDDL names the accounts by SID and says how its entries
    are inherited and that nothing is inherited from above; the rows of LockPermissions
    name accounts by their localised names and can say neither)."""
import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import msi_tables  # noqa: E402

WIX = "{http://schemas.microsoft.com/wix/2006/wi}"
SHORT_NAME = re.compile(r"^[A-Za-z0-9_$~!#%&'(){}^@`-]{1,8}(\.[A-Za-z0-9_$~!#%&'(){}^@`-]{1,3})?$")

# Custom action type bits (Windows Installer's CustomAction table).
SOURCE_TYPES = {"BinaryKey": 2, "FileKey": 18}
PROPERTY_TYPE, ERROR_TYPE = 51, 19
CONTINUE, IN_SCRIPT, ROLLBACK, COMMIT, NO_IMPERSONATE = 0x40, 0x400, 0x100, 0x200, 0x800
STANDARD_SEQUENCE_ACTIONS = ("RemoveExistingProducts",)

# The security of every folder the package creates (inherited by what it holds) and of
# every file, as SDDL: protected (P), so nothing more lenient is inherited from a folder
# above that another program or a user made; the system (SY) and administrators (BA) full
# control (FA), users (BU) read and execute (GRGX). OICI: files and folders inside inherit.
FOLDER_SECURITY = "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;GRGX;;;BU)"
FILE_SECURITY = "D:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;GRGX;;;BU)"
LOCK_TABLE = ("MsiLockPermissionsEx", ["MsiLockPermissionsEx", "LockObject", "Table", "SDDLText",
                                       "Condition"], ["s72", "s72", "s32", "s0", "S255"])


def wixl_lacks(element):
    """A custom action of a form wixl does not write (it drops it with an assertion)."""
    return "Error" in element.attrib or ("BinaryKey" in element.attrib and
                                          "ExeCommand" in element.attrib)


def wixl_source(wxs):
    """The WiX source without the custom actions wixl does not write."""
    product = wxs.getroot().find(WIX + "Product")
    for element in list(product.iter(WIX + "CustomAction")):
        if wixl_lacks(element):
            product.remove(element)
    return wxs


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
    kind |= {"immediate": 0, "deferred": IN_SCRIPT, "rollback": IN_SCRIPT | ROLLBACK,
             "commit": IN_SCRIPT | COMMIT}[execute]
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
    dropped = sorted(name for name, element in declared.items()
                     if name not in present and not wixl_lacks(element))
    sequenced = [e.get("Action") for e in wxs.iter(WIX + "Custom")] + [
        name for name in STANDARD_SEQUENCE_ACTIONS if wxs.find(".//" + WIX + name) is not None]
    in_sequence = {row["Action"] for row in msi_tables.read(package, "InstallExecuteSequence").rows}
    dropped += sorted(set(sequenced) - in_sequence)
    if dropped:
        raise SystemExit("complete_tables.py: wixl dropped " + ", ".join(dropped))
    for name, element in declared.items():
        row = present.get(name)
        if row is None:
            row = {c: "" for c in actions.columns}
            row["Action"] = name
            actions.rows.append(row)
        row["Type"] = action_type(element)
        row["Source"], row["Target"] = action_source_and_target(element)
    actions.write(package)


def lock_permissions(package):
    rows = [{"LockObject": folder["Directory_"], "Table": "CreateFolder",
             "SDDLText": FOLDER_SECURITY, "Condition": ""}
            for folder in msi_tables.read(package, "CreateFolder").rows]
    rows += [{"LockObject": f["File"], "Table": "File", "SDDLText": FILE_SECURITY,
              "Condition": ""} for f in msi_tables.read(package, "File").rows]
    for number, row in enumerate(rows):
        row["MsiLockPermissionsEx"] = "Lock%d" % number
    name, columns, types = LOCK_TABLE
    msi_tables.Table(name, columns, types, [columns[0]], rows).write(package)


def complete(package, wxs, payload):
    language = wxs.find(WIX + "Product").get("Language")
    complete_files(package, payload, language)
    complete_actions(package, wxs)
    lock_permissions(package)
