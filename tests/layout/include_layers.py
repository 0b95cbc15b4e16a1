#!/usr/bin/env python3
"""The layers' rule, checked over every source of the programs: a file includes only from its own
folder and from the folders listed before it in the README's layout table, and only platform/
includes SDL or emscripten headers. An include of the project is one in quotes or angle brackets
whose path starts with a layer's folder, or one in quotes that starts with "./" or "../", taken
from the includer's own folder. Prints one line per include that breaks the rule
(FILE:LINE: ...) and fails if there is any. A source outside those folders and the ones that may
include anything (tests/, fuzz/, bench/, assets/: the build-time tools of assets/ too) is named
too: it belongs in a layer.
With the build's links of the libraries (lines "FOLDER TARGET FOLDER LIBRARY", folders as
"./screen"), an include must also follow them: a file includes from another folder only when its
library links one of that folder's, directly or through others; and no library links one of a
layer above its own. Lines "FOLDER TARGET FILE" (the file as "./import/gif_header.cpp") say which
library builds a file; a file that no library names reaches what any library of its folder links.
    include_layers.py SOURCE_ROOT [--links LINKS_FILE]
"""
import os
import pathlib
import posixpath
import re
import sys

# The table's first column names the folder; its program folders run from `platform/` to
# `thumbnail/`, bottom layer first, each a library with its CMakeLists.txt.
TABLE_ROW = re.compile(r"^\|\s*`([a-z_/]+)/`\s*\|")
ANY_INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
HOST_HEADER = re.compile(r"^(SDL2?/|SDL[_.]|emscripten[/.])")
SOURCE_SUFFIXES = {".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inc", ".inl",
                   ".ipp", ".tcc"}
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
    """What each target reaches through its links, followed from library to library, and the
    targets that build each file; a link to a layer above is a fault."""
    folder_of = {}
    links = {}
    built_by = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        fields = line.split()
        if len(fields) == 3:
            folder_of.setdefault(fields[1], layer_of(fields[0].removeprefix("./"), order))
            built_by.setdefault(fields[2].removeprefix("./"), set()).add(fields[1])
            continue
        if len(fields) != 4:
            sys.exit(f"{path}:{number}: not FOLDER TARGET FOLDER LIBRARY nor FOLDER TARGET FILE")
        folder_of[fields[1]] = layer_of(fields[0].removeprefix("./"), order)
        folder_of[fields[3]] = layer_of(fields[2].removeprefix("./"), order)
        links.setdefault(fields[1], set()).add(fields[3])
        own, linked = folder_of[fields[1]], folder_of[fields[3]]
        if own is not None and linked is not None and rank[linked] > rank[own]:
            faults.append(f"{own}/CMakeLists.txt: {fields[1]} links {fields[3]} of {linked}/, a "
                          f"layer above {own}/")
    # A product file that a test builds too takes its reach from the product's libraries only.
    built_by = {name: {t for t in targets if folder_of[t] is not None}
                for name, targets in built_by.items()}
    reach = {}
    for target in folder_of:
        seen, waiting = set(), [target]
        while waiting:
            for library in links.get(waiting.pop(), ()):
                if library not in seen:
                    seen.add(library)
                    waiting.append(library)
        reach[target] = {folder_of[library] for library in seen} - {None}
    return Reach(reach, folder_of, built_by)


class Reach:
    """The layers a file may include from besides its own: what its libraries link, or, for a
    file that no target builds (a header named by none), what any library of its folder links."""

    def __init__(self, reach, folder_of, built_by):
        self.reach = reach
        self.built_by = built_by
        self.of_folder = {}
        for target, own in folder_of.items():
            self.of_folder.setdefault(own, set()).update(reach[target])

    def missing(self, name, own, target):
        """Why the file cannot reach the layer target, or None when it can."""
        if target == own:
            return None
        libraries = sorted(self.built_by.get(name, ()))
        if not libraries:
            if target in self.of_folder.get(own, ()):
                return None
            return f"which no library of {own}/ links"
        if any(target in self.reach[library] for library in libraries):
            return None
        if len(libraries) == 1:
            return f"which its library {libraries[0]} does not link"
        return f"which none of its libraries {', '.join(libraries)} links"


def project_include(name, quote, path, order):
    """The layer an include names, or None for one from outside the project or from the
    includer's own folder: a path that starts with "./" or "../" is the includer's folder's."""
    if quote == '"' and path.startswith(("./", "../")):
        path = posixpath.normpath(posixpath.join(posixpath.dirname(name), path))
        if path.startswith("../"):
            return None
    elif "/" not in path:
        return None
    return layer_of(path, order)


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
                if not header:
                    continue
                quote, path = header.group(1), header.group(2)
                if own != "platform" and HOST_HEADER.match(path):
                    faults.append(f"{where}: includes {path}; only platform/ sees "
                                  "SDL and emscripten")
                target = project_include(name, quote, path, order)
                if target is None:
                    continue
                written = f'"{path}"' if quote == '"' else f"<{path}>"
                if rank[target] > rank[own]:
                    faults.append(f"{where}: includes {written} from {target}/, a "
                                  f"layer above {own}/")
                elif reach is not None and (why := reach.missing(name, own, target)):
                    faults.append(f"{where}: includes {written} from {target}/, {why}")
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
