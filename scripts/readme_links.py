#!/usr/bin/env python3
"""Checks that every relative link of a README leads to a file, a folder or
one of its headings, and that each of the given pictures is shown as an
image with a text.

Usage: scripts/readme_links.py README IMAGE...
"""

import os
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)|<img\s[^>]*src=\"([^\"]+)\"")


def heading_anchors(markdown):
    """The anchors a repository page gives the headings: lower case, blanks as
    hyphens, other punctuation dropped."""
    anchors = set()
    fenced = False
    for line in markdown.splitlines():
        if line.startswith("```"):
            fenced = not fenced
        elif not fenced and re.match(r"#{1,6} ", line):
            title = line.lstrip("#").strip().lower()
            anchors.add(re.sub(r"[^\w\- ]", "", title).replace(" ", "-"))
    return anchors


def readme_problems(readme, images):
    """Every relative link of the README leads to a file or folder, and each
    of images is shown as an image."""
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    base = os.path.dirname(readme)
    anchors = heading_anchors(text)
    problems = []
    shown = set(re.findall(r"!\[[^\]]+\]\(([^)\s]+)\)", text))
    for m in LINK.finditer(text):
        target = m.group(1) or m.group(2)
        if re.match(r"[a-z][a-z0-9+.-]*:", target, re.IGNORECASE):
            continue
        if target.startswith("#"):
            if target[1:] not in anchors:
                problems.append(f"{os.path.basename(readme)} links to {target}, no heading")
            continue
        path = target.split("#")[0]
        if not os.path.exists(os.path.join(base, path)):
            problems.append(f"{os.path.basename(readme)} links to {target}, which does not exist")
    for image in images:
        if image not in shown:
            problems.append(
                f"{os.path.basename(readme)} does not show {image} as an image with a text"
            )
    return problems


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    found = readme_problems(argv[1], argv[2:])
    for p in found:
        print(f"readme_links.py: {p}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
