#!/usr/bin/env python3
"""The floors of docs/architecture.md are the floors of the code.

The document states, in its block of floors, which floors each one uses.
This checks that CMake links each floor's library to exactly those, that
each floor uses only floors stated before it, and that every header a
floor's files include is its own or one of a floor it uses.

check_floors.py SOURCE_DIR
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
# The library each floor builds, where its name is not the folder's.
LIBRARY = {"app": "mainwindow"}

doc = (root / "docs/architecture.md").read_text(encoding="utf-8")
block = re.search(r"```floors\n(.*?)```", doc, re.S)
if not block:
    sys.exit("docs/architecture.md has no ```floors block")
stated = {}
for line in block.group(1).splitlines():
    floor, _, uses = line.partition("→")
    stated[floor.strip()] = [u.strip() for u in uses.split(",") if u.strip()]
floors = list(stated)

faults = []
for i, floor in enumerate(floors):
    below = set(floors[:i])
    for used in stated[floor]:
        if used not in below:
            faults.append(f"{floor} uses {used}, which is not a floor below it")

    cmake = (root / floor / "CMakeLists.txt").read_text(encoding="utf-8")
    library = LIBRARY.get(floor, floor)
    call = re.search(rf"target_link_libraries\(\s*{library}\b(.*?)\)", cmake, re.S)
    linked = set(call.group(1).split()) & set(LIBRARY.get(f, f) for f in floors) if call else set()
    if linked != {LIBRARY.get(u, u) for u in stated[floor]}:
        faults.append(f"{floor}: CMake links {sorted(linked)}, the document says {sorted(stated[floor])}")

# Which floor each header belongs to.
owner = {}
for floor in floors:
    for header in (root / floor).glob("*.h"):
        owner[header.name] = floor
for floor in floors:
    allowed = {floor, *stated[floor]}
    for source in sorted((root / floor).glob("*.[ch]*")):
        if source.suffix not in (".cpp", ".h"):
            continue
        for name in re.findall(r'^#include "([^"]+)"', source.read_text(encoding="utf-8"), re.M):
            if owner.get(name, floor) not in allowed:
                faults.append(f"{source.relative_to(root)} includes {name} of {owner[name]}, a floor it does not use")

for fault in faults:
    print(fault)
if faults:
    sys.exit(1)
print(f"floors ok: {' < '.join(floors)}")
