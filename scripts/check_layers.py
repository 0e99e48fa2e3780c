#!/usr/bin/env python3
"""Keeps the libraries a one-way graph: every #include "..." under src/ and every library link in
src/CMakeLists.txt must point from a folder to one it may use (the table below), and <SDL...> is
included only by the shell and the toolkit's SDL glue.

Usage: check_layers.py [SOURCE_DIR]   (default: the folder above this script)
Prints each offence as file:line and the pair, and exits 1 if there is any.
"""
import os
import re
import sys

# Lowest first. A folder may include itself and the folders listed for it; a subfolder not named
# here (src/screens/search) counts as its parent (screens). The core and its element classes are
# one layer and use each other.
CORE = ["json", "bson", "graphics", "simulation", "simulation/elements"]
ALLOWED = {
    "json": [],
    "bson": [],
    "graphics": ["json", "bson"],
    "simulation": ["json", "bson", "graphics", "simulation/elements"],
    "simulation/elements": ["json", "bson", "graphics", "simulation"],
    "graphics/renderer": CORE,
    "save": CORE + ["graphics/renderer"],
    "client": CORE + ["graphics/renderer", "save"],
    "ui": CORE + ["graphics/renderer", "save", "client"],
    "ui/sdl": CORE + ["graphics/renderer", "save", "client", "ui"],
    "game": CORE + ["graphics/renderer", "save", "client", "ui"],
    "particle_programs": CORE + ["graphics/renderer", "save", "client", "ui", "game"],
    "scripting": CORE + ["graphics/renderer", "save", "client", "ui", "game", "particle_programs"],
    "screens": CORE + ["graphics/renderer", "save", "client", "ui", "game", "scripting",
                       "particle_programs"],
    "app": CORE + ["graphics/renderer", "save", "client", "ui", "ui/sdl", "game", "scripting",
                   "particle_programs", "screens"],
}
# Interfaces a lower folder drives through virtual calls only, implemented above it: the game
# controller feeds the command interface it is handed, never links the interpreters.
INTERFACE_HEADERS = {("game", "scripting/CommandInterface.h")}
# The only folders that may include SDL's headers: the shell and the toolkit's SDL glue.
SDL_FOLDERS = {"app", "ui/sdl"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def folder_of(relative_dir):
    """The table's folder for a directory below src/ ('' for src/ itself), or None."""
    parts = relative_dir.split("/") if relative_dir else []
    while parts:
        candidate = "/".join(parts)
        if candidate in ALLOWED:
            return candidate
        parts.pop()
    return None


def may_use(source, target):
    return source == target or target in ALLOWED.get(source, ())


def check_includes(src_root, offences):
    for directory, _, names in os.walk(src_root):
        relative_dir = os.path.relpath(directory, src_root).replace(os.sep, "/")
        relative_dir = "" if relative_dir == "." else relative_dir
        for name in sorted(names):
            path = os.path.join(directory, name)
            shown = os.path.join("src", relative_dir, name) if relative_dir else os.path.join("src", name)
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    lines = f.readlines()
            except OSError as error:
                offences.append("%s: cannot read (%s)" % (shown, error))
                continue
            source = folder_of(relative_dir)
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, included = match.groups()
                if included.startswith("SDL"):
                    if source not in SDL_FOLDERS:
                        offences.append("%s:%d: %s -> <%s>: SDL is included only in %s" % (
                            shown, number, source or "src", included, ", ".join(sorted(SDL_FOLDERS))))
                    continue
                if kind == "<":
                    continue
                if source is None:
                    offences.append("%s:%d: the folder %s is not in the table" % (
                        shown, number, relative_dir or "src"))
                    break
                # Quoted includes resolve beside the file first, then from src/.
                beside = os.path.normpath(os.path.join(directory, included))
                if os.path.exists(beside):
                    target_dir = os.path.relpath(os.path.dirname(beside), src_root).replace(os.sep, "/")
                else:
                    target_dir = os.path.dirname(os.path.normpath(included)).replace(os.sep, "/")
                target = folder_of("" if target_dir == "." else target_dir)
                if target is None:
                    offences.append('%s:%d: %s -> "%s": not a folder of the table' % (
                        shown, number, source, included))
                elif not may_use(source, target) and (source, included) not in INTERFACE_HEADERS:
                    offences.append('%s:%d: %s -> %s ("%s") runs against the order' % (
                        shown, number, source, target, included))


def check_links(source_root, offences):
    """vantorel_library(NAME DIR DEPS...) and target_link_libraries(vantorel_X ... vantorel_Y)."""
    path = os.path.join(source_root, "src", "CMakeLists.txt")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    calls = []  # (line, command, arguments)
    for match in re.finditer(r"^\s*(vantorel_library|target_link_libraries)\s*\(([^)]*)\)", text, re.M):
        line = text.count("\n", 0, match.start()) + 1
        calls.append((line, match.group(1), match.group(2).split()))
    folders = {}
    for line, command, arguments in calls:
        if command == "vantorel_library":
            folders["vantorel_" + arguments[0]] = arguments[1]
    for line, command, arguments in calls:
        if command == "vantorel_library":
            library, dependencies = "vantorel_" + arguments[0], arguments[2:]
        else:
            library, dependencies = arguments[0], arguments[1:]
        if library not in folders:
            continue  # the program and imported targets
        source = folder_of(folders[library])
        for dependency in dependencies:
            if dependency not in folders:
                continue  # PUBLIC, PRIVATE and outside libraries
            target = folder_of(folders[dependency])
            if source is None or target is None or not may_use(source, target):
                offences.append("src/CMakeLists.txt:%d: %s (%s) links %s (%s) against the order" % (
                    line, library, source, dependency, target))
    if "LINK_INTERFACE_MULTIPLICITY" in text:
        offences.append("src/CMakeLists.txt: LINK_INTERFACE_MULTIPLICITY: a cycle of more than two libraries")


def main():
    source_root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    offences = []
    check_includes(os.path.join(source_root, "src"), offences)
    check_links(source_root, offences)
    for offence in offences:
        print(offence)
    if offences:
        print("%d include(s) or link(s) against the library order (scripts/check_layers.py)" % len(offences))
        return 1
    print("includes and links follow the library order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
