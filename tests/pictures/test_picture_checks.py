"""The checks of a picture file and of the README's links, on small fixtures."""

import os
import tempfile
import unittest

from pictures.picture_checks import heading_anchors, readme_problems, svg_problems

GOOD = (
    '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">'
    "<title>A picture</title><text>omega2 = 26.24 rad/sec, f2</text><text>-0.49</text></svg>"
)


class SvgProblems(unittest.TestCase):
    def problems(self, text, numbers=("26.24", "-0.49")):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "p.svg")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            return svg_problems(path, numbers)

    def test_a_good_picture_passes(self):
        self.assertEqual(self.problems(GOOD), [])

    def test_each_fault_is_named(self):
        cases = [
            (GOOD.replace("</svg>", ""), "not well-formed XML"),
            (GOOD.replace(' width="100"', ""), "no positive width"),
            (GOOD.replace('height="50"', 'height="0"'), "no positive height"),
            (GOOD.replace("<title>A picture</title>", ""), "no title"),
            (GOOD.replace("A picture", " "), "no title"),
            (GOOD.replace("svg>", "g>").replace("<svg ", "<g "), "root element"),
            (GOOD.replace("26.24", "26.25"), "does not show the number 26.24"),
            # A number is found as a whole word only.
            (GOOD.replace("-0.49", "-0.495"), "does not show the number -0.49"),
        ]
        for text, named in cases:
            with self.subTest(named=named):
                problems = self.problems(text)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(named, problems[0])
                self.assertTrue(problems[0].startswith("p.svg"))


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
