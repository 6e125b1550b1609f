#!/usr/bin/env python3
"""Draws the tool's reports of many chains, and of one cut short, and checks
that nothing in a picture covers its text: no text over text, no line or
marker through text, node marks apart from disk markers, tick labels at
their ticks, all on the page, text at least 9 pt and the page no taller than
A4 holds inside 2.5 cm margins when the picture is 16 cm wide.

Text extents come from a rendering (layout_faults.py).

Usage: picture_layout.py QUELMAR QUELMAR_DRAW CHAIN_CASES_H [COUNT]
"""

import os
import random
import re
import sys
import tempfile
import xml.etree.ElementTree as ET

from layout_faults import SVG, page_faults, run, shapes, text_boxes

# The mode panels' axis: tick marks from x 96 to 100, labels ending at 92,
# small text's baseline 4.5 px under its middle.
TICK_START, AXIS_X, TICK_LABEL_END = "96", "100", "92"
SMALL_CENTRE_DROP = 4.5
TICK_LABEL_REACH = 14
# Reports of positive chains cut where the tool ends a block, as a run
# stopped at a zero pivot ends its report, and around there.
CUT_CHAIN = "8 1.2e5 5 4e6 0.3"
CUT_LENGTHS = list(range(620, 632)) + [701, 703] + list(range(778, 790)) + [858, 861]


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
    return tick_faults(root) + page_faults(root, text_boxes(root, folder), shapes(root),
                                           must_fit_a4)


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
