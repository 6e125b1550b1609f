"""Runs the built tool on one dialogue and returns its console text and report."""

import os
import signal
import subprocess
import tempfile
from dataclasses import dataclass

# The README's example, typed in dialogue order: inertia 1, stiffness 1,
# inertia 2, stiffness 2, inertia 3.
EXAMPLE = ("2", "1000", "4", "3000", "1")

# A run takes milliseconds; this only bounds a tool that hangs.
TIME_LIMIT_SECONDS = 30


class RunError(Exception):
    """The tool did not give a clean run: the text says why."""


@dataclass
class ToolRun:
    console: str
    report: str


def _text(raw):
    return raw.decode("latin-1").replace("\r\n", "\n")


def run_tool(tool, values=EXAMPLE, time_limit=TIME_LIMIT_SECONDS):
    """A run in a new session, so that the key wait ends at once, in a
    temporary folder that receives the report."""
    with tempfile.TemporaryDirectory(prefix="quelmar-pictures-") as work:
        typed = "report.txt " + " ".join(values) + "\n"
        try:
            proc = subprocess.Popen(
                [os.path.abspath(tool)],
                stdin=subprocess.PIPE,
                stdout=subprocess.PIPE,
                stderr=subprocess.PIPE,
                cwd=work,
                start_new_session=True,
            )
        except OSError as e:
            raise RunError(f"cannot start {tool}: {e.strerror}") from e
        try:
            out, err = proc.communicate(typed.encode(), timeout=time_limit)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.communicate()
            raise RunError(
                f"{tool} did not end within {time_limit} s of the example's dialogue"
            ) from None
        if proc.returncode != 1 or err:
            raise RunError(
                f"{tool} ended with status {proc.returncode}, not 1, or wrote notes: "
                + _text(err).strip()
            )
        try:
            with open(os.path.join(work, "report.txt"), "rb") as f:
                report = f.read()
        except OSError as e:
            raise RunError(f"{tool} left no report: {e.strerror}") from e
    return ToolRun(console=_text(out), report=_text(report))
