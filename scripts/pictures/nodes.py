"""The nodes of a mode shape drawn as straight lines between the disks: where
the line meets zero, computed exactly from the printed components."""

from decimal import Decimal
from fractions import Fraction


def exact(printed):
    return Fraction(Decimal(printed))


def node_positions(components):
    """Positions along the chain, disk 1 at 0 and each next disk 1 further,
    as exact fractions in increasing order. A shape with every component 0
    has none: it has no line to cross zero."""
    values = [exact(c) for c in components]
    if all(v == 0 for v in values):
        return []
    found = set()
    for i, v in enumerate(values):
        if v == 0:
            found.add(Fraction(i))
    for i in range(len(values) - 1):
        a, b = values[i], values[i + 1]
        if a * b < 0:
            found.add(i + a / (a - b))
    return sorted(found)
