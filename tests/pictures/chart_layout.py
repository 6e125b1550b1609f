#!/usr/bin/env python3
"""Draws quelmar-speeds' charts, the interference chart of a chain and the
design chart of a sweep, over a table of cases and seeded random ones, and
checks each: valid XML (xmllint), no taller than 1.54 times its width (an
A4 page inside 2.5 cm margins at 16 cm wide), text at least 9 pt at 16 cm,
nothing off the page, no text over text, no line or marker through text,
every engine order's label ("0.5×", "12×") there exactly once, and a
title naming the chain's five values and the margin rule whole. With the interference
chart in a file, the table's "chart" column numbers the crossings drawn:
each number stands in exactly one label on a plate ("7", "7, 8", "7–9").

Text extents come from a rendering (layout_faults.py); shading (rects of
class "area") is no obstacle.

Usage: chart_layout.py QUELMAR QUELMAR_SPEEDS [COUNT]
"""

import os
import random
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from layout_faults import LIMIT, SVG, page_faults, run, shapes, text_boxes

TALLEST = 1.54  # height over width
EXAMPLE = "1 2e5 2 1e5 1"  # the chain of the README's design example
# f3 / f2 about 1.4e6: a light middle disk between two heavy ones.
SPREAD = "1 1 1e-12 1 1"
FOUR = "--rpm=600:1800 --orders=four-stroke"
SWEEPS = {"J1": "0.1:10", "k1": "1e4:1e6", "J2": "0.2:20", "k2": "1e4:1e6", "J3": "0.1:10"}
# {f2} and {f3} stand for the chain's frequencies as the tool prints them.
CASES = [
    ("the README's example", FOUR + " " + EXAMPLE),
    ("two-stroke", "--rpm=600:1800 --orders=two-stroke " + EXAMPLE),
    ("24 orders and fixed excitations", FOUR + " --hz=50,100 " + EXAMPLE),
    ("a fixed excitation on f2", FOUR + " --hz={f2} " + EXAMPLE),
    ("fixed excitations on f2 and f3", FOUR + " --hz={f2},{f3} " + EXAMPLE),
    ("the running range at the bottom", "--rpm=1:2 --orders=four-stroke " + EXAMPLE),
    ("the running range at the top", "--rpm=1e6:2e6 --orders=four-stroke " + EXAMPLE),
    ("f2 and f3 10^6 apart", "--rpm=1:20 --orders=four-stroke --hz=50 " + SPREAD),
    ("f2 and f3 10^6 apart, fast", "--rpm=1e6:3e6 --orders=two-stroke " + SPREAD),
    ("margin 0", FOUR + " --margin=0 " + EXAMPLE),
    ("margin 99", FOUR + " --margin=99 " + EXAMPLE),
    ("one order", "--rpm=600:1800 --orders=1 " + EXAMPLE),
    ("orders of a list", "--rpm=900:3000 --orders=1,2,4.5 --margin=15 " + EXAMPLE),
    ("a chain from a report", FOUR + " --hz=50 --report=r.txt"),
    ("the sweep of a chain from a report", FOUR + " --sweep=k1=1e4:1e7 --log --report=r.txt"),
    ("a sweep with many intervals", FOUR + " --sweep=k1=1e3:1e7 --log " + EXAMPLE),
    ("a sweep of 2 steps", FOUR + " --sweep=k1=1e4:1e6 --steps=2 " + EXAMPLE),
    ("a sweep of 10^6 steps", FOUR + " --hz=50 --sweep=k1=1e4:1e6 --steps=1000000 " + EXAMPLE),
    ("a sweep of 10^6 geometric steps",
     FOUR + " --sweep=J2=1e-3:1e3 --log --steps=1000000 " + EXAMPLE),
    ("a sweep from high to low", FOUR + " --sweep=k1=1e6:1e4 " + EXAMPLE),
    ("a geometric sweep from high to low", FOUR + " --sweep=J3=10:0.1 --log " + EXAMPLE),
    ("a sweep 10^6 apart", "--rpm=1:20 --orders=four-stroke --sweep=J2=1e-13:1e-11 --log "
     + SPREAD),
    ("the README's sweep", FOUR + " --sweep=k1=100:1e6 --log 2 100 0.2 5e6 1"),
    ("the README's other sweep", FOUR + " --sweep=k1=100:1e6 --log 1 2e5 2 1e5 1"),
    ("ends in two bands", FOUR + " --hz=7,13,19,29,40 --sweep=k1=100:1e6 --log 1 2e5 2 1e5 1"),
    ("ends past two bands", "--rpm=600:1800 --orders=0.5:24:0.5 --sweep=k1=100:1e6 --log "
     "1 2e5 2 1e5 1"),
    ("the README's coupling", FOUR + " 2 500 0.2 5e6 1"),
    ("values near the ends of the doubles", FOUR + " --hz=50 1e-200 1e-150 3e-190 7e-160 2e-199"),
    ("values spread widely", FOUR + " --hz=50,100 1e-3 1e8 50 3 0.2"),
    ("the sweep of values spread widely", FOUR + " --sweep=k2=1e-3:1e6 --log 1e-3 1e8 50 3 0.2"),
]
for name, span in SWEEPS.items():
    CASES += [
        ("a sweep of %s" % name, "%s --sweep=%s=%s %s" % (FOUR, name, span, EXAMPLE)),
        ("a geometric sweep of %s" % name,
         "%s --hz=50 --sweep=%s=%s --log %s" % (FOUR, name, span, EXAMPLE)),
        ("a sweep of %s with fixed excitations only" % name,
         "--hz=50,100 --sweep=%s=%s %s" % (name, span, EXAMPLE)),
        ("a geometric sweep of %s with two-stroke orders" % name,
         "--rpm=900:3000 --orders=two-stroke --sweep=%s=%s --log --steps=997 %s"
         % (name, span, EXAMPLE)),
    ]
