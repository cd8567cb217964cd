#!/usr/bin/env python3
"""scripts/check_layers.py over small trees built for each case: it passes a tree whose includes
all go down, and fails, naming file, line, include and both floors, on one that does not."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"

LAYERS = """\
# ground first
ground: low
middle: mid/one mid/two      # siblings
upper: mid                   # mid/ itself, above its own sub-folders
top: high
checks: tests               # may include anything below
"""

# Files every tree has; a case adds or replaces some.
BASE_FILES = {
    "LAYERS": LAYERS,
    "low/a.h": "#pragma once\n",
    "mid/one/b.h": '#pragma once\n#include "low/a.h"\n',
    "mid/two/c.h": '#pragma once\n#include "low/a.h"\n',
    "mid/d.h": '#pragma once\n#include "mid/one/b.h"\n#include "mid/two/c.h"\n',
    "high/e.cpp": '#include "mid/d.h"\n#include "low/a.h"\n#include "e_detail.h"\n',
    "high/e_detail.h": "#pragma once\n",
    "tests/t.cpp": '#include "high/e_detail.h"\n#include "low/a.h"\n#include <vector>\n#include "gtest/gtest.h"\n',
}

PASSING = [
    ("includes going down, beside and out of the tree", {}),
    ("a build tree is not read", {"out/CMakeCache.txt": "", "out/gen.cpp": '#include "high/e.cpp"\n'}),
    ("a single-file entry", {"LAYERS": LAYERS + "main: main.cpp\n", "main.cpp": '#include "high/e_detail.h"\n'}),
]

# name, files changed, what the message must hold
FAILING = [
    (
        "an include up a floor",
        {"low/a.h": '#pragma once\n\n#include "high/e_detail.h"\n'},
        ['low/a.h:3: #include "high/e_detail.h" runs up a floor',
         'low (floor 1, "ground")', 'high (floor 4, "top")'],
    ),
    (
        "a sub-folder reaching its parent folder above it",
        {"mid/one/b.h": '#pragma once\n#include "mid/d.h"\n'},
        ['mid/one/b.h:2: #include "mid/d.h" runs up a floor',
         'mid/one (floor 2, "middle")', 'mid (floor 3, "upper")'],
    ),
    (
        "an include between siblings",
        {"mid/two/c.h": '#pragma once\n#include "mid/one/b.h"\n'},
        ['mid/two/c.h:2: #include "mid/one/b.h" reaches a sibling',
         'mid/two (floor 2, "middle")', 'mid/one (floor 2, "middle")'],
    ),
    (
        "a relative include that leaves for a floor above",
        {"low/f.h": '#include "../high/e_detail.h"\n'},
        ['low/f.h:1: #include "../high/e_detail.h" runs up a floor'],
    ),
    (
        "a source on no floor",
        {"stray/g.cpp": '#include "low/a.h"\n'},
        ["stray/g.cpp: is on no floor; add its folder to LAYERS"],
    ),
    (
        "an include of a tree file on no floor",
        {"stray.h": "#pragma once\n", "low/h.h": '#include "stray.h"\n'},
        ['low/h.h:1: #include "stray.h" names stray.h, which is on no floor'],
    ),
    (
        "a floors file naming a folder that is gone",
        {"LAYERS": LAYERS + "gone: nowhere\n"},
        ['"nowhere" is not in'],
    ),
    (
        "a folder on two floors",
        {"LAYERS": LAYERS + "again: low\n"},
        ['"low" is already on floor "ground"'],
    ),
]


def run_checker(files: dict[str, str]) -> subprocess.CompletedProcess:
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for path, text in {**BASE_FILES, **files}.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text, encoding="utf-8")
        return subprocess.run(
            [sys.executable, str(CHECKER), "--root", str(root)],
            capture_output=True,
            text=True,
            check=False,
        )


class CheckLayersTest(unittest.TestCase):
    def test_passes(self):
        for name, files in PASSING:
            with self.subTest(name):
                result = run_checker(files)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("each goes down a floor or stays on its own", result.stdout)

    def test_fails_naming_the_fault(self):
        for name, files, expected in FAILING:
            with self.subTest(name):
                result = run_checker(files)
                self.assertEqual(result.returncode, 1, result.stdout)
                for text in expected:
                    self.assertIn(text, result.stderr)


if __name__ == "__main__":
    unittest.main()
