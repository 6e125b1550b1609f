#!/usr/bin/env python3
"""The links and pictures of the installed documents.

place SOURCE FOLDER: writes SOURCE (Markdown) to standard output as it is
installed in FOLDER: a link or picture whose file is installed in FOLDER
leads to it by its bare name; a link to a file that is not installed (the
source tree's own notes) keeps its text and loses its target. A picture
whose file is not in FOLDER stops it, naming the file.

check FILE...: every relative link and picture of each Markdown or HTML
file leads to a file beside it (a Markdown file's links to headings to a
heading), and a Markdown file shows every picture beside it; prints each
that does not and fails.
"""
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from readme_links import readme_problems  # noqa: E402

MARKDOWN_LINK = re.compile(r"(!?)\[([^\]]*)\]\(([^)\s]+)\)")
HTML_REFERENCE = re.compile(r"""\b(?:src|href)="([^"]*)\"""")


def is_relative(target):
    return not (target.startswith("#") or re.match(r"[a-zA-Z][a-zA-Z0-9+.-]*:", target))


def outside_code(lines):
    """The lines of Markdown text outside fenced code blocks, numbered."""
    fenced = False
    for number, line in enumerate(lines, 1):
        if line.startswith("```"):
            fenced = not fenced
            continue
        if not fenced:
            yield number, line


def place(source, folder):
    with open(source, encoding="utf-8") as f:
        lines = f.read().split("\n")
    text_lines = dict(outside_code(lines))
    failed = False

    def placed(match):
        nonlocal failed
        bang, text, target = match.groups()
        if not is_relative(target):
            return match.group(0)
        path, _, anchor = target.partition("#")
        name = os.path.basename(path)
        if os.path.isfile(os.path.join(folder, name)):
            return f"{bang}[{text}]({name}{'#' + anchor if anchor else ''})"
        if bang:
            print(
                f"doc_links.py: {source} shows {target}, which is not installed beside it",
                file=sys.stderr,
            )
            failed = True
            return match.group(0)
        return text

    out = [
        MARKDOWN_LINK.sub(placed, line) if number in text_lines else line
        for number, line in enumerate(lines, 1)
    ]
    if failed:
        return 1
    sys.stdout.write("\n".join(out))
    return 0


def html_problems(path):
    """Every relative src and href of an HTML page names a file beside it."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    folder = os.path.dirname(path)
    problems = []
    for number, line in enumerate(lines, 1):
        for match in HTML_REFERENCE.finditer(line):
            target = match.group(1)
            file = target.partition("#")[0]
            if is_relative(target) and file and not os.path.isfile(os.path.join(folder, file)):
                problems.append(
                    f"{os.path.basename(path)}:{number} links to {target}, which is not beside it"
                )
    return problems


def check(paths):
    problems = []
    for path in paths:
        if path.endswith(".md"):
            folder = os.path.dirname(path)
            pictures = sorted(name for name in os.listdir(folder or ".") if name.endswith(".svg"))
            problems += readme_problems(path, pictures)
        elif path.endswith(".html"):
            problems += html_problems(path)
        else:
            problems.append(f"{path} is neither Markdown nor HTML")
    for problem in problems:
        print(f"doc_links.py: {problem}", file=sys.stderr)
    return 1 if problems else 0


def main(argv):
    if len(argv) == 4 and argv[1] == "place":
        return place(argv[2], argv[3])
    if len(argv) >= 3 and argv[1] == "check":
        return check(argv[2:])
    print("usage: doc_links.py place SOURCE FOLDER | check FILE...", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
