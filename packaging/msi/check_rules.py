#!/usr/bin/env python3
"""check_rules.py PACKAGE FILE_VERSION: checks a built NUV package against the consistency
rules no validator here runs. Each rule reads the package's tables into rows and names
the rows it must give; a package passes when every rule gives exactly its rows. Exit
code 0 when it passes, 1 with the failing rules listed. FILE_VERSION is the project
version the program files were built with (an older test package holds the same files)."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import msi_tables  # noqa: E402
from complete_tables import FILE_SECURITY, FOLDER_SECURITY, is_short_name  # noqa: E402

IN_SCRIPT, ROLLBACK, COMMIT, NO_IMPERSONATE, CONTINUE = 0x400, 0x100, 0x200, 0x800, 0x40
# Custom action sources that run a file of the installation or one a property or folder
# names (Windows Installer's type numbers, low six bits): DLL, EXE, JScript and VBScript
# of an installed file; an EXE in a folder; an EXE a property names.
RUNS_OUTSIDE_PACKAGE = {17, 18, 21, 22, 34, 50}
REFUSAL = ("NUV installs only into [NUVFOLDER], where the maker's service keeps its files. "
           "Install it without %s.")
DRIVE = re.compile(r"(^|[^A-Za-z\[])[A-Za-z]:\\")


def rules(package, version):
    t = {name: msi_tables.read(package, name).rows for name in (
        "File", "Component", "CustomAction", "InstallExecuteSequence", "Binary", "Directory",
        "Shortcut", "Property", "Registry", "CreateFolder", "MsiLockPermissionsEx",
        "LockPermissions")}
    actions = {a["Action"]: a for a in t["CustomAction"]}
    sequence = sorted((int(s["Sequence"]), s["Action"]) for s in t["InstallExecuteSequence"])
    condition = {s["Action"]: s["Condition"] for s in t["InstallExecuteSequence"]}
    order = [a for _, a in sequence]
    files_of = {}
    for f in t["File"]:
        files_of.setdefault(f["Component_"], []).append(f["File"])

    def kind(action):
        return int(actions[action]["Type"])

    def in_script(action):
        return action in actions and kind(action) & IN_SCRIPT

    def rollback_partners():
        pairs = []
        for (_, before), (_, action) in zip(sequence, sequence[1:]):
            if in_script(action) and not kind(action) & ROLLBACK and in_script(before) and \
                    kind(before) & ROLLBACK:
                pairs.append((before, action))
        return sorted(pairs)

    helper_actions = lambda source: sorted(  # noqa: E731
        (a["Action"], int(a["Type"]), a["Target"]) for a in t["CustomAction"]
        if a["Source"] == source)
    def neighbours(action):
        at = order.index(action) if action in order else -1
        return [tuple(order[at - 1:at + 2])] if at > 0 else []

    def locks():
        """The permission rows that differ from the folder or file security they should
        have, with every folder and file the package creates."""
        wanted = {("CreateFolder", c["Directory_"], FOLDER_SECURITY) for c in t["CreateFolder"]}
        wanted |= {("File", f["File"], FILE_SECURITY) for f in t["File"]}
        have = {(r["Table"], r["LockObject"], r["SDDLText"]) for r in t["MsiLockPermissionsEx"]
                if not r["Condition"]}
        return sorted(("missing",) + w for w in wanted - have) + sorted(
            ("unexpected",) + h for h in have - wanted)

    file_version = version + ".0"
    task = 2 | IN_SCRIPT | NO_IMPERSONATE
    return [
        ("every long file name has a short name (ICE03)",
         [(f["File"], f["FileName"]) for f in t["File"]
          if not all(is_short_name(n) for n in f["FileName"].split("|")[:1]) or
          ("|" not in f["FileName"] and not is_short_name(f["FileName"]))],
         []),
        ("program files carry their version and language",
         sorted((f["File"], f["Version"], f["Language"]) for f in t["File"]
                if f["File"].lower().endswith((".exe", ".dll"))),
         [("KELVKB_DLL.dll", file_version, "1033"), ("NUV.exe", file_version, "1033")]),
        ("one file per component, and it is the key path",
         sorted(c["Component"] for c in t["Component"] if c["Component"] in files_of and
                files_of[c["Component"]] != [c["KeyPath"]]),
         []),
        ("no-impersonation only on deferred and rollback actions (ICE68)",
         sorted(a["Action"] for a in t["CustomAction"]
                if int(a["Type"]) & NO_IMPERSONATE and not int(a["Type"]) & IN_SCRIPT),
         []),
        ("each deferred action that changes the system has its rollback just before it",
         rollback_partners(),
         [("RestoreTaskBeforeRegistration", "RegisterLogonTask"),
          ("RestoreTaskBeforeRemoval", "RemoveLogonTask")]),
        ("deferred actions without a rollback: ending a program leaves nothing to undo",
         sorted(a for _, a in sequence if in_script(a) and not kind(a) & (ROLLBACK | COMMIT) and
                a not in {d for _, d in rollback_partners()}),
         ["EndNUV"]),
        ("the close helper runs from the Binary table and its failure stops nothing",
         helper_actions("NUVClose") + [("Binary", b["Name"]) for b in t["Binary"]
                                       if b["Name"] == "NUVClose"] +
         [("File", f["File"]) for f in t["File"] if f["File"] == "NUVClose.exe"],
         sorted([("CloseNUV", 2 | CONTINUE, '"[INSTALLFOLDER]NUV.exe"'),
                 ("EndNUV", 2 | CONTINUE | IN_SCRIPT | NO_IMPERSONATE,
                  '"[INSTALLFOLDER]NUV.exe"')]) + [("Binary", "NUVClose")]),
        ("the task helper runs from the Binary table, for the installed NUV.exe, with the "
         "installer's rights in the script",
         helper_actions("NUVTask") + [("Binary", b["Name"]) for b in t["Binary"]
                                      if b["Name"] == "NUVTask"] +
         [("File", f["File"]) for f in t["File"] if f["File"] == "NUVTask.exe"],
         sorted([("ForgetTaskBefore", task | CONTINUE | COMMIT, "forget [ProductCode]"),
                 ("RegisterLogonTask", task, 'register [ProductCode] "[#NUV.exe]"'),
                 ("RemoveLogonTask", task, "remove [ProductCode]"),
                 ("RestoreTaskBeforeRegistration", task | CONTINUE | ROLLBACK,
                  "restore [ProductCode]"),
                 ("RestoreTaskBeforeRemoval", task | CONTINUE | ROLLBACK, "restore [ProductCode]"),
                 ("StartNUV", 2 | CONTINUE, "run")]) + [("Binary", "NUVTask")]),
        ("no action runs a file of the installation or of a folder: only the package's own",
         sorted(a["Action"] for a in t["CustomAction"]
                if int(a["Type"]) & 0x3F in RUNS_OUTSIDE_PACKAGE),
         []),
        ("the task goes with NUV.exe's component, however its removal was asked for",
         sorted((a, condition.get(a)) for a in ("RestoreTaskBeforeRemoval", "RemoveLogonTask",
                                                 "RestoreTaskBeforeRegistration",
                                                 "RegisterLogonTask", "ForgetTaskBefore",
                                                 "StartNUV")),
         [("ForgetTaskBefore", "$Program=2 OR $Program=3"), ("RegisterLogonTask", "$Program=3"),
          ("RemoveLogonTask", "$Program=2"), ("RestoreTaskBeforeRegistration", "$Program=3"),
          ("RestoreTaskBeforeRemoval", "$Program=2"), ("StartNUV", "$Program=3")]),
        ("an upgrade removes the older NUV in the script, before any other action of it",
         neighbours("RemoveExistingProducts"),
         [("InstallInitialize", "RemoveExistingProducts", "EndNUV")]),
        ("one install location: the maker's folder under the system's Program Files",
         sorted((d["Directory"], d["Directory_Parent"], d["DefaultDir"]) for d in t["Directory"]
                if d["Directory"] in ("VORNFOLDER", "INSTALLFOLDER", "IMAGESFOLDER")) +
         [(a["Action"], a["Target"]) for a in t["CustomAction"] if a["Action"].startswith("SetNuv")],
         [("IMAGESFOLDER", "INSTALLFOLDER", "images"), ("INSTALLFOLDER", "VORNFOLDER", "NUV"),
          ("VORNFOLDER", "ProgramFilesFolder", "VORN"),
          ("SetNuvVornFolder", "[ProgramFilesFolder]VORN\\"),
          ("SetNuvFolder", "[ProgramFilesFolder]VORN\\NUV\\"),
          ("SetNuvImagesFolder", "[ProgramFilesFolder]VORN\\NUV\\images\\")]),
        ("another folder is refused before anything changes, in every mode, naming the "
         "property given",
         [(s["Action"], int(s["Sequence"]), s["Condition"],
           int(actions.get(s["Action"], {}).get("Type", 0)),
           actions.get(s["Action"], {}).get("Target"))
          for s in t["InstallExecuteSequence"] if s["Action"].startswith("Refuse")],
         [("RefuseOtherVornFolder", 1001, "VORNFOLDER ~<> NUVVORNFOLDER", 19,
           REFUSAL % "VORNFOLDER"),
          ("RefuseOtherInstallFolder", 1002, "INSTALLFOLDER ~<> NUVFOLDER", 19,
           REFUSAL % "INSTALLFOLDER"),
          ("RefuseOtherImagesFolder", 1003, "IMAGESFOLDER ~<> NUVIMAGESFOLDER", 19,
           REFUSAL % "IMAGESFOLDER")]),
        ("the entry in the installed programs names the install folder",
         [(a["Action"], int(a["Type"]), a["Source"], a["Target"], condition.get(a["Action"]),
           order.index("CostFinalize") < order.index(a["Action"]) < order.index("InstallValidate"))
          for a in t["CustomAction"]
          if a["Source"] == "ARPINSTALLLOCATION" and a["Action"] in order],
         [("SetArpInstallLocation", 51, "ARPINSTALLLOCATION", "[INSTALLFOLDER]", "", True)]),
        ("the package's files replace whatever is in their place, whatever its version",
         [(p["Property"], p["Value"]) for p in t["Property"] if p["Property"] == "REINSTALLMODE"],
         [("REINSTALLMODE", "amus")]),
        ("only administrators and the system may change the folders and files of the package",
         locks() + sorted(c["Directory_"] for c in t["CreateFolder"]) +
         [("LockPermissions", len(t["LockPermissions"]))],
         ["IMAGESFOLDER", "INSTALLFOLDER", "VORNFOLDER", ("LockPermissions", 0)]),
        ("no fixed drive or folder in the package",
         sorted((name, value) for name in ("CustomAction", "Shortcut", "Directory", "Property",
                                           "Registry")
                for row in t[name] for value in row.values() if DRIVE.search(value)),
         []),
    ]


def main():
    package, version = sys.argv[1:3]
    failed = 0
    for name, rows, expected in rules(package, version):
        if rows != expected:
            failed += 1
            print("%s: %s\n  expected %s\n  got      %s" % (package, name, expected, rows),
                  file=sys.stderr)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
