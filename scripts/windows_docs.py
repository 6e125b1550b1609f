#!/usr/bin/env python3
"""The documents of the Windows zip, made from the sources of the others.

page: writes the manual page's source for Windows: doc/quelmar.1 with its
register windows set, so that its Windows text is in and its Linux text out,
and with the lists of the Windows section of doc/windows.md (how to start
it, what differs on Windows) as tagged paragraphs of its section WINDOWS.

html quelmar|quelmar-draw|quelmar-speeds: writes the source of that manual
page for Windows (doc/quelmar-draw.1 or doc/quelmar-speeds.1 with the
register windows set, as the other) made ready for mandoc -Thtml, whose
preformatted blocks would otherwise show a line that starts with a blank
after an empty line of its own, and lose empty lines.

readme VERSION FOLDER: writes README.txt for the zip's folder FOLDER, lines
ended by LF: packaging/windows/README.txt.in with its fields filled in from
README.md (what the tool does, a session), the manual page for Windows (its
WINDOWS and DIAGNOSTICS sections as mandoc renders them), quelmar-speeds'
page for Windows (what it does, its example) and packaging/windows/files,
which must name every file in FOLDER, README.txt included, and no other.
"""
import os
import re
import subprocess
import sys
import textwrap

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH = 78
# mandoc indents a section's text by 7 columns; README.txt takes them away.
MANUAL_INDENT = 7


class DocError(Exception):
    pass


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


# The file whose section Windows holds the lists of the page for Windows.
WINDOWS_DOC = "doc/windows.md"
# The line of doc/quelmar.1 that the page for Windows replaces with them.
README_LISTS = ".\\\" The lists of doc/windows.md's Windows section go here."


def windows_page(whole_code=False):
    """doc/quelmar.1 for Windows; with whole_code, no line breaks inside the
    code of doc/windows.md's lists, so that a command in plain text can be copied
    from one line."""
    page = read("doc/quelmar.1")
    if page.count(README_LISTS + "\n") != 1:
        raise DocError(f"doc/quelmar.1 has no line {README_LISTS} of its own")
    items = readme_list_items(readme_section("Windows", WINDOWS_DOC))
    if not items:
        raise DocError(f"{WINDOWS_DOC}'s Windows section has no list")
    lists = "".join(tagged_paragraph(item, whole_code) for item in items)
    return ".nr windows 1\n" + page.replace(README_LISTS + "\n", lists)


# The programs beside quelmar whose pages the zip carries, made for Windows
# by the register alone.
OTHER_PROGRAMS = ("quelmar-draw", "quelmar-speeds")


def windows_program_page(program):
    """doc/PROGRAM.1 of a program beside quelmar, for Windows."""
    return ".nr windows 1\n" + read(f"doc/{program}.1")


def windows_draw_page():
    return windows_program_page("quelmar-draw")


def windows_speeds_page():
    return windows_program_page("quelmar-speeds")


def for_html(page):
    """The page with each line of a preformatted block (.nf to .fi) that
    starts with a blank behind a zero-width character, and each empty one
    made a .sp: mandoc -Thtml puts a <br/> before the first, a second line
    break in <pre>, and drops the second. Plain text renders the same."""
    out = []
    preformatted = False
    for line in page.split("\n"):
        if line.startswith(".nf"):
            preformatted = True
        elif line.startswith(".fi"):
            preformatted = False
        elif preformatted and line == "":
            line = ".sp"
        elif preformatted and line[:1] in (" ", "\t"):
            line = "\\&" + line
        out.append(line)
    return "\n".join(out)


def readme_list_items(lines):
    """The items of the Markdown lists in lines, each joined into one line."""
    items = []
    in_item = False
    for line in lines:
        if line.startswith("- "):
            items.append(line[2:].strip())
            in_item = True
        elif in_item and line.startswith("  ") and line.strip():
            items[-1] += " " + line.strip()
        else:
            in_item = False
    return items


