"""doc/modes.svg: the three mode shapes of the example, one panel each on its
own scale, told apart by line style, marker and heading, not by colour."""

from . import svg
from .nodes import node_positions
from .tool_text import value

WIDTH = 720
TOP = 78  # below the page heading
PANEL_H = 215
HEIGHT = TOP + 3 * PANEL_H + 12
DISK_X = (190, 390, 590)
PLOT_TOP, PLOT_H = 48, 112  # inside a panel
DASHES = (None, "9 5", "12 4 2 4")


def _marker(mode, x, y):
    """Mode 1 a circle, mode 2 a square, mode 3 a triangle."""
    if mode == 1:
        return svg.element("circle", cx=float(x), cy=float(y), r=5, fill="black")
    if mode == 2:
        return svg.element("rect", x=float(x - 4.5), y=float(y - 4.5), width=9, height=9)
    points = [(x, y - 6.5), (x + 6, y + 4), (x - 6, y + 4)]
    return svg.element(
        "polygon", points=" ".join(f"{svg.num(a)},{svg.num(b)}" for a, b in points)
    )


def _line(mode, points):
    return svg.polyline(
        points, stroke="black", stroke_width=2, stroke_dasharray=DASHES[mode - 1]
    )


def _scale(values, top, height):
    """Maps amplitudes to y, the largest at top and the smallest at bottom,
    zero always inside."""
    hi, lo = max(values + [0.0]), min(values + [0.0])
    if hi == lo:
        hi = 1.0  # a shape of zeros lies on the zero line
    return lambda v: top + (hi - v) / (hi - lo) * height


def _heading(frequency, y):
    mode = frequency.mode
    sample = [(30.0, y - 5.0), (78.0, y - 5.0)]
    return [
        _line(mode, sample),
        _marker(mode, 54, y - 5),
        svg.text(
            92,
            y,
            [
                (f"Mode {mode}", {"font_weight": "bold"}),
                (f":  omega{mode} = {frequency.omega} rad/sec,", None),
                (f"  f{mode} = {frequency.hertz} Hz", None),
            ],
            font_size=15,
        ),
    ]


def _panel(frequency, shape, top):
    mode = frequency.mode
    values = [value(c) for c in shape]
    y_of = _scale(values, top + PLOT_TOP, PLOT_H)
    zero_y = y_of(0.0)
    out = _heading(frequency, top + 24)
    for i, x in enumerate(DISK_X):
        out.append(
            svg.element(
                "line",
                x1=x,
                y1=float(top + PLOT_TOP - 6),
                x2=x,
                y2=float(top + PLOT_TOP + PLOT_H + 6),
                stroke="#9a9a9a",
                stroke_dasharray="2 3",
            )
        )
        out.append(
            svg.text(
                x,
                top + PLOT_TOP + PLOT_H + 38,
                f"disk {i + 1}",
                text_anchor="middle",
                font_size=12,
            )
        )
    out.append(
        svg.element("line", x1=120, y1=zero_y, x2=640, y2=zero_y, stroke="black", stroke_width=1)
    )
    out.append(svg.text(112, zero_y + 4.5, "0", text_anchor="end", font_size=12))
    points = [(float(x), y_of(v)) for x, v in zip(DISK_X, values)]
    out.append(_line(mode, points))
    for (x, y), printed, v in zip(points, shape, values):
        out.append(_marker(mode, x, y))
        below = v < 0
        out.append(
            svg.text(x + 9, y + 17 if below else y - 8, printed, font_size=13, font_weight="bold")
        )
    nodes = node_positions(shape)
    for pos in nodes:
        out += _node(pos, values, zero_y)
    if not nodes:
        # Between disks 2 and 3, clear of the guides and the labels.
        rigid = len(set(values)) == 1 and values[0] != 0
        lines = ("no node:", "the chain turns as one body") if rigid else ("no node",)
        for n, line in enumerate(lines):
            out.append(
                svg.text(
                    (DISK_X[1] + DISK_X[2]) / 2,
                    (points[0][1] + zero_y) / 2 + n * 16,
                    line,
                    text_anchor="middle",
                    font_size=12,
                    font_style="italic",
                )
            )
    return out


def _node(pos, values, zero_y):
    """An open circle on the zero line, labelled on the side where the shape
    lies below zero, which the line leaves free above the zero line."""
    i = min(int(pos), len(values) - 2)
    x = DISK_X[0] + float(pos) * (DISK_X[1] - DISK_X[0])
    rising = values[i + 1] > values[i]
    return [
        svg.element(
            "circle", cx=x, cy=zero_y, r=5.5, fill="white", stroke="black", stroke_width=1.5
        ),
        svg.text(
            x - 9 if rising else x + 9,
            zero_y - 8,
            "node",
            text_anchor="end" if rising else "start",
            font_size=12,
            font_style="italic",
        ),
    ]


def modes_svg(results):
    j, k = results.inertias, results.stiffnesses
    body = [
        svg.text(
            WIDTH / 2,
            30,
            "Mode shapes of the chain "
            f"J1 = {j[0]}, k1 = {k[0]}, J2 = {j[1]}, k2 = {k[1]}, J3 = {j[2]}",
            text_anchor="middle",
            font_size=17,
            font_weight="bold",
        ),
        svg.text(
            WIDTH / 2,
            54,
            "Amplitude of each disk as the report gives it, disk 1 at 1;"
            " each mode on its own scale.",
            text_anchor="middle",
            font_size=13,
        ),
    ]
    for n, (frequency, shape) in enumerate(zip(results.frequencies, results.shapes)):
        top = TOP + n * PANEL_H
        if n:
            body.append(
                svg.element("line", x1=20, y1=top, x2=WIDTH - 20, y2=top, stroke="#9a9a9a")
            )
        body += _panel(frequency, shape, top)
    title = (
        f"The three mode shapes of the chain J1 = {j[0]} kg m^2, k1 = {k[0]} N m/rad,"
        f" J2 = {j[1]} kg m^2, k2 = {k[1]} N m/rad, J3 = {j[2]} kg m^2"
    )
    desc = " ".join(
        f"Mode {f.mode}: omega{f.mode} = {f.omega} rad/sec, f{f.mode} = {f.hertz} Hz;"
        f" disks 1 to 3 at {', '.join(s)};"
        f" {_nodes_text(s)}."
        for f, s in zip(results.frequencies, results.shapes)
    )
    return svg.document(WIDTH, HEIGHT, title, desc, body)


def _nodes_text(shape):
    nodes = node_positions(shape)
    if not nodes:
        return "no node"
    where = []
    for pos in nodes:
        if pos.denominator == 1:
            where.append(f"at disk {int(pos) + 1}")
        else:
            where.append(f"between disks {int(pos) + 1} and {int(pos) + 2}")
    return ("one node " if len(nodes) == 1 else f"{len(nodes)} nodes ") + ", ".join(where)