# Runs that must keep what makes them a case.
MANY_INTERVALS = 20
SPREAD_RATIO = (10 ** 5.5, 10 ** 6.5)
# A chain's report, for --report.
REPORT_CHAIN = "8 1.2e5 5 4e6 0.3"


def random_cases(count):
    """Seeded random chains, ranges, orders and margins; every fourth a
    sweep of one of the chain's values."""
    rnd = random.Random(51)
    out = []
    for i in range(count):
        spread = 3 if i % 5 == 4 else 1
        values = [10 ** rnd.uniform(-spread, spread), 10 ** rnd.uniform(3, 3 + 3 * spread),
                  10 ** rnd.uniform(-spread, spread), 10 ** rnd.uniform(3, 3 + 3 * spread),
                  10 ** rnd.uniform(-spread, spread)]
        low = 10 ** rnd.uniform(0, 5)
        words = ["--rpm=%.4g:%.4g" % (low, low * rnd.uniform(1.05, 20)),
                 "--orders=" + rnd.choice(["four-stroke", "two-stroke", "1,2,4.5", "0.5:6:0.5",
                                           "3", "1:24:1"]),
                 "--margin=%.3g" % rnd.choice([0, 5, 10, 20, rnd.uniform(0, 99)])]
        if rnd.random() < 0.3:
            words.append("--hz=" + ",".join("%.4g" % 10 ** rnd.uniform(0, 3)
                                            for _ in range(rnd.randint(1, 3))))
        if i % 4 == 3:
            name = rnd.choice(list(SWEEPS))
            at = values["J1 k1 J2 k2 J3".split().index(name)]
            ends = (at / 10 ** rnd.uniform(0.1, 3), at * 10 ** rnd.uniform(0.1, 3))
            if rnd.random() < 0.3:
                ends = ends[::-1]
            words.append("--sweep=%s=%.4g:%.4g" % (name, ends[0], ends[1]))
            if rnd.random() < 0.6:
                words.append("--log")
            words.append("--steps=%d" % rnd.choice([2, 3, 101, 1000]))
        out.append(("random %d" % i, " ".join(words + ["%.4g" % v for v in values])))
    return out


def frequencies(speeds, chain, folder):
    """f2 and f3 as the tool prints them for the chain's values."""
    result = run([speeds, "--hz=1"] + chain.split(), folder)
    found = re.search(rb"Mode 2: (\S+) Hz; mode 3: (\S+) Hz\.", result.stdout)
    assert found, "quelmar-speeds printed no frequencies for %s: %r" % (chain, result.stdout)
    return found.group(1).decode(), found.group(2).decode()


