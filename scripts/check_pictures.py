#!/usr/bin/env python3
"""Checks the pictures in doc/ against a fresh drawing from the tool: the same
bytes, well-formed SVG with a width, height and title that names the numbers
it shows; and that the README's relative links resolve and show both.

Usage: scripts/check_pictures.py TOOL [REPOSITORY]   (the checkout by default)
"""

import filecmp
import os
import sys
import tempfile

sys.dont_write_bytecode = True
from pictures.drawing import NAMES, draw  # noqa: E402
from pictures.picture_checks import readme_problems, shown_numbers, svg_problems  # noqa: E402
from pictures.tool_run import RunError  # noqa: E402
from pictures.tool_text import TextError  # noqa: E402


def problems(tool, repo):
    doc = os.path.join(repo, "doc")
    with tempfile.TemporaryDirectory(prefix="quelmar-pictures-") as fresh:
        try:
            results = draw(tool, fresh)
        except (RunError, TextError) as e:
            return [str(e)]
        found = []
        for name in NAMES:
            committed = os.path.join(doc, name)
            if not os.path.exists(committed):
                found.append(f"doc/{name} is missing: make docs draws it")
            elif not filecmp.cmp(committed, os.path.join(fresh, name), shallow=False):
                found.append(f"doc/{name} differs from the tool's drawing: make docs redraws it")
            else:
                found += svg_problems(committed, shown_numbers(results)[name])
    images = [f"doc/{name}" for name in NAMES]
    return found + readme_problems(os.path.join(repo, "README.md"), images)


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    repo = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(__file__), "..")
    found = problems(argv[1], repo)
    for p in found:
        print(f"check_pictures.py: {p}", file=sys.stderr)
    if found:
        return 1
    print("doc/chain.svg and doc/modes.svg match the tool's drawing, README links resolve")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
