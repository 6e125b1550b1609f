#!/usr/bin/env python3
"""Draws the tool's reports of many chains, and of one cut short, and checks
that nothing in a picture covers its text: no text over text, no line or
marker through text, node marks apart from disk markers, tick labels at
their ticks, all on the page, text at least 9 pt and the page no taller than
A4 holds inside 2.5 cm margins when the picture is 16 cm wide.

Text extents come from a rendering, not from the drawer's own widths: each
text element of a picture is set alone on a row of a second picture, which
rsvg-convert renders to SVG, where each glyph is an outline at its place;
the outlines' points bound the ink.

Usage: picture_layout.py QUELMAR QUELMAR_DRAW CHAIN_CASES_H [COUNT]
"""

import os
import random
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
LIMIT = 30  # seconds for one program run; a run takes milliseconds
ROW = 48  # pixels between the measured texts' baselines
REPORT_WIDTH_CM = 16
SMALLEST_PT = 9
PAGE_CM = 29.7 - 2 * 2.5  # A4 with 2.5 cm margins top and bottom
NODE_MARKER_GAP = 3  # pixels between a node mark and a disk marker
# The mode panels' axis: tick marks from x 96 to 100, labels ending at 92,
# small text's baseline 4.5 px under its middle.
TICK_START, AXIS_X, TICK_LABEL_END = "96", "100", "92"
SMALL_CENTRE_DROP = 4.5
TICK_LABEL_REACH = 14
# Reports of positive chains cut where the tool ends a block, as a run
# stopped at a zero pivot ends its report, and around there.
CUT_CHAIN = "8 1.2e5 5 4e6 0.3"
CUT_LENGTHS = list(range(620, 632)) + [701, 703] + list(range(778, 790)) + [858, 861]


def run(args, cwd, stdin=b""):
    return subprocess.run(args, cwd=cwd, input=stdin, capture_output=True,
                          timeout=LIMIT, start_new_session=True)


def font_size(element, parents):
    for e in [element] + parents:
        if "font-size" in e.attrib:
            return float(e.attrib["font-size"])
    raise AssertionError("a text with no font size")