def order_labels(speeds, words, folder):
    """The label each order of the run must have, from the orders the tool's
    table names: "order 0.5" is labelled "0.5×"."""
    if not any(w.startswith("--orders=") for w in words):
        return []
    plain = [w for w in words
             if not w.startswith(("--sweep=", "--steps=", "--log", "--intervals=", "--csv=",
                                  "--svg="))]
    result = run([speeds] + plain, folder)
    orders = re.findall(r"^\s*(?:\d+\s+)?[23]\s+order (\S+)\s", result.stdout.decode(), re.M)
    assert orders, "quelmar-speeds named no orders for %s: %r" % (plain, result.stderr)
    return [o + "\u00d7" for o in dict.fromkeys(orders)]


def off_page(root, shown):
    """Lines, shapes and shading that leave the page."""
    width, height = float(root.attrib["width"]), float(root.attrib["height"])
    segments, filled = shown[0], shown[1]
    boxes = [(min(p[0], q[0]) - h, min(p[1], q[1]) - h, max(p[0], q[0]) + h, max(p[1], q[1]) + h)
             for p, q, h, _ in segments] + filled
    for e in root.iter(SVG + "rect"):
        if e.attrib.get("class") == "area":
            x, y = float(e.attrib["x"]), float(e.attrib["y"])
            boxes.append((x, y, x + float(e.attrib["width"]), y + float(e.attrib["height"])))
    return ["a line or shape %s leaves the page" % (b,) for b in boxes
            if b[0] < -1e-9 or b[1] < -1e-9 or b[2] > width + 1e-9 or b[3] > height + 1e-9]


def crossing_labels(root):
    """The texts drawn each on a plate (a rect of class "plate" just before
    it): the crossings' labels, "7", "7, 8" or "7–9"."""
    labels, plated = [], False
    for e in root.iter():
        if e.tag == SVG + "rect":
            plated = e.attrib.get("class") == "plate"
        elif e.tag == SVG + "text":
            if plated:
                labels.append("".join(e.itertext()).strip())
            plated = False
    return labels


def label_numbers(label):
    """The numbers a crossing label stands for, or None for a malformed one."""
    one = re.fullmatch(r"([0-9]+)", label)
    two = re.fullmatch(r"([0-9]+), ([0-9]+)", label)
    run_of = re.fullmatch(r"([0-9]+)–([0-9]+)", label)
    if one:
        return [int(one.group(1))]
    if two and int(two.group(2)) == int(two.group(1)) + 1:
        return [int(two.group(1)), int(two.group(2))]
    if run_of and int(run_of.group(2)) > int(run_of.group(1)) + 1:
        return list(range(int(run_of.group(1)), int(run_of.group(2)) + 1))
    return None


def crossing_faults(table, root):
    """With the chart in a file, the table's first column, "chart", holds
    the number of each crossing drawn, blank where none is: the numbers run
    from 1 without a gap and each stands in exactly one label."""
    lines = table.splitlines()
    heads = [i for i, line in enumerate(lines) if line.split()[:2] == ["chart", "mode"]]
    if not heads:
        return ["the table has no column \"chart\""]
    numbers = []
    for line in lines[heads[0] + 1:]:
        words = line.split()
        if len(words) > 2 and words[0].isdigit() and words[1] in ("2", "3"):
            numbers.append(int(words[0]))
    faults = []
    if sorted(numbers) != list(range(1, len(numbers) + 1)):
        faults.append("the table numbers the crossings %s" % numbers)
    labelled = []
    for label in crossing_labels(root):
        got = label_numbers(label)
        if got is None:
            faults.append("the crossing label %r is not \"a\", \"a, b\" or \"a–b\"" % label)
        else:
            labelled += got
    faults += ["crossing %d of the table stands in %d labels" % (n, labelled.count(n))
               for n in numbers if labelled.count(n) != 1]
    faults += ["the chart labels crossing %d, which the table has not" % n
               for n in sorted(set(labelled) - set(numbers))]
    return faults


