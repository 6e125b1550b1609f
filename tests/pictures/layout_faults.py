"""What the layout checks of the pictures share: where each text's ink lies,
measured from a rendering, the picture's lines, shapes and markers, and the
faults of a page: no text over text, no line or marker through text, all on
the page, text at least 9 pt and the page no taller than A4 holds inside
2.5 cm margins when the picture is 16 cm wide.

Text extents come from a rendering, not from the drawer's own widths: each
text element of a picture is set alone on a row of a second picture, which
rsvg-convert renders to SVG, where each glyph is an outline at its place;
the outlines' points bound the ink.

A rect of class "area" is shading: text may lie on it and lines may cross
it, so it is no obstacle. A rect of no fill is its four sides. A rect of
class "plate" is a label's opaque ground: it hides the lines drawn before
it where they pass under it, and it may cover no marker and no text but
its own, the first drawn after it.
"""

import math
import os
import re
import subprocess
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
LIMIT = 30  # seconds for one program run; a run takes milliseconds
ROW = 48  # pixels between the measured texts' baselines
REPORT_WIDTH_CM = 16
SMALLEST_PT = 9
PAGE_CM = 29.7 - 2 * 2.5  # A4 with 2.5 cm margins top and bottom
NODE_MARKER_GAP = 3  # pixels between a node mark and a disk marker
# What a text's copy takes from the elements around it to measure the same.
TEXT_STYLE = ("font-family", "font-size", "font-weight", "font-style", "text-anchor",
              "letter-spacing", "dominant-baseline")
# What a shape takes from the elements around it.
STROKE_STYLE = ("stroke", "stroke-width", "fill", "class")
NUMBER = r"-?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][-+]?[0-9]+)?"


def run(args, cwd, stdin=b""):
    return subprocess.run(args, cwd=cwd, input=stdin, capture_output=True,
                          timeout=LIMIT, start_new_session=True)


def walk(root):
    """Each element with the attributes it inherits from its groups (those
    of TEXT_STYLE and STROKE_STYLE) and the transforms above it, outermost
    first."""
    def visit(e, inherited, transforms):
        own = dict(inherited)
        own.update({k: v for k, v in e.attrib.items() if k in TEXT_STYLE + STROKE_STYLE})
        if e is not root and e.tag != SVG + "text" and "transform" in e.attrib:
            transforms = transforms + [e.attrib["transform"]]
        yield e, own, transforms
        if e.tag == SVG + "text":
            return  # its tspans are part of it
        for child in e:
            yield from visit(child, own, transforms)
    yield from visit(root, {}, [])


def transformed(points, transform):
    """The points under an SVG transform list of translate, rotate and scale."""
    for name, args in reversed(re.findall(r"(\w+)\s*\(([^)]*)\)", transform)):
        a = [float(n) for n in re.findall(NUMBER, args)]
        if name == "translate":
            dx, dy = a[0], a[1] if len(a) > 1 else 0.0
            points = [(x + dx, y + dy) for x, y in points]
        elif name == "scale":
            sx, sy = a[0], a[1] if len(a) > 1 else a[0]
            points = [(x * sx, y * sy) for x, y in points]
        elif name == "rotate":
            cx, cy = (a[1], a[2]) if len(a) == 3 else (0.0, 0.0)
            c, s = math.cos(math.radians(a[0])), math.sin(math.radians(a[0]))
            points = [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)
                      for x, y in points]
        else:
            raise AssertionError("a transform the check does not know: %r" % transform)
    return points


