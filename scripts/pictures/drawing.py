"""Both pictures from one run of the tool on the example."""

import os

from .chain_picture import chain_svg
from .modes_picture import modes_svg
from .tool_run import run_tool
from .tool_text import read_results

NAMES = ("chain.svg", "modes.svg")


def draw(tool, folder):
    """Writes chain.svg and modes.svg into folder; returns the results they
    show."""
    run = run_tool(tool)
    results = read_results(run.console, run.report)
    for name, text in zip(NAMES, (chain_svg(results), modes_svg(results))):
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    return results
