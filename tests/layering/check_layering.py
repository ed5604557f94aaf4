#!/usr/bin/env python3
"""Checks that the folders of src/ include each other only downward.

Every `#include "folder/file.h"` line of src/ makes an edge from the folder
of the including file to the folder of the included one. An edge that is not in
allowed_edges.txt beside this script fails the check, and so does a cycle
among the allowed edges themselves, so the list cannot drift into one.

Usage: check_layering.py <src folder> [<allowed edges file>]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def read_allowed(path):
    allowed = set()
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        parts = line.split("->")
        if len(parts) != 2 or not parts[0].strip():
            sys.exit(f"{path}:{number}: expected 'folder -> folder [folder ...]'")
        source = parts[0].strip()
        for target in parts[1].split():
            allowed.add((source, target))
    return allowed


def folder_of(path, src, folders):
    """The deepest known folder holding the path (relative to src)."""
    relative = path.relative_to(src).parent.as_posix()
    while relative not in folders and "/" in relative:
        relative = relative.rsplit("/", 1)[0]
    return relative


def find_cycle(edges):
    graph = {}
    for source, target in edges:
        graph.setdefault(source, set()).add(target)
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return trail + [node, nxt]
            if nxt not in state:
                found = visit(nxt, trail + [node])
                if found:
                    return found
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    src = pathlib.Path(sys.argv[1]).resolve()
    allowed_file = (pathlib.Path(sys.argv[2]) if len(sys.argv) == 3
                    else pathlib.Path(__file__).with_name("allowed_edges.txt"))
    allowed = read_allowed(allowed_file)

    files = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp"))
    folders = {p.relative_to(src).parent.as_posix() for p in files}
    failures = []
    for path in files:
        source = folder_of(path, src, folders)
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target_path = src / included
            if not target_path.exists():
                continue  # a header of the system or of a library
            target = folder_of(target_path, src, folders)
            if target != source and (source, target) not in allowed:
                failures.append(f"{path.relative_to(src)}: {source} -> {target} ({included})")

    cycle = find_cycle(allowed)
    if cycle:
        failures.append("the allowed edges form a cycle: " + " -> ".join(cycle))
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} include(s) against the layering in {allowed_file.name}")
        return 1
    print(f"{len(files)} files, every include goes down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
