"""doc/chain.svg: the three disks and two shafts in the order the dialogue
asks for their values, with the example's values, both ends free."""

from . import svg

WIDTH, HEIGHT = 720, 350
AXIS_Y = 165
DISK_X = (160, 360, 560)
DISK_W, DISK_H = 28, 130
SHAFT_H = 14
# Element centres in dialogue order: disk 1, shaft 1, disk 2, shaft 2, disk 3.
ORDER_X = (160, 260, 360, 460, 560)


def _disk(x):
    return svg.element(
        "rect",
        x=float(x - DISK_W / 2),
        y=float(AXIS_Y - DISK_H / 2),
        width=DISK_W,
        height=DISK_H,
        rx=3,
        fill="#d9d9d9",
        stroke="black",
        stroke_width=1.5,
    )


def _shaft(x0, x1):
    return svg.element(
        "rect",
        x=float(x0),
        y=float(AXIS_Y - SHAFT_H / 2),
        width=float(x1 - x0),
        height=SHAFT_H,
        fill="white",
        stroke="black",
        stroke_width=1.5,
    )


def _free_end(x, anchor):
    return [
        svg.text(x, AXIS_Y - 4, "free", text_anchor=anchor, font_style="italic"),
        svg.text(x, AXIS_Y + 14, "end", text_anchor=anchor, font_style="italic"),
    ]


def _labels(i, name, symbol, value, unit):
    x = ORDER_X[i]
    return [
        svg.text(x, 78, name, text_anchor="middle", font_weight="bold"),
        svg.text(x, 262, symbol, text_anchor="middle", font_style="italic", font_size=16),
        svg.text(x, 281, f"{value} {unit}", text_anchor="middle", font_size=12),
        svg.element("circle", cx=x, cy=306, r=10, fill="white", stroke="black"),
        svg.text(x, 311, str(i + 1), text_anchor="middle", font_size=13),
    ]


def chain_svg(results):
    j, k = results.inertias, results.stiffnesses
    items = [
        ("disk 1", "J1", j[0], "kg m\u00b2"),
        ("shaft 1", "k1", k[0], "N m/rad"),
        ("disk 2", "J2", j[1], "kg m\u00b2"),
        ("shaft 2", "k2", k[1], "N m/rad"),
        ("disk 3", "J3", j[2], "kg m\u00b2"),
    ]
    body = [
        svg.text(
            WIDTH / 2,
            34,
            "Three disks joined by two shafts, both ends free",
            text_anchor="middle",
            font_size=17,
            font_weight="bold",
        ),
        # The axis of rotation, as a centre line.
        svg.element(
            "line",
            x1=100,
            y1=AXIS_Y,
            x2=620,
            y2=AXIS_Y,
            stroke="black",
            stroke_width=0.8,
            stroke_dasharray="14 4 3 4",
        ),
        _shaft(DISK_X[0] + DISK_W / 2, DISK_X[1] - DISK_W / 2),
        _shaft(DISK_X[1] + DISK_W / 2, DISK_X[2] - DISK_W / 2),
    ]
    body += [_disk(x) for x in DISK_X]
    body += _free_end(DISK_X[0] - DISK_W / 2 - 48, "end")
    body += _free_end(DISK_X[2] + DISK_W / 2 + 48, "start")
    for i, item in enumerate(items):
        body += _labels(i, *item)
    body.append(
        svg.text(
            WIDTH / 2,
            337,
            "Circled: the order in which the tool asks for the values.",
            text_anchor="middle",
            font_size=13,
        )
    )
    title = "The torsional chain: disk 1, shaft 1, disk 2, shaft 2, disk 3, both ends free"
    desc = (
        "Three disks on one axis, joined by two shafts, with nothing holding either end."
        f" In the order the tool asks for them: inertia J1 of disk 1 ({j[0]} kg m^2),"
        f" stiffness k1 of shaft 1 ({k[0]} N m/rad), inertia J2 of disk 2 ({j[1]} kg m^2),"
        f" stiffness k2 of shaft 2 ({k[1]} N m/rad), inertia J3 of disk 3 ({j[2]} kg m^2)."
    )
    return svg.document(WIDTH, HEIGHT, title, desc, body)
