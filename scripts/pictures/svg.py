"""A small SVG writer: elements as text, coordinates rounded to 0.01 so that
the same drawing gives the same bytes everywhere."""

from xml.sax.saxutils import escape, quoteattr

FONT = "DejaVu Sans, Arial, Helvetica, sans-serif"


def num(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def _attrs(attrs):
    out = []
    for key, v in attrs.items():
        if v is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        out.append(f" {name}={quoteattr(num(v) if isinstance(v, float) else str(v))}")
    return "".join(out)


def element(tag, **attrs):
    return f"<{tag}{_attrs(attrs)}/>"


def text(x, y, content, **attrs):
    """Text at (x, y); content is plain text, or a list of (text, attrs)
    pieces written as tspans."""
    if isinstance(content, str):
        body = escape(content)
    else:
        body = "".join(
            f"<tspan{_attrs(a)}>{escape(t)}</tspan>" if a else escape(t) for t, a in content
        )
    return f"<text{_attrs(dict(x=float(x), y=float(y), **attrs))}>{body}</text>"


def polyline(points, **attrs):
    joined = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    return element("polyline", points=joined, fill="none", **attrs)


def document(width, height, title, desc, body):
    """The whole file: a title and a description for readers that cannot see
    the drawing, then the drawing."""
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}"'
        f' viewBox="0 0 {width} {height}" role="img" aria-labelledby="title desc"'
        f" font-family={quoteattr(FONT)} font-size=\"14\">",
        f'<title id="title">{escape(title)}</title>',
        f'<desc id="desc">{escape(desc)}</desc>',
        element("rect", x=0, y=0, width=width, height=height, fill="white"),
    ]
    lines += body
    lines.append("</svg>")
    return "\n".join(lines) + "\n"
