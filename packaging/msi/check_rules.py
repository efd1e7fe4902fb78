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
from complete_tables import is_short_name  # noqa: E402

IN_SCRIPT, ROLLBACK, NO_IMPERSONATE, CONTINUE = 0x400, 0x100, 0x800, 0x40
DRIVE = re.compile(r"(^|[^A-Za-z\[])[A-Za-z]:\\")


def rules(package, version):
    t = {name: msi_tables.read(package, name).rows for name in (
        "File", "Component", "CustomAction", "InstallExecuteSequence", "Binary", "Directory",
        "Shortcut", "Property", "Registry")}
    actions = {a["Action"]: a for a in t["CustomAction"]}
    sequence = sorted((int(s["Sequence"]), s["Action"]) for s in t["InstallExecuteSequence"])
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
    file_version = version + ".0"
    task = 18 | IN_SCRIPT | NO_IMPERSONATE
    return [
        ("every long file name has a short name (ICE03)",
         [(f["File"], f["FileName"]) for f in t["File"]
          if not all(is_short_name(n) for n in f["FileName"].split("|")[:1]) or
          ("|" not in f["FileName"] and not is_short_name(f["FileName"]))],
         []),
        ("program files carry their version and language",
         sorted((f["File"], f["Version"], f["Language"]) for f in t["File"]
                if f["File"].lower().endswith((".exe", ".dll"))),
         [("KELVKB_DLL.dll", file_version, "1033"), ("NUV.exe", file_version, "1033"),
          ("NUVTask.exe", file_version, "1033")]),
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
         [("RestoreLogonTask", "RemoveLogonTask"), ("UnregisterLogonTask", "RegisterLogonTask")]),
        ("deferred actions without a rollback: ending a program leaves nothing to undo",
         sorted(a for _, a in sequence if in_script(a) and not kind(a) & ROLLBACK and
                a not in {d for _, d in rollback_partners()}),
         ["EndNUV"]),
        ("the close helper runs from the Binary table and its failure stops nothing",
         helper_actions("NUVClose") + [("Binary", b["Name"]) for b in t["Binary"]] +
         [("File", f["File"]) for f in t["File"] if f["File"] == "NUVClose.exe"],
         sorted([("CloseNUV", 2 | CONTINUE, '"[INSTALLFOLDER]NUV.exe"'),
                 ("EndNUV", 2 | CONTINUE | IN_SCRIPT | NO_IMPERSONATE,
                  '"[INSTALLFOLDER]NUV.exe"')]) + [("Binary", "NUVClose")]),
        ("the task helper is the installed one, with the installer's rights in the script",
         helper_actions("NUVTask.exe"),
         sorted([("RegisterLogonTask", task, "register"),
                 ("RemoveLogonTask", task | CONTINUE, "remove"),
                 ("RestoreLogonTask", task | CONTINUE | ROLLBACK, "register"),
                 ("StartNUV", 18 | CONTINUE, "run"),
                 ("UnregisterLogonTask", task | CONTINUE | ROLLBACK, "remove")])),
        ("one install location: the maker's folder under the system's Program Files",
         sorted((d["Directory"], d["Directory_Parent"], d["DefaultDir"]) for d in t["Directory"]
                if d["Directory"] in ("VORNFOLDER", "INSTALLFOLDER", "IMAGESFOLDER")) +
         [(a["Action"], a["Target"]) for a in t["CustomAction"] if a["Action"].startswith("SetNuv")],
         [("IMAGESFOLDER", "INSTALLFOLDER", "images"), ("INSTALLFOLDER", "VORNFOLDER", "NUV"),
          ("VORNFOLDER", "ProgramFilesFolder", "VORN"),
          ("SetNuvFolder", "[ProgramFilesFolder]VORN\\NUV\\"),
          ("SetNuvImagesFolder", "[ProgramFilesFolder]VORN\\NUV\\images\\")]),
        ("another folder is refused before anything changes",
         [(s["Action"], int(s["Sequence"]), s["Condition"], int(actions[s["Action"]]["Type"]))
          for s in t["InstallExecuteSequence"] if s["Action"] == "RefuseOtherFolder"],
         [("RefuseOtherFolder", 1001, "NOT Installed AND (INSTALLFOLDER ~<> NUVFOLDER OR "
           "IMAGESFOLDER ~<> NUVIMAGESFOLDER)", 19)]),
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
