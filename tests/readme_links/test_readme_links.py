"""The README's link check, on small fixtures."""

import os
import tempfile
import unittest

from readme_links import heading_anchors, readme_problems


class ReadmeProblems(unittest.TestCase):
    def problems(self, text):
        with tempfile.TemporaryDirectory() as d:
            os.mkdir(os.path.join(d, "doc"))
            open(os.path.join(d, "doc", "a.svg"), "w").close()
            readme = os.path.join(d, "README.md")
            with open(readme, "w", encoding="utf-8") as f:
                f.write(text)
            return readme_problems(readme, ["doc/a.svg"])

    def test_links_that_resolve_pass(self):
        text = (
            "# Tool\n\n![A picture](doc/a.svg)\n\nSee [the doc](doc/a.svg#x),"
            " [the folder](doc), [Two words](#two-words), [web](https://example.org/x)"
            " and <img src=\"doc/a.svg\" alt=\"a\">.\n\n## Two words\n"
        )
        self.assertEqual(self.problems(text), [])

    def test_each_fault_is_named(self):
        shown = "![A picture](doc/a.svg)\n"
        cases = [
            (shown + "[x](doc/b.svg)", "links to doc/b.svg, which does not exist"),
            (shown + '<img src="b.png">', "links to b.png, which does not exist"),
            (shown + "[x](#nowhere)", "links to #nowhere, no heading"),
            ("[a link, not an image](doc/a.svg)\n", "does not show doc/a.svg as an image"),
            ("![](doc/a.svg)\n", "does not show doc/a.svg as an image"),
        ]
        for text, named in cases:
            with self.subTest(named=named):
                problems = self.problems(text)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(named, problems[0])

    def test_heading_anchors(self):
        text = "# quelmar\n## Notes and messages\n```\n# not a heading\n```\n### A (b), c!\n"
        self.assertEqual(heading_anchors(text), {"quelmar", "notes-and-messages", "a-b-c"})


if __name__ == "__main__":
    unittest.main()
