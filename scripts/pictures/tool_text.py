"""What the pictures show, read from the tool's console text and report: the
numbers stay as the tool printed them."""

import re
from dataclasses import dataclass


class TextError(Exception):
    """The tool's text lacks a line the pictures need: the text says which."""


@dataclass
class Frequency:
    mode: int
    omega: str  # rad/sec, as printed
    hertz: str  # Hz, as printed


@dataclass
class ChainResults:
    inertias: list  # disks 1 to 3, as the report echoes them
    stiffnesses: list  # shafts 1 and 2
    frequencies: list  # Frequency for modes 1 to 3
    shapes: list  # modes 1 to 3, each the three components as printed


def _one(pattern, text, what):
    found = re.findall(pattern, text, re.MULTILINE)
    if len(found) != 1:
        raise TextError(f"expected one line with {what}, found {len(found)}")
    return found[0]


def read_frequencies(console):
    out = []
    for mode in (1, 2, 3):
        omega = _one(rf"^ omega{mode} = +(\S+) rad/sec$", console, f"omega{mode}")
        hertz = _one(rf"^ f{mode} = +(\S+) Hz$", console, f"f{mode}")
        out.append(Frequency(mode, omega, hertz))
    return out


def read_inputs(report):
    inertias = [
        _one(rf"^ Inertia of disk  {d} = +(\S+)$", report, f"the inertia of disk {d}")
        for d in (1, 2, 3)
    ]
    # The report names the shafts' lines "Stiffness of disk".
    stiffnesses = [
        _one(rf"^ Stiffness of disk  {s} = +(\S+)$", report, f"the stiffness of shaft {s}")
        for s in (1, 2)
    ]
    return inertias, stiffnesses


def read_shapes(report):
    shapes = []
    for mode in (1, 2, 3):
        block = _one(
            rf"^ Displacement Vector {mode}\n\n((?: +\S+\n){{3}})",
            report,
            f"displacement vector {mode} and its three components",
        )
        shapes.append(block.split())
    return shapes


def read_results(console, report):
    inertias, stiffnesses = read_inputs(report)
    return ChainResults(inertias, stiffnesses, read_frequencies(console), read_shapes(report))


def value(printed):
    """The number a printed text stands for; the pictures place points by it."""
    try:
        v = float(printed)
    except ValueError:
        v = float("nan")
    if v != v or v in (float("inf"), float("-inf")):
        raise TextError(f"{printed} is not a finite number: the pictures cannot show it")
    return v
