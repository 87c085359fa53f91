#!/usr/bin/env python3
"""Holds every include of the tree to the table "Who may include whom" of docs/architecture.md.

The table is the one place the order is written: this check reads it, as Chromium's checkdeps
reads its DEPS files. Each include in quotes (and each in angle brackets that names a file of the
tree) is looked for where the compiler looks for it: beside the including file, then from the top
of the tree (every library's include folder), and for tests/ also from tests/ (their targets add
it). An include found nowhere fails, as does one found in a folder that the including file's
folder may not include. Generated files (AUTOMOC's .moc) are not in the tree and are passed over.

    check-layers.py [TREE]    (the tree this script lies in when not given)
"""

import os
import re
import sys

HEADING = "## Who may include whom"
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
# Folders whose targets add an include folder of their own besides the top of the tree.
EXTRA_INCLUDE_FOLDERS = {"tests": ["tests"]}


def read_table(doc):
    """The table's rows as {folder: set of folders it may include}, in the doc's order."""
    rows = {}
    in_section = False
    with open(doc, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                in_section = line.strip() == HEADING
                continue
            if not in_section or not line.startswith("|"):
                continue
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) != 2 or cells[0] == "folder" or set(cells[0]) <= set("-: "):
                continue
            folder, allowed = cells
            if allowed == "(nothing of ours)":
                rows[folder] = set()
            elif allowed == "every folder above":
                rows[folder] = set(rows)
            elif allowed == "every folder":
                rows[folder] = None  # filled in below, once every row is known
            else:
                rows[folder] = {name.strip() for name in allowed.split(",")}
    for folder, allowed in rows.items():
        if allowed is None:
            rows[folder] = set(rows)
    return rows


def sources(top, folder):
    for root, dirs, files in os.walk(os.path.join(top, folder)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, name)


def resolve(top, folder, path, quoted, included):
    """The file of the tree that the include names, or None."""
    places = [os.path.dirname(path)] if quoted else []
    places.append(top)
    places += [os.path.join(top, extra) for extra in EXTRA_INCLUDE_FOLDERS.get(folder, [])]
    for place in places:
        candidate = os.path.normpath(os.path.join(place, included))
        if os.path.isfile(candidate):
            return candidate
    return None


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    doc = os.path.join(top, "docs", "architecture.md")
    rows = read_table(doc)
    if not rows:
        print(f"{doc}: no table under '{HEADING}'", file=sys.stderr)
        return 1
    problems = []
    for folder, allowed in rows.items():
        unknown = sorted(allowed - set(rows))
        if unknown:
            problems.append(f"{doc}: the row of {folder} names {', '.join(unknown)}, which the table has no row for")
        if not os.path.isdir(os.path.join(top, folder)):
            problems.append(f"{doc}: the table names {folder}/, which the tree does not have")
            continue
        if not os.path.isfile(os.path.join(top, folder, "CMakeLists.txt")):
            problems.append(f"{folder}: no CMakeLists.txt of its own")
        for path in sources(top, folder):
            with open(path, encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
            where = os.path.relpath(path, top)
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted, included = match.group(1) == '"', match.group(2)
                if included.endswith(".moc"):
                    continue
                found = resolve(top, folder, path, quoted, included)
                if found is None:
                    # A header in angle brackets that the tree does not hold is the system's.
                    if quoted:
                        problems.append(f"{where}:{number}: {included} is no file of the tree")
                    continue
                target = os.path.relpath(found, top).split(os.sep)[0]
                if target != folder and target not in allowed:
                    problems.append(f"{where}:{number}: {folder} may not include {target}/ ({included})")
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    print("layers: every include follows the order of docs/architecture.md")
    return 0


if __name__ == "__main__":
    sys.exit(main())
