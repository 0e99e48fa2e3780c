#!/usr/bin/env python3
"""Keeps the libraries a one-way graph. The order is the library links of src/CMakeLists.txt
itself: every #include "..." under src/ must point from a folder to its own library or to one
that library links (directly or through others), the links must form no cycle but the one the
core declares below, and <SDL...> is included only by libraries that link SDL.

Usage: check_layers.py [SOURCE_DIR]   (default: the folder above this script)
Prints each offence as file:line and what it breaks, and exits 1 if there is any.
"""
import os
import re
import sys

# Libraries that are one layer and link each other: the world and its element classes call
# each other. Any other cycle is an offence, and so is a pair here that no longer links both ways.
ONE_LAYER = [("vantorel_simulation", "vantorel_elements")]
SDL_TARGET = "PkgConfig::SDL"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
CALL = re.compile(r"^\s*(vantorel_library|target_link_libraries|add_library|file)\s*\(([^)]*)\)", re.M)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}


class Build:
    """What src/CMakeLists.txt says: the folder of each library and what each one links."""

    def __init__(self, source_root):
        self.path = os.path.join(source_root, "src", "CMakeLists.txt")
        with open(self.path, encoding="utf-8") as f:
            text = f.read()
        self.text = text
        self.folders = {}    # library -> folder below src/
        self.links = {}      # library -> [(dependency, line)]
        globs = {}           # variable -> folder, from file(GLOB var ... folder/*.cpp)
        for match in CALL.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            command, arguments = match.group(1), match.group(2).split()
            if command == "file" and len(arguments) >= 3 and arguments[0] in ("GLOB", "GLOB_RECURSE"):
                for pattern in arguments[2:]:
                    if pattern.endswith("/*.cpp"):
                        globs[arguments[1]] = pattern[:-len("/*.cpp")]
            elif command == "vantorel_library":
                library = "vantorel_" + arguments[0]
                self.folders[library] = arguments[1]
                self.links.setdefault(library, []).extend((d, line) for d in arguments[2:])
            elif command == "add_library" and len(arguments) >= 3:
                variable = re.fullmatch(r"\$\{(\w+)\}", arguments[2])
                if variable and variable.group(1) in globs:
                    self.folders[arguments[0]] = globs[variable.group(1)]
            elif command == "target_link_libraries" and arguments:
                self.links.setdefault(arguments[0], []).extend(
                    (d, line) for d in arguments[1:] if d not in LINK_KEYWORDS)

    def library_of(self, folder):
        """The library a folder below src/ belongs to ('' is src/ itself), or None: the one whose
        folder is the longest that holds it (src/screens/search is screens', src/simulation/elements
        is a library of its own)."""
        best = None
        for library, root in self.folders.items():
            if folder == root or folder.startswith(root + "/"):
                if best is None or len(root) > len(self.folders[best]):
                    best = library
        return best

    def direct(self, library):
        return [d for d, _ in self.links.get(library, ()) if d in self.folders]

    def reach(self, library):
        """Every library linked from library, through any number of links."""
        seen, stack = set(), list(self.direct(library))
        while stack:
            dependency = stack.pop()
            if dependency not in seen:
                seen.add(dependency)
                stack.extend(self.direct(dependency))
        return seen

    def links_sdl(self, library):
        return any(d == SDL_TARGET for d, _ in self.links.get(library, ()))


def check_links(build, offences):
    declared = {frozenset(pair) for pair in ONE_LAYER}
    for a, b in ONE_LAYER:
        if not (b in build.direct(a) and a in build.direct(b)):
            offences.append("scripts/check_layers.py: %s and %s are named one layer but do not link "
                            "each other" % (a, b))
    for library in sorted(build.folders):
        for dependency, line in build.links.get(library, ()):
            if dependency not in build.folders:
                continue  # outside libraries
            if library in build.reach(dependency) and frozenset((library, dependency)) not in declared:
                offences.append("src/CMakeLists.txt:%d: %s links %s, which links it back: a cycle" % (
                    line, library, dependency))
    if "LINK_INTERFACE_MULTIPLICITY" in build.text:
        offences.append("src/CMakeLists.txt: LINK_INTERFACE_MULTIPLICITY: a cycle of more than two libraries")


def check_includes(build, src_root, offences):
    for directory, _, names in os.walk(src_root):
        relative_dir = os.path.relpath(directory, src_root).replace(os.sep, "/")
        relative_dir = "" if relative_dir == "." else relative_dir
        source = build.library_of(relative_dir)
        for name in sorted(names):
            if name == "CMakeLists.txt":
                continue
            path = os.path.join(directory, name)
            shown = "/".join(p for p in ("src", relative_dir, name) if p)
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    lines = f.readlines()
            except OSError as error:
                offences.append("%s: cannot read (%s)" % (shown, error))
                continue
            if source is None:
                offences.append("%s: the folder %s belongs to no library of src/CMakeLists.txt" % (
                    shown, relative_dir or "src"))
                continue
            reach = build.reach(source)
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, included = match.groups()
                if included.startswith("SDL"):
                    if not build.links_sdl(source):
                        offences.append("%s:%d: %s includes <%s> but does not link %s" % (
                            shown, number, source, included, SDL_TARGET))
                    continue
                if kind == "<":
                    continue
                # Quoted includes resolve beside the file first, then from src/.
                beside = os.path.normpath(os.path.join(directory, included))
                if os.path.exists(beside):
                    target_dir = os.path.relpath(os.path.dirname(beside), src_root).replace(os.sep, "/")
                else:
                    target_dir = os.path.dirname(os.path.normpath(included)).replace(os.sep, "/")
                target = build.library_of("" if target_dir == "." else target_dir)
                if target is None:
                    offences.append('%s:%d: "%s" is in no library of src/CMakeLists.txt' % (
                        shown, number, included))
                elif target != source and target not in reach:
                    offences.append('%s:%d: %s -> %s ("%s"): %s does not link it' % (
                        shown, number, source, target, included, source))


def main():
    source_root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = Build(source_root)
    offences = []
    check_links(build, offences)
    check_includes(build, os.path.join(source_root, "src"), offences)
    for offence in offences:
        print(offence)
    if offences:
        print("%d include(s) or link(s) against the library order of src/CMakeLists.txt" % len(offences))
        return 1
    print("includes follow the library links, and the links form no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