def bounds(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def text_boxes(root, folder):
    """(box, words, size) of each text: its ink measured from a rendering,
    turned and moved as its own and its groups' transforms place it."""
    width = float(root.attrib["width"])
    texts = [(e, style, transforms) for e, style, transforms in walk(root)
             if e.tag == SVG + "text"]
    if not texts:
        return []
    measure = ET.Element(SVG + "svg", {
        "width": str(int(width)), "height": str(ROW * (len(texts) + 1)),
        "font-family": root.attrib["font-family"], "font-size": root.attrib["font-size"]})
    ET.SubElement(measure, SVG + "rect", {"width": "100%", "height": "100%", "fill": "white"})
    for i, (t, style, _) in enumerate(texts):
        copy = ET.fromstring(ET.tostring(t))
        for k in TEXT_STYLE:
            if k in style and k not in copy.attrib:
                copy.attrib[k] = style[k]
        copy.attrib.pop("transform", None)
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
    for i, (t, style, transforms) in enumerate(texts):
        words = "".join(t.itertext())
        x0, y0, x1, y1 = ink[i]
        assert x1 > x0, "the text %r leaves no ink" % words
        base = ROW * (i + 1)
        at = float(t.attrib["y"])
        box = (x0, at + y0 - base, x1, at + y1 - base)
        for transform in reversed(transforms + [t.attrib.get("transform", "")]):
            if transform:
                corners = [(box[0], box[1]), (box[0], box[3]), (box[2], box[1]), (box[2], box[3])]
                box = bounds(transformed(corners, transform))
        boxes.append((box, words, float(style.get("font-size", root.attrib["font-size"]))))
    return boxes


def overlap(a, b, gap=0.0):
    return a[0] < b[2] + gap and b[0] < a[2] + gap and a[1] < b[3] + gap and b[1] < a[3] + gap


def segment_meets_box(p, q, box):
    """Whether the segment p-q meets the box."""
    return part_inside(p, q, box) is not None


def path_points(d):
    """The subpaths of a path of straight segments (M L H V Z, absolute or
    relative), each a list of points; a curve's control points join its
    ends, which holds the curve."""
    subpaths, current, start = [], (0.0, 0.0), (0.0, 0.0)
    pen = None
    for command, args in re.findall(r"([MmLlHhVvZzCcSsQqTt])([^MmLlHhVvZzCcSsQqTtAa]*)", d):
        a = [float(n) for n in re.findall(NUMBER, args)]
        relative = command.islower()
        c = command.upper()
        if c == "Z":
            if pen:
                pen.append(start)
            current = start
            continue
        step = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "T": 2}[c]
        for i in range(0, len(a), step):
            chunk = a[i:i + step]
            if c == "H":
                points = [(chunk[0] + (current[0] if relative else 0), current[1])]
            elif c == "V":
                points = [(current[0], chunk[0] + (current[1] if relative else 0))]
            else:
                points = [(chunk[j] + (current[0] if relative else 0),
                           chunk[j + 1] + (current[1] if relative else 0))
                          for j in range(0, len(chunk), 2)]
            if c == "M" and i == 0:
                pen = [points[-1]]
                subpaths.append(pen)
                start = points[-1]
            else:
                pen.extend(points)
            current = points[-1]
    return subpaths


def text_orders(root):
    """Each text's place in drawing order, as text_boxes lists the texts."""
    return [i for i, (e, _, _) in enumerate(walk(root)) if e.tag == SVG + "text"]


def part_inside(p, q, box):
    """The part of the segment p-q inside the box, as fractions (lo, hi)
    along it, or None: Liang-Barsky clipping."""
    x0, y0, x1, y1 = box
    dx, dy = q[0] - p[0], q[1] - p[1]
    lo, hi = 0.0, 1.0
    for pk, qk in ((-dx, p[0] - x0), (dx, x1 - p[0]), (-dy, p[1] - y0), (dy, y1 - p[1])):
        if pk == 0:
            if qk < 0:
                return None
        else:
            t = qk / pk
            if pk < 0:
                lo = max(lo, t)
            else:
                hi = min(hi, t)
    return (lo, hi) if lo <= hi else None


def hidden_under_plates(segment, box, plates):
    """Whether the part of a segment (p, q, half, order) in the box lies
    wholly under plates drawn after it, its stroke's width and all."""
    p, q, half, order = segment
    part = part_inside(p, q, (box[0] - half, box[1] - half, box[2] + half, box[3] + half))
    if part is None:
        return True
    covers = sorted(c for c in (part_inside(p, q, (b[0] + half, b[1] + half, b[2] - half,
                                                   b[3] - half))
                                for b, plate_order in plates if plate_order > order) if c)
    if not covers:
        return False
    reached = part[0]
    for lo, hi in covers:
        if lo > reached:
            break
        reached = max(reached, hi)
    return reached >= part[1]


