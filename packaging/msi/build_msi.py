#!/usr/bin/env python3
"""build_msi.py WXS PAYLOAD VERSION FILE_VERSION OUTPUT: builds NUV's package. wixl is given
the WiX source without the custom actions it cannot write; anything it prints (a warning,
an assertion over an element it drops) fails the build, as does a declared action or
sequence entry missing from its package. complete_tables.py completes the tables, and
check_rules.py checks the package before it takes the output's name."""
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import complete_tables  # noqa: E402
from complete_tables import WIX  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def wixl_package(wxs_path, payload, version, package):
    """wixl's package of the source, without the actions it cannot write; exits when wixl
    fails or prints anything."""
    ElementTree.register_namespace("", WIX.strip("{}"))
    source = package + ".wxs"
    # The include instructions (the pictures' components) stay in the source wixl reads.
    parser = ElementTree.XMLParser(target=ElementTree.TreeBuilder(insert_pis=True))
    complete_tables.wixl_source(ElementTree.parse(wxs_path, parser)).write(
        source, encoding="utf-8", xml_declaration=True)
    wixl = subprocess.run(["wixl", "-a", "x86", "-D", "Version=" + version, "-I", payload,
                           "-o", package, source], cwd=payload, capture_output=True, text=True)
    os.remove(source)
    if wixl.returncode != 0 or wixl.stderr.strip() or wixl.stdout.strip():
        sys.exit("build_msi.py: wixl did not build %s cleanly:\n%s%s" %
                 (wxs_path, wixl.stdout, wixl.stderr))


def main():
    wxs_path, payload, version, file_version, output = sys.argv[1:6]
    work = output + ".wixl"
    wixl_package(wxs_path, payload, version, work)
    complete_tables.complete(work, ElementTree.parse(wxs_path), payload)
    subprocess.run([sys.executable, os.path.join(HERE, "check_rules.py"), work, file_version],
                   check=True)
    os.replace(work, output)


if __name__ == "__main__":
    main()