def title_faults(root, words):
    """The title, its bold lines read as one, names each of the chain's
    values as typed (the swept one "from FROM to TO") and the margin rule
    whole; a report's values it names by name."""
    title = " ".join("".join(e.itertext()) for e in root.iter(SVG + "text")
                     if e.attrib.get("font-weight") == "bold")
    options = dict(w[2:].split("=", 1) for w in words if w.startswith("--") and "=" in w)
    values = [w for w in words if not w.startswith("--")]
    swept = options.get("sweep", "=").split("=")
    wanted = []
    for i, name in enumerate("J1 k1 J2 k2 J3".split()):
        if name == swept[0]:
            wanted.append("%s from %s to %s" % (name, *swept[1].split(":")))
        else:
            wanted.append(name + " " + values[i] if len(values) == 5 else name + " ")
    if "rpm" in options:
        wanted.append("clear: %s%% outside %s to %s rpm"
                      % (options.get("margin", "10"), *options["rpm"].split(":")))
    if "hz" in options:
        wanted.append(options["hz"].replace(",", ", ") + " Hz")
    return ["the title %r does not name %r whole" % (title, w) for w in wanted if w not in title]


def chart_faults(speeds, words, folder):
    """The faults of the chart the run draws, or of the run itself."""
    result = run([speeds] + words + ["--svg=chart.svg"], folder)
    if result.returncode not in (0, 3):
        return ["quelmar-speeds ended with status %d: %s"
                % (result.returncode, result.stderr.decode()[:300])]
    path = os.path.join(folder, "chart.svg")
    if not os.path.exists(path):
        return ["quelmar-speeds drew no chart"]
    lint = subprocess.run(["xmllint", "--noout", path], capture_output=True, timeout=LIMIT)
    if lint.returncode != 0:
        return ["xmllint: " + lint.stderr.decode()[:300]]
    svg_text = open(path, "rb").read()
    root = ET.fromstring(svg_text)
    width, height = float(root.attrib["width"]), float(root.attrib["height"])
    faults = []
    if height > TALLEST * width:
        faults.append("%g px high and %g wide: taller than %g times the width"
                      % (height, width, TALLEST))
    try:
        texts = text_boxes(root, folder)
        shown = shapes(root)
    except AssertionError as e:  # a text off the page leaves no ink to measure
        return faults + ["the chart cannot be measured: %s" % e]
    faults += page_faults(root, texts, shown, node_marks_apart=False)
    faults += off_page(root, shown)
    faults += title_faults(root, words)
    for label in order_labels(speeds, words, folder):
        n = sum(1 for _, w, _ in texts if w.strip() == label)
        if n != 1:
            faults.append("the label %r stands %d times" % (label, n))
    if not any(w.startswith("--sweep=") for w in words):
        faults += crossing_faults(result.stdout.decode(), root)
    return faults


def kept_faults(speeds, name, words, folder):
    """What makes some cases what they are, still so."""
    if name == "a sweep with many intervals":
        result = run([speeds] + words + ["--intervals=-"], folder)
        n = len(result.stdout.splitlines()) - 1
        if n < MANY_INTERVALS:
            return ["only %d intervals, fewer than %d" % (n, MANY_INTERVALS)]
    if name.startswith("f2 and f3 10^6 apart"):
        f2, f3 = frequencies(speeds, SPREAD, folder)
        if not SPREAD_RATIO[0] < float(f3) / float(f2) < SPREAD_RATIO[1]:
            return ["f3 / f2 is %g, not about 10^6" % (float(f3) / float(f2))]
    return []


def main():
    tool, speeds = (os.path.abspath(p) for p in sys.argv[1:3])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 160
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        f2, f3 = frequencies(speeds, EXAMPLE, folder)
        written = run([tool], folder, ("r.txt %s\n" % REPORT_CHAIN).encode())
        assert os.path.exists(os.path.join(folder, "r.txt")), written.stderr
        cases = CASES + random_cases(count)
        for name, typed in cases:
            for file in os.listdir(folder):
                if file != "r.txt":
                    os.remove(os.path.join(folder, file))
            words = typed.format(f2=f2, f3=f3).split()
            faults = kept_faults(speeds, name, words, folder) + chart_faults(speeds, words, folder)
            for f in faults:
                print("FAIL %s (%s): %s" % (name, " ".join(words), f))
            failed += bool(faults)
        # On standard output, the chart is the same.
        checked = len(cases) + 1
        words = (FOUR + " " + EXAMPLE).split()
        run([speeds] + words + ["--svg=chart.svg"], folder)
        piped = run([speeds] + words + ["--svg=-"], folder)
        if piped.stdout != open(os.path.join(folder, "chart.svg"), "rb").read():
            print("FAIL --svg=- writes other bytes than --svg=chart.svg")
            failed += 1
    print("the charts of %d runs checked, %d with faults" % (checked, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