def text_boxes(root, folder):
    """(box, words, size) of each text: its ink measured from a rendering."""
    width = float(root.attrib["width"])
    texts = [t for t in root.iter(SVG + "text")]
    if not texts:
        return []
    measure = ET.Element(SVG + "svg", {
        "width": str(int(width)), "height": str(ROW * (len(texts) + 1)),
        "font-family": root.attrib["font-family"], "font-size": root.attrib["font-size"]})
    ET.SubElement(measure, SVG + "rect", {"width": "100%", "height": "100%", "fill": "white"})
    for i, t in enumerate(texts):
        copy = ET.fromstring(ET.tostring(t))
        copy.attrib["y"] = str(ROW * (i + 1))
        copy.attrib["fill"] = "black"
        for span in copy.iter(SVG + "tspan"):
            span.attrib.pop("fill", None)
        measure.append(copy)
    svg_path = os.path.join(folder, "measure.svg")
    out_path = os.path.join(folder, "measure.out.svg")
    ET.ElementTree(measure).write(svg_path)
    # Rendered to SVG, the texts become glyph outlines at absolute places.
    result = run(["rsvg-convert", "-f", "svg", "-o", out_path, svg_path], folder)
    assert result.returncode == 0, result.stderr
    ink = [[10 ** 9, 10 ** 9, -10 ** 9, -10 ** 9] for _ in texts]
    for path in ET.parse(out_path).getroot().iter(SVG + "path"):
        numbers = [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", path.attrib["d"])]
        for x, y in zip(numbers[0::2], numbers[1::2]):
            row = int(y / ROW + 0.5) - 1  # the nearest baseline
            if 0 <= row < len(texts):
                box = ink[row]
                box[0], box[1] = min(box[0], x), min(box[1], y)
                box[2], box[3] = max(box[2], x), max(box[3], y)
    boxes = []
    for i, t in enumerate(texts):
        words = "".join(t.itertext())
        x0, y0, x1, y1 = ink[i]
        assert x1 > x0, "the text %r leaves no ink" % words
        base = ROW * (i + 1)
        at = float(t.attrib["y"])
        boxes.append(((x0, at + y0 - base, x1, at + y1 - base), words, font_size(t, [root])))
    return boxes


def overlap(a, b, gap=0.0):
    return a[0] < b[2] + gap and b[0] < a[2] + gap and a[1] < b[3] + gap and b[1] < a[3] + gap


def segment_meets_box(p, q, box):
    """Liang-Barsky clipping of the segment p-q against the box."""
    x0, y0, x1, y1 = box
    dx, dy = q[0] - p[0], q[1] - p[1]
    lo, hi = 0.0, 1.0
    for pk, qk in ((-dx, p[0] - x0), (dx, x1 - p[0]), (-dy, p[1] - y0), (dy, y1 - p[1])):
        if pk == 0:
            if qk < 0:
                return False
        else:
            t = qk / pk
            if pk < 0:
                lo = max(lo, t)
            else:
                hi = min(hi, t)
    return lo <= hi


def shapes(root):
    """Segments (p, q, half width), filled boxes, rings (cx, cy, r) and
    markers of the picture."""
    segments, filled, rings, markers, node_marks = [], [], [], [], []
    width, height = float(root.attrib["width"]), float(root.attrib["height"])
    for e in root.iter():
        tag = e.tag[len(SVG):]
        a = e.attrib
        half = float(a.get("stroke-width", "1")) / 2 if a.get("stroke", "none") != "none" else 0
        if tag == "line":
            segments.append(((float(a["x1"]), float(a["y1"])),
                             (float(a["x2"]), float(a["y2"])), half))
        elif tag == "polyline":
            pts = [tuple(map(float, p.split(","))) for p in a["points"].split()]
            for p, q in zip(pts, pts[1:]):
                segments.append((p, q, half))
        elif tag == "rect":
            x, y, w, h = (float(a[k]) for k in ("x", "y", "width", "height"))
            if (x, y, w, h) == (0, 0, width, height):
                continue  # the ground
            box = (x - half, y - half, x + w + half, y + h + half)
            filled.append(box)
            if w < 12 and h < 12:
                markers.append(box)
        elif tag == "circle":
            cx, cy, r = float(a["cx"]), float(a["cy"]), float(a["r"])
            if a.get("fill") == "white":
                rings.append((cx, cy, r, half))
            else:
                box = (cx - r - half, cy - r - half, cx + r + half, cy + r + half)
                filled.append(box)
                markers.append(box)
        elif tag == "polygon":
            pts = [tuple(map(float, p.split(","))) for p in a["points"].split()]
            xs, ys = [p[0] for p in pts], [p[1] for p in pts]
            box = (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half)
            filled.append(box)
            (node_marks if a.get("fill") == "black" else markers).append(box)
    return segments, filled, rings, markers, node_marks


def tick_faults(root):
    """A tick label stands at its tick: ticks that coincide (less than a
    pixel apart) share one label, and no label moves a whole label pitch
    (15 px) or more from its tick, as one of two coinciding ticks' would."""
    faults = []
    ticks = sorted(float(e.attrib["y1"]) for e in root.iter(SVG + "line")
                   if (e.attrib["x1"], e.attrib["x2"]) == (TICK_START, AXIS_X))
    groups = []  # ticks that coincide
    for y in ticks:
        if groups and y - groups[-1][-1] < 1:
            groups[-1].append(y)
        else:
            groups.append([y])
    owners = {}
    for e in root.iter(SVG + "text"):
        if (e.attrib.get("x"), e.attrib.get("text-anchor")) != (TICK_LABEL_END, "end"):
            continue
        middle = float(e.attrib["y"]) - SMALL_CENTRE_DROP
        at = min(range(len(groups)), key=lambda i: abs(sum(groups[i]) / len(groups[i]) - middle))
        off = abs(sum(groups[at]) / len(groups[at]) - middle)
        words = "".join(e.itertext())
        if off > TICK_LABEL_REACH:
            faults.append("the tick label %r stands %.1f px off its tick" % (words, off))
        if at in owners:
            faults.append("the tick labels %r and %r share one tick" % (owners[at], words))
        owners[at] = words
    return faults


def faults_of(svg_text, folder, must_fit_a4=True):
    root = ET.fromstring(svg_text)
    width, height = float(root.attrib["width"]), float(root.attrib["height"])
    faults = tick_faults(root)
    texts = text_boxes(root, folder)
    segments, filled, rings, markers, node_marks = shapes(root)
    pt_per_px = REPORT_WIDTH_CM / 2.54 * 72 / width
    if must_fit_a4 and height * REPORT_WIDTH_CM / width > PAGE_CM:
        faults.append("%.1f cm high at 16 cm wide: more than an A4 page holds"
                      % (height * REPORT_WIDTH_CM / width))
    for i, (box, words, size) in enumerate(texts):
        if size * pt_per_px < SMALLEST_PT - 1e-9:
            faults.append("%r is %.1f pt at 16 cm" % (words, size * pt_per_px))
        if box[0] < 0 or box[1] < 0 or box[2] > width or box[3] > height:
            faults.append("%r leaves the page: %s" % (words, box))
        for other, other_words, _ in texts[i + 1:]:
            if overlap(box, other, 1):
                faults.append("%r meets %r" % (words, other_words))
        for p, q, half in segments:
            grown = (box[0] - half, box[1] - half, box[2] + half, box[3] + half)
            if segment_meets_box(p, q, grown):
                faults.append("a line %s-%s crosses %r" % (p, q, words))
        for f in filled:
            if overlap(box, f):
                faults.append("a marker or shape %s covers %r" % (f, words))
        for cx, cy, r, half in rings:
            corners = [(box[0], box[1]), (box[0], box[3]), (box[2], box[1]), (box[2], box[3])]
            inside = all((x - cx) ** 2 + (y - cy) ** 2 < (r - half) ** 2 for x, y in corners)
            outside = not overlap(box, (cx - r - half, cy - r - half, cx + r + half, cy + r + half))
            if not inside and not outside:
                faults.append("a circle at %s,%s crosses %r" % (cx, cy, words))
    for n in node_marks:
        for m in markers:
            if overlap(n, m, NODE_MARKER_GAP):
                faults.append("a node mark %s is not apart from a disk marker %s" % (n, m))
    return faults


def chains(cases_header, count):
    typed = re.findall(r'^\s*\{"([^"]+)",', open(cases_header).read(), re.M)
    # Ordinary drive trains, the hand-made chains of the faults seen, and
    # chains that are not physical, drawn in every part; the tables' chains
    # and the generated ones whole.
    out = ["8 1.2e5 5 4e6 0.3", "0.267 3.29e4 3.51 4.55e4 0.391", "1e-3 2.5 1.5e-3 3 1e-3",
            "2 1000 -4 3000 1", "1 1 1 1 0", "1 1 1 0 1", "7.31 3.28e6 0.361 2.02e4 86.9",
            "1e400 1 1 1 1", "-1e400 1 1 1 1", "1 1 1 1 1e-400", "12345 0.00001 1e300 -2 1",
            "-2 -1000 -4 -3000 -1", "0 0 1 1 1", "1 1 0 1 0", "2,5 1000 4 3000 1",
            "1 1e400 1 1 1", "2.505 -5.031e5 0.1583 2.042e4 6.966", "1 1e-6 1e-6 1e6 1e6",
            "1 1 1e-6 1 1", "1e-6 1 1 1 1e-6", "1 1e6 1 1e-6 1e6"]
    every_part = len(out)
    out += [t for t in dict.fromkeys(typed) if t not in out and len(t.split()) == 5]
    rnd = random.Random(41)
    for i in range(count):
        if i % 4 == 3:  # wide spreads
            values = [10 ** rnd.uniform(-30, 30) for _ in range(5)]
        else:
            values = [10 ** rnd.uniform(-1, 1), 10 ** rnd.uniform(4, 6), 10 ** rnd.uniform(-1, 1),
                      10 ** rnd.uniform(4, 6), 10 ** rnd.uniform(-1, 1)]
        if i % 10 == 9:
            values[rnd.randrange(5)] *= rnd.choice([-1, 0])
        out.append(" ".join("%.3g" % v for v in values))
    return out, every_part


def cut_faults(report, drawer, folder):
    """The pictures of the report cut short at each of CUT_LENGTHS bytes."""
    failed = 0
    for length in CUT_LENGTHS:
        with open(os.path.join(folder, "cut.txt"), "wb") as f:
            f.write(report[:length])
        drawn = run([drawer, "cut.txt", "cut.svg"], folder)
        if drawn.returncode != 0:
            print("FAIL the report cut at %d bytes: quelmar-draw: %s" % (length, drawn.stderr))
            failed += 1
            continue
        faults = faults_of(open(os.path.join(folder, "cut.svg"), "rb").read(), folder)
        for f in faults:
            print("FAIL the report cut at %d bytes: %s" % (length, f))
        failed += bool(faults)
    return failed


def main():
    tool, drawer, cases_header = sys.argv[1:4]
    count = int(sys.argv[4]) if len(sys.argv) > 4 else 240
    failed = 0
    all_chains, every_part = chains(cases_header, count)
    with tempfile.TemporaryDirectory() as folder:
        for n, typed in enumerate(all_chains):
            for name in os.listdir(folder):
                os.remove(os.path.join(folder, name))
            run([tool], folder, ("r.txt %s\n" % typed).encode())
            if not os.path.exists(os.path.join(folder, "r.txt")):
                print("FAIL %s: the tool wrote no report" % typed)
                failed += 1
                continue
            # Every part of the pictures for the tables' chains, the whole
            # picture for the generated ones.
            parts = [[], ["--only=chain"], ["--only=modes"], ["--elastic-only"]]
            for part in parts if n < every_part else parts[:1]:
                drawn = run([drawer] + part + ["r.txt", "r.svg"], folder)
                if drawn.returncode != 0:
                    print("FAIL %s %s: quelmar-draw: %s" % (typed, part, drawn.stderr))
                    failed += 1
                    continue
                svg_text = open(os.path.join(folder, "r.svg"), "rb").read()
                faults = faults_of(svg_text, folder)
                for f in faults:
                    print("FAIL %s %s: %s" % (typed, " ".join(part), f))
                failed += bool(faults)
            if typed == CUT_CHAIN:
                failed += cut_faults(open(os.path.join(folder, "r.txt"), "rb").read(), drawer,
                                     folder)
    print("the pictures of %d chains checked, %d with faults" % (len(all_chains), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
