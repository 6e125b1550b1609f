#!/usr/bin/env python3
"""The links and pictures of the project's documents, in the source tree and
as installed.

place SOURCE FOLDER: writes SOURCE (Markdown) to standard output as it is
installed in FOLDER: a link or picture whose file is installed in FOLDER
leads to it by its bare name; a link to a file that is not installed (the
source tree's own notes) keeps its text and loses its target. A picture
whose file is not in FOLDER stops it, naming the file. Lines from
SOURCE_ONLY to END_SOURCE_ONLY, each alone on a line, speak of the source
tree (make targets, build/ paths) and are left out, with the blank line
after them.

check FILE... [--shows PICTURE...]: every relative link and picture of each
Markdown or HTML file leads to a file or folder (a Markdown file's links to
headings to one of its headings), and each Markdown file shows each PICTURE
(a path as given) as an image with a text; prints each that does not and
fails. Code blocks of Markdown hold no links, pictures or headings.
"""
import os
import re
import sys

# A Markdown link or picture, with its optional title, or an HTML src or
# href (which Markdown may hold too).
LINK = re.compile(
    r"(?P<bang>!?)\[(?P<text>[^\]]*)\]\((?P<target>[^)\s]+)(?P<title>\s+\"[^\"]*\")?\)"
    r"|\b(?:src|href)=\"(?P<reference>[^\"]*)\""
)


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


def heading_anchors(lines):
    """The anchors a repository page gives the headings: lower case, blanks as
    hyphens, other punctuation dropped."""
    anchors = set()
    for _, line in outside_code(lines):
        if re.match(r"#{1,6} ", line):
            title = line.lstrip("#").strip().lower()
            anchors.add(re.sub(r"[^\w\- ]", "", title).replace(" ", "-"))
    return anchors


# Around what only a reader of the source tree can do; HTML comments, which
# a repository page does not show.
SOURCE_ONLY = "<!-- source tree only -->"
END_SOURCE_ONLY = "<!-- end of source tree only -->"


def without_source_only(lines):
    """The lines an installed reader is given: those outside the source tree's
    own passages. A passage left open runs to the end, which a check of the
    README would show as missing text."""
    kept = []
    inside = False
    skip_blank = False
    for line in lines:
        if line == SOURCE_ONLY:
            inside = True
        elif line == END_SOURCE_ONLY:
            inside = False
            skip_blank = True
        elif not inside and not (skip_blank and line == ""):
            kept.append(line)
            skip_blank = False
        else:
            skip_blank = False
    return kept


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


def place(source, folder):
    lines = without_source_only(read_lines(source))
    text_lines = dict(outside_code(lines))
    failed = False

    def placed(match):
        nonlocal failed
        target = match["target"]
        if target is None or not is_relative(target):
            return match.group(0)
        bang, text, title = match["bang"], match["text"], match["title"] or ""
        path, _, anchor = target.partition("#")
        name = os.path.basename(path)
        if os.path.isfile(os.path.join(folder, name)):
            return f"{bang}[{text}]({name}{'#' + anchor if anchor else ''}{title})"
        if bang:
            print(
                f"doc_links.py: {source} shows {target}, which is not installed beside it",
                file=sys.stderr,
            )
            failed = True
            return match.group(0)
        return text

    out = [
        LINK.sub(placed, line) if number in text_lines else line
        for number, line in enumerate(lines, 1)
    ]
    if failed:
        return 1
    sys.stdout.write("\n".join(out))
    return 0


def problems_of(path, pictures):
    """What does not resolve in the Markdown or HTML file at path, and which
    of pictures a Markdown file does not show."""
    name = os.path.basename(path)
    markdown = path.endswith(".md")
    if not markdown and not path.endswith(".html"):
        return [f"{path} is neither Markdown nor HTML"]
    lines = read_lines(path)
    folder = os.path.dirname(path)
    anchors = heading_anchors(lines) if markdown else set()
    problems = []
    shown = set()
    for number, line in outside_code(lines) if markdown else enumerate(lines, 1):
        for match in LINK.finditer(line):
            # In HTML, Markdown's brackets are text.
            if match["target"] is not None and not markdown:
                continue
            target = match["target"] or match["reference"]
            file = target.partition("#")[0]
            if match["bang"] and match["text"]:
                shown.add(os.path.abspath(os.path.join(folder, file)))
            if markdown and target.startswith("#") and target[1:] not in anchors:
                problems.append(f"{name}:{number} links to {target}, no heading")
            elif is_relative(target) and file and not os.path.exists(os.path.join(folder, file)):
                problems.append(f"{name}:{number} links to {target}, which does not exist")
    if markdown:
        for picture in pictures:
            if os.path.abspath(picture) not in shown:
                problems.append(f"{name} does not show {picture} as an image with a text")
    return problems


def check(paths, pictures=()):
    problems = [problem for path in paths for problem in problems_of(path, pictures)]
    for problem in problems:
        print(f"doc_links.py: {problem}", file=sys.stderr)
    return 1 if problems else 0


def main(argv):
    if len(argv) == 4 and argv[1] == "place":
        return place(argv[2], argv[3])
    if len(argv) >= 3 and argv[1] == "check" and argv[2] != "--shows":
        arguments = argv[2:]
        if "--shows" in arguments:
            at = arguments.index("--shows")
            return check(arguments[:at], arguments[at + 1 :])
        return check(arguments)
    print(
        "usage: doc_links.py place SOURCE FOLDER | check FILE... [--shows PICTURE...]",
        file=sys.stderr,
    )
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