def roff_text(markdown, whole_code=False):
    """Markdown inline text as the text of a manual page: code and bold in
    bold, backslashes and minus signs escaped, in lines of at most 80; with
    whole_code, the blanks in code unbreakable."""
    text = markdown.replace("\\", "\\e")

    def code(match):
        text = match.group(1).replace("-", "\\-")
        return "\\fB" + (text.replace(" ", "\\~") if whole_code else text) + "\\fR"

    text = re.sub(r"`([^`]*)`", code, text)
    text = re.sub(r"\*\*([^*]*)\*\*", r"\\fB\1\\fR", text)
    text = re.sub(r"(?<![\w\\])-(?=\d)", r"\\-", text)
    text = "".join(c if ord(c) < 128 else f"\\[u{ord(c):04X}]" for c in text)
    lines = textwrap.wrap(text, 76, break_long_words=False, break_on_hyphens=False)
    return "".join(("\\&" if line[:1] in ".'" else "") + line + "\n" for line in lines)


def tagged_paragraph(item, whole_code=False):
    """A list item "**Tag**: text" or "**Tag** text" as a tagged paragraph."""
    match = re.match(r"\*\*([^*]+)\*\*:? ?(.*)", item)
    if not match:
        return ".IP \\(bu 3\n" + roff_text(item, whole_code)
    return ".TP\n" + roff_text(match.group(1).rstrip(".")) + roff_text(match.group(2), whole_code)


def text_sections(page):
    """A manual page's source rendered as plain text, by section name."""
    text = subprocess.run(
        ["mandoc", "-Tutf8", "-O", f"width={WIDTH + MANUAL_INDENT}"],
        input=tags_on_their_own(page), capture_output=True, encoding="utf-8", check=True,
    ).stdout
    # Bold and underline are overstruck; the text keeps the letters.
    text = re.sub(r".\x08", "", text)
    text = text.replace("\u00a0", " ").replace("\u2022", "-")
    sections = {}
    name = None
    # The first line and the last are the page's head and foot.
    for line in text.rstrip("\n").split("\n")[1:-1]:
        if re.match(r"[A-Z]", line):
            name = line.strip()
            sections[name] = []
        elif name is not None:
            dedented = line[min(MANUAL_INDENT, len(line) - len(line.lstrip(" "))):]
            sections[name].append(dedented.rstrip())
    return {k: "\n".join(v).strip("\n") for k, v in sections.items()}


def tags_on_their_own(page):
    """The page with a break after each tag of a tagged paragraph: mandoc
    would start the text on the tag's last line where what is left of a long
    tag is shorter than the indent ("number The number stopped...")."""
    lines = page.split("\n")
    out = []
    i = 0
    while i < len(lines):
        out.append(lines[i])
        i += 1
        if out[-1] in (".TP", ".TQ"):
            while i < len(lines) and lines[i].endswith("\\"):
                out.append(lines[i])
                i += 1
            if i < len(lines):
                out.append(lines[i])
                i += 1
            if i < len(lines) and lines[i] != ".TQ":
                out.append(".br")
    return "\n".join(out)


