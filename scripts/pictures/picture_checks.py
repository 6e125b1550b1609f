"""What the committed pictures and the README must hold: each check returns
a list of problems, empty when it passes."""

import os
import re
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


def _positive_length(text):
    try:
        return text is not None and float(re.sub(r"(px)?$", "", text)) > 0
    except ValueError:
        return False


def svg_problems(path, numbers):
    """The file parses as XML with an svg root that has a width, a height and
    a title, and its texts name each of numbers as a whole word."""
    name = os.path.basename(path)
    try:
        root = ET.parse(path).getroot()
    except (ET.ParseError, OSError) as e:
        return [f"{name} is not well-formed XML: {e}"]
    if root.tag != SVG + "svg":
        return [f"{name}: the root element is {root.tag}, not svg"]
    problems = []
    for attr in ("width", "height"):
        if not _positive_length(root.get(attr)):
            problems.append(f"{name} has no positive {attr}")
    title = root.find(SVG + "title")
    if title is None or not "".join(title.itertext()).strip():
        problems.append(f"{name} has no title")
    words = set()
    for t in root.iter(SVG + "text"):
        words.update(re.split(r"[\s,;:()=]+", "".join(t.itertext())))
    for n in numbers:
        if n not in words:
            problems.append(f"{name} does not show the number {n}")
    return problems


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


def shown_numbers(results):
    """The numbers each picture names, as the tool printed them."""
    inputs = results.inertias + results.stiffnesses
    modes = [n for f in results.frequencies for n in (f.omega, f.hertz)]
    modes += [c for s in results.shapes for c in s]
    return {"chain.svg": inputs, "modes.svg": inputs + modes}
