"""Reading and writing the tables of a Windows Installer package with msitools: a table
is exported with msiinfo and imported back with msibuild, in the text archive format
(.idt) that both use."""
import os
import subprocess
import tempfile


class Table:
    def __init__(self, name, columns, types, keys, rows):
        self.name = name
        self.columns = columns
        self.types = types
        self.keys = keys
        self.rows = rows  # one dict per row, by column name

    def write(self, package):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, self.name + ".idt")
            with open(path, "w", encoding="utf-8", newline="\r\n") as idt:
                idt.write("\t".join(self.columns) + "\n")
                idt.write("\t".join(self.types) + "\n")
                idt.write("\t".join([self.name] + self.keys) + "\n")
                for row in self.rows:
                    idt.write("\t".join(str(row[c]) for c in self.columns) + "\n")
            subprocess.run(["msibuild", package, "-i", path], check=True)


def tables(package):
    out = subprocess.run(["msiinfo", "tables", package], check=True, capture_output=True,
                         text=True).stdout
    return set(out.split())


def read(package, name):
    """The table, or an empty one when the package has none of that name."""
    if name not in tables(package):
        return Table(name, [], [], [], [])
    # msiinfo writes the streams of a table (Binary's data) as files into its working
    # folder: a folder of its own that goes with the call.
    with tempfile.TemporaryDirectory() as folder:
        out = subprocess.run(["msiinfo", "export", os.path.abspath(package), name],
                             check=True, capture_output=True, text=True, cwd=folder).stdout
    lines = out.replace("\r\n", "\n").split("\n")
    columns = lines[0].split("\t")
    types = lines[1].split("\t")
    keys = lines[2].split("\t")[1:]
    rows = [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]
    return Table(name, columns, types, keys, rows)
