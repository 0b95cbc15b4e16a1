#!/usr/bin/env python3
"""The layers' rule, checked over every source of the programs: a file includes only from its own
folder and from the folders listed before it in the README's layout table, and only platform/
includes SDL or emscripten headers. Prints one line per include that breaks the rule
(FILE:LINE: ...) and fails if there is any. A source outside those folders and the ones that may
include anything (tests/, fuzz/, bench/, assets/) is named too: it belongs in a layer.
With the build's links of the libraries (lines "FOLDER TARGET FOLDER LIBRARY", folders as
"./screen"), an include must also follow them: a folder includes from another only when one of
its libraries links one of that folder's, directly or through others; and no library links one
of a layer above its own.
    include_layers.py SOURCE_ROOT [--links LINKS_FILE]
"""
import os
import pathlib
import re
import sys

# The table's first column names the folder; its program folders run from `platform/` to
# `thumbnail/`, bottom layer first, each a library with its CMakeLists.txt.
TABLE_ROW = re.compile(r"^\|\s*`([a-z_/]+)/`\s*\|")
LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANY_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
HOST_HEADER = re.compile(r"^(SDL2?/|SDL[_.]|emscripten[/.])")
SOURCE_SUFFIXES = {".c", ".cc", ".cpp", ".h", ".hpp", ".inc"}
# Top folders whose sources are no layer's and may include anything. Build trees and hidden
# folders hold no sources of the project.
ANY_INCLUDES = {"tests", "fuzz", "bench", "assets"}


def layers(readme):
    text = readme.read_text(encoding="utf-8")
    section = text.split("\n## Layout", 1)[1].split("\n## ", 1)[0]
    folders = [m.group(1) for line in section.splitlines() if (m := TABLE_ROW.match(line))]
    if "platform" not in folders or "thumbnail" not in folders:
        sys.exit("README.md: the layout table names no `platform/` ... `thumbnail/` rows")
    # Rows without a library of their own (debian/) hold no sources.
    programs = folders[folders.index("platform"):folders.index("thumbnail") + 1]
    return [folder for folder in programs if (readme.parent / folder / "CMakeLists.txt").is_file()]


def layer_of(path, order):
    """The layer a path (relative to the root) lies in: the longest folder of the order that holds
    it, or None."""
    best = None
    for folder in order:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def outside_layers(root, order):
    """Sources that lie in no layer and in no folder that may include anything."""
    for folder, subfolders, files in os.walk(root):
        here = pathlib.Path(folder)
        if here == root:
            subfolders[:] = [d for d in subfolders if d not in ANY_INCLUDES and d[0] != "."]
        if (here / "CMakeCache.txt").is_file():
            subfolders[:] = []  # a build tree: what it holds is generated
            continue
        subfolders.sort()
        for file in sorted(files):
            if pathlib.Path(file).suffix in SOURCE_SUFFIXES:
                name = (here / file).relative_to(root).as_posix()
                if layer_of(name, order) is None:
                    yield name


def read_links(path, order, rank, faults):
    """The layers each layer reaches through the links of its libraries and programs, itself
    included (a link followed from library to library, so that a folder reaches only what its
    own targets link); a link to a layer above is a fault."""
    folder_of = {}
    links = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        fields = line.split()
        if len(fields) != 4:
            sys.exit(f"{path}:{number}: not FOLDER TARGET FOLDER LIBRARY")
        folder_of[fields[1]] = layer_of(fields[0].removeprefix("./"), order)
        folder_of[fields[3]] = layer_of(fields[2].removeprefix("./"), order)
        links.setdefault(fields[1], set()).add(fields[3])
        own, linked = folder_of[fields[1]], folder_of[fields[3]]
        if own is not None and linked is not None and rank[linked] > rank[own]:
            faults.append(f"{own}/CMakeLists.txt: {fields[1]} links {fields[3]} of {linked}/, a "
                          f"layer above {own}/")
    reach = {folder: {folder} for folder in order}
    for target, own in folder_of.items():
        if own is None:
            continue
        seen, waiting = set(), [target]
        while waiting:
            for library in links.get(waiting.pop(), ()):
                if library not in seen:
                    seen.add(library)
                    waiting.append(library)
        reach[own] |= {folder_of[library] for library in seen} - {None}
    return reach


def main():
    arguments = sys.argv[1:]
    if len(arguments) not in (1, 3) or (len(arguments) == 3 and arguments[1] != "--links"):
        sys.exit(__doc__)
    root = pathlib.Path(arguments[0]).resolve()
    order = layers(root / "README.md")
    rank = {folder: i for i, folder in enumerate(order)}
    faults = []
    reach = read_links(pathlib.Path(arguments[2]), order, rank, faults) if arguments[2:] else None
    for folder in order:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in SOURCE_SUFFIXES or not source.is_file():
                continue
            name = source.relative_to(root).as_posix()
            own = layer_of(name, order)
            lines = source.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                where = f"{name}:{number}"
                header = ANY_INCLUDE.match(line)
                if header and own != "platform" and HOST_HEADER.match(header.group(1)):
                    faults.append(f"{where}: includes {header.group(1)}; only platform/ sees "
                                  "SDL and emscripten")
                local = LOCAL_INCLUDE.match(line)
                if not local or "/" not in local.group(1):
                    continue
                target = layer_of(local.group(1), order)
                if target is None:
                    continue
                if rank[target] > rank[own]:
                    faults.append(f'{where}: includes "{local.group(1)}" from {target}/, a '
                                  f"layer above {own}/")
                elif reach is not None and target not in reach[own]:
                    faults.append(f'{where}: includes "{local.group(1)}" from {target}/, which '
                                  f"no library of {own}/ links")
    for name in outside_layers(root, order):
        faults.append(f"{name}: lies in no folder of the layout table")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} line(s) above break the layers; the order is the README's layout "
              "table: " + ", ".join(order))
        return 1
    print(f"No include climbs: {', '.join(order)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