def shapes(root):
    """Segments (p, q, half width, drawing order), filled boxes, rings (cx,
    cy, r), markers, node marks and plates (box, drawing order) of the
    picture."""
    segments, filled, rings, markers, node_marks, plates = [], [], [], [], [], []
    width, height = float(root.attrib["width"]), float(root.attrib["height"])
    for order, (e, style, transforms) in enumerate(walk(root)):
        tag = e.tag[len(SVG):]
        a = e.attrib
        assert not transforms and "transform" not in a or tag == "text", \
            "a %s under a transform: the check places only text so" % tag
        stroked = style.get("stroke", "none") != "none"
        half = float(style.get("stroke-width", "1")) / 2 if stroked else 0
        if tag == "line":
            segments.append(((float(a["x1"]), float(a["y1"])),
                             (float(a["x2"]), float(a["y2"])), half, order))
        elif tag in ("polyline", "path"):
            if tag == "path":
                runs = path_points(a["d"])
            else:
                runs = [[tuple(map(float, p.split(","))) for p in a["points"].split()]]
            for pts in runs:
                for p, q in zip(pts, pts[1:]):
                    segments.append((p, q, half, order))
            if tag == "path" and style.get("fill", "black") != "none" and runs:
                box = bounds([p for pts in runs for p in pts])
                filled.append((box[0] - half, box[1] - half, box[2] + half, box[3] + half))
        elif tag == "rect":
            if style.get("class") == "area":
                continue  # shading, no obstacle
            x, y, w, h = (float(a[k]) for k in ("x", "y", "width", "height"))
            if a.get("class") == "plate":
                plates.append(((x - half, y - half, x + w + half, y + h + half), order))
                continue
            if (x, y, w, h) == (0, 0, width, height):
                continue  # the ground
            if style.get("fill") == "none":  # an outline: its four sides
                corners = [(x, y), (x + w, y), (x + w, y + h), (x, y + h), (x, y)]
                segments += [(p, q, half, order) for p, q in zip(corners, corners[1:])]
                continue
            box = (x - half, y - half, x + w + half, y + h + half)
            filled.append(box)
            if w < 12 and h < 12:
                markers.append(box)
        elif tag == "circle":
            cx, cy, r = float(a["cx"]), float(a["cy"]), float(a["r"])
            if a.get("fill") in ("white", "none"):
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
        elif tag in ("ellipse", "image", "use"):
            raise AssertionError("a %s, which the check cannot place" % tag)
    return segments, filled, rings, markers, node_marks, plates


def page_faults(root, texts, shown, must_fit_a4=True, node_marks_apart=True):
    """The faults of a page whose texts' boxes are measured and whose
    shapes are shown (as shapes() gives them)."""
    faults = []
    width, height = float(root.attrib["width"]), float(root.attrib["height"])
    segments, filled, rings, markers, node_marks, plates = shown
    orders = text_orders(root)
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
        for segment in segments:
            p, q, half, _ = segment
            grown = (box[0] - half, box[1] - half, box[2] + half, box[3] + half)
            if segment_meets_box(p, q, grown) and not hidden_under_plates(segment, box, plates):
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
    for plate, order in plates:
        own = min((i for i, o in enumerate(orders) if o > order), default=None,
                  key=lambda i: orders[i])
        for i, (box, words, _) in enumerate(texts):
            if i != own and overlap(plate, box):
                faults.append("a plate %s covers %r" % (plate, words))
        for f in filled + [(cx - r - half, cy - r - half, cx + r + half, cy + r + half)
                           for cx, cy, r, half in rings]:
            if overlap(plate, f):
                faults.append("a plate %s covers a marker or shape %s" % (plate, f))
    if node_marks_apart:
        for n in node_marks:
            for m in markers:
                if overlap(n, m, NODE_MARKER_GAP):
                    faults.append("a node mark %s is not apart from a disk marker %s" % (n, m))
    return faults