def plain(markdown):
    """A Markdown paragraph as plain text: code marks and links dropped."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", markdown)
    text = text.replace("**", "").replace("`", "")
    return textwrap.fill(" ".join(text.split()), WIDTH)


def markdown_blocks(lines):
    """Paragraphs and fenced code blocks, in order, as (kind, lines)."""
    blocks = []
    paragraph = []
    code = None
    for line in lines:
        if code is not None:
            if line.startswith("```"):
                blocks.append(("code", code))
                code = None
            else:
                code.append(line)
        elif line.startswith("```"):
            if paragraph:
                blocks.append(("text", paragraph))
                paragraph = []
            code = []
        elif line.strip():
            paragraph.append(line)
        elif paragraph:
            blocks.append(("text", paragraph))
            paragraph = []
    if paragraph:
        blocks.append(("text", paragraph))
    return blocks


def readme_section(heading, source="README.md"):
    """The lines of the section of that heading in the Markdown file source
    ('' for the lines before the first section)."""
    sections = {"": []}
    name = ""
    fenced = False
    for line in read(source).split("\n"):
        if line.startswith("```"):
            fenced = not fenced
        if not fenced and re.match(r"#{1,2} ", line):
            name = line.lstrip("#").strip()
            sections[name] = []
        else:
            sections[name].append(line)
    if heading not in sections:
        raise DocError(f"{source} has no section {heading}")
    return sections[heading]


def render(blocks):
    out = []
    for kind, lines in blocks:
        if kind == "code":
            out.append("\n".join(("    " + line).rstrip() for line in lines))
        else:
            out.append(plain(" ".join(lines)))
    return "\n\n".join(out)


def intro():
    """What the tool does: the first paragraph of README.md."""
    blocks = [b for b in markdown_blocks(readme_section("quelmar")) if b[0] == "text"]
    if not blocks:
        raise DocError("README.md says nothing before its first section")
    return render(blocks[:1])


def session():
    """README.md's session, up to the report's mode shapes: its text before
    and between its first two code blocks, and those blocks."""
    blocks = markdown_blocks(readme_section("A session"))
    codes = [i for i, b in enumerate(blocks) if b[0] == "code"]
    if len(codes) < 2:
        raise DocError("README.md's A session has no session and report shown")
    return render(blocks[: codes[1] + 1])


def speeds():
    """What quelmar-speeds does and how it is run: the first paragraph of
    its page's DESCRIPTION and its EXAMPLES, for Windows, as mandoc renders
    them."""
    sections = text_sections(windows_speeds_page())
    for name in ("DESCRIPTION", "EXAMPLES"):
        if not sections.get(name):
            raise DocError(f"quelmar-speeds' page for Windows has no section {name}")
    what = sections["DESCRIPTION"].split("\n\n")[0]
    return (what + "\n\nFor example, in cmd in this folder (in PowerShell, with .\\ before"
            " the\nprogram's name),\n\n" + sections["EXAMPLES"])


def listed_files(text):
    """The (name, what it is) of each line of packaging/windows/files."""
    entries = []
    for line in text.split("\n"):
        if line and not line.startswith("#"):
            name, tab, what = line.partition("\t")
            if not tab or not what:
                raise DocError(f"packaging/windows/files: no tab and text after {name}")
            entries.append((name, what))
    return entries


def files(folder, entries):
    """The list of the folder's files, in the order of entries, which must
    name every file of folder, README.txt (written last) included, and no
    other."""
    names = [name for name, _ in entries]
    present = set(os.listdir(folder)) | {"README.txt"}
    if set(names) != present or len(names) != len(present):
        raise DocError(
            "packaging/windows/files lists " + " ".join(sorted(names))
            + "; the zip holds " + " ".join(sorted(present))
        )
    width = max(len(name) for name in names) + 2
    lines = []
    for name, what in entries:
        # A program's name stays whole: "quelmar-draw", not "quelmar-" and "draw".
        wrapped = textwrap.wrap(what, WIDTH - width - 2, break_on_hyphens=False)
        lines.append(f"  {name:<{width}}{wrapped[0]}")
        lines += [" " * (width + 2) + more for more in wrapped[1:]]
    return "\n".join(lines)


def readme(version, folder):
    sections = text_sections(windows_page(whole_code=True))
    fields = {
        "VERSION": version,
        "INTRO": intro(),
        "SESSION": session(),
        "SPEEDS": speeds(),
        "FILES": files(folder, listed_files(read("packaging/windows/files"))),
    }
    for name in ("WINDOWS", "DIAGNOSTICS"):
        if name not in sections:
            raise DocError(f"the manual page for Windows has no section {name}")
        fields[name] = sections[name]

    def filled(match):
        return fields[match.group(1)]

    text = re.sub(r"@([A-Z]+)@", filled, read("packaging/windows/README.txt.in"))
    long = [n for n, line in enumerate(text.split("\n"), 1) if len(line) > 80]
    if long:
        raise DocError(f"README.txt has lines over 80 characters: {long}")
    return text


def main(argv):
    try:
        if argv[1:] == ["page"]:
            sys.stdout.buffer.write(windows_page().encode("utf-8"))
            return 0
        if len(argv) == 3 and argv[1] == "html" and argv[2] in ("quelmar", *OTHER_PROGRAMS):
            page = windows_page() if argv[2] == "quelmar" else windows_program_page(argv[2])
            sys.stdout.buffer.write(for_html(page).encode("utf-8"))
            return 0
        if len(argv) == 4 and argv[1] == "readme":
            sys.stdout.buffer.write(readme(argv[2], argv[3]).encode("utf-8"))
            return 0
    except DocError as e:
        print(f"windows_docs.py: {e}", file=sys.stderr)
        return 1
    print("usage: windows_docs.py page | html quelmar|quelmar-draw|quelmar-speeds"
          " | readme VERSION FOLDER",
          file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
