#!/usr/bin/env python3
"""Draws doc/chain.svg and doc/modes.svg from the tool's run on the README's
example (inertias 2, 4, 1; stiffnesses 1000, 3000).

Usage: scripts/draw_pictures.py TOOL [FOLDER]   (FOLDER defaults to doc)
"""

import os
import sys

sys.dont_write_bytecode = True
from pictures.drawing import NAMES, draw  # noqa: E402
from pictures.tool_run import RunError  # noqa: E402
from pictures.tool_text import TextError  # noqa: E402


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    folder = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(__file__), "..", "doc")
    try:
        draw(argv[1], folder)
    except (RunError, TextError) as e:
        print(f"draw_pictures.py: {e}", file=sys.stderr)
        return 1
    for name in NAMES:
        print(f"drew {os.path.normpath(os.path.join(folder, name))}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
