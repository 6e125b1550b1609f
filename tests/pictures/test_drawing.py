"""The pictures drawn from this build's tool: the same bytes every run, the
same as the committed ones, and the check that fails when they differ.
QUELMAR_BINARY names the tool."""

import os
import shutil
import stat
import tempfile
import time
import unittest

from check_pictures import problems
from pictures.drawing import NAMES, draw
from pictures.tool_run import RunError, run_tool

TOOL = os.environ.get("QUELMAR_BINARY", "")
REPO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def fake_tool(folder, script):
    path = os.path.join(folder, "fake-tool")
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + script + "\n")
    os.chmod(path, stat.S_IRWXU)
    return path


def read(path):
    with open(path, "rb") as f:
        return f.read()


@unittest.skipUnless(TOOL, "QUELMAR_BINARY is not set")
class Drawing(unittest.TestCase):
    def test_two_runs_give_the_committed_bytes(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            draw(TOOL, a)
            draw(TOOL, b)
            for name in NAMES:
                with self.subTest(name=name):
                    self.assertEqual(read(os.path.join(a, name)), read(os.path.join(b, name)))
                    self.assertEqual(
                        read(os.path.join(a, name)),
                        read(os.path.join(REPO, "doc", name)),
                        f"doc/{name} differs from the drawing: make docs redraws it",
                    )

    def test_the_checkout_passes_the_check(self):
        self.assertEqual(problems(TOOL, REPO), [])

    def test_the_check_names_a_changed_or_missing_picture(self):
        with tempfile.TemporaryDirectory() as repo:
            shutil.copytree(os.path.join(REPO, "doc"), os.path.join(repo, "doc"))
            shutil.copy(os.path.join(REPO, "README.md"), repo)
            with open(os.path.join(repo, "doc", "modes.svg"), "ab") as f:
                f.write(b"\n")
            os.remove(os.path.join(repo, "doc", "chain.svg"))
            self.assertEqual(
                problems(TOOL, repo),
                [
                    "doc/chain.svg is missing: make docs draws it",
                    "doc/modes.svg differs from the tool's drawing: make docs redraws it",
                    "README.md links to doc/chain.svg, which does not exist",
                ],
            )


class ToolRun(unittest.TestCase):
    def test_a_tool_that_hangs_is_stopped_at_the_limit(self):
        with tempfile.TemporaryDirectory() as d:
            tool = fake_tool(d, "exec sleep 60")
            start = time.monotonic()
            with self.assertRaisesRegex(RunError, "did not end within 1 s"):
                run_tool(tool, time_limit=1)
            self.assertLess(time.monotonic() - start, 30)

    def test_an_unclean_run_is_refused(self):
        cases = [
            ("exit 0", "status 0, not 1"),
            ("echo ' a note ' >&2; exit 1", "a note"),
            ("cat >/dev/null; exit 1", "left no report"),
        ]
        for script, named in cases:
            with self.subTest(script=script), tempfile.TemporaryDirectory() as d:
                with self.assertRaisesRegex(RunError, named):
                    run_tool(fake_tool(d, script))

    def test_a_missing_tool_is_named(self):
        with self.assertRaisesRegex(RunError, "cannot start /nonexistent/quelmar"):
            run_tool("/nonexistent/quelmar")


if __name__ == "__main__":
    unittest.main()
