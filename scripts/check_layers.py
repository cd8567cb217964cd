#!/usr/bin/env python3
"""Checks that every C++ #include goes down a floor or stays on its own, as LAYERS lists them.

Usage: check_layers.py [--root DIR] [--layers FILE]
Prints each include that runs up a floor or across to a sibling, with file, line, include and
both floors, and exits 1; exits 0 when there is none.
"""

import argparse
import os
import re
import sys
from dataclasses import dataclass
from pathlib import Path

SOURCE_SUFFIXES = (".h", ".hpp", ".cc", ".cpp", ".h.in", ".cpp.in")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


@dataclass(frozen=True)
class Floor:
    number: int  # 1 is the ground
    name: str


class LayersError(Exception):
    """LAYERS itself is wrong: the check cannot run."""


def read_layers(layers_file: Path, root: Path) -> dict[str, Floor]:
    """Maps each entry (a folder or file relative to root) to its floor."""
    floors: dict[str, Floor] = {}
    names = set()
    lines = layers_file.read_text(encoding="utf-8").splitlines()
    for line_number, line in enumerate(lines, 1):
        text = line.split("#", 1)[0].strip()
        if not text:
            continue
        name, colon, entries = text.partition(":")
        name = name.strip()
        where = f"{layers_file}:{line_number}"
        if not colon or not name or not entries.split():
            raise LayersError(f'{where}: a floor reads "name: folder folder ...", not "{text}"')
        if name in names:
            raise LayersError(f'{where}: the floor "{name}" is listed twice')
        names.add(name)
        floor = Floor(len(names), name)
        for entry in entries.split():
            entry = entry.strip("/")
            if entry in floors:
                raise LayersError(f'{where}: "{entry}" is already on floor "{floors[entry].name}"')
            if not (root / entry).exists():
                raise LayersError(f'{where}: "{entry}" is not in {root}; remove it or fix its name')
            floors[entry] = floor
    if not floors:
        raise LayersError(f"{layers_file} lists no floor")
    return floors


def entry_of(path: str, floors: dict[str, Floor]) -> str | None:
    """The longest entry that is `path` or a folder holding it."""
    parts = path.split("/")
    for length in range(len(parts), 0, -1):
        candidate = "/".join(parts[:length])
        if candidate in floors:
            return candidate
    return None


def source_files(root: Path):
    """C++ sources below root, leaving out hidden folders, node_modules and build trees."""
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(
            name
            for name in subfolders
            if not name.startswith(".")
            and name != "node_modules"
            and not (Path(folder) / name / "CMakeCache.txt").exists()
        )
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield (Path(folder) / name).relative_to(root).as_posix()


def included_path(include: str, including_file: str, root: Path) -> str | None:
    """The tree path an include names, or None for a header from outside the tree."""
    for candidate in (include, (Path(including_file).parent / include).as_posix()):
        candidate = os.path.normpath(candidate)
        if not candidate.startswith("..") and (root / candidate).exists():
            return candidate
    return None


def describe(entry: str, floor: Floor) -> str:
    return f'{entry} (floor {floor.number}, "{floor.name}")'


def check(root: Path, floors: dict[str, Floor]) -> tuple[list[str], int]:
    """Every fault found, and how many includes of the tree were checked."""
    faults = []
    checked = 0
    for path in source_files(root):
        source = entry_of(path, floors)
        if source is None:
            faults.append(f"{path}: is on no floor; add its folder to LAYERS")
            continue
        text = (root / path).read_text(encoding="utf-8", errors="replace")
        for line_number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            include = match.group(1)
            target_path = included_path(include, path, root)
            if target_path is None:
                continue
            checked += 1
            target = entry_of(target_path, floors)
            where = f'{path}:{line_number}: #include "{include}"'
            if target is None:
                faults.append(f"{where} names {target_path}, which is on no floor; add it to LAYERS")
            elif target == source:
                continue
            elif floors[target].number > floors[source].number:
                faults.append(
                    f"{where} runs up a floor: {describe(source, floors[source])} "
                    f"includes {describe(target, floors[target])}"
                )
            elif floors[target].number == floors[source].number:
                faults.append(
                    f"{where} reaches a sibling: {describe(source, floors[source])} "
                    f"includes {describe(target, floors[target])}; siblings do not include "
                    "each other"
                )
    return faults, checked


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    parser.add_argument("--layers", type=Path, help="the floors file (default: ROOT/LAYERS)")
    arguments = parser.parse_args()
    root = arguments.root.resolve()
    layers_file = arguments.layers or root / "LAYERS"
    try:
        floors = read_layers(layers_file, root)
    except (LayersError, OSError) as error:
        print(f"layers: {error}", file=sys.stderr)
        return 1
    faults, checked = check(root, floors)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"layers: {len(faults)} fault(s) against {layers_file}", file=sys.stderr)
        return 1
    print(f"layers: {checked} includes checked; each goes down a floor or stays on its own")
    return 0


if __name__ == "__main__":
    sys.exit(main())
