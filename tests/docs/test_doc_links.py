"""The installed README's links, and the check of the documents' links and
pictures, on small fixtures."""

import contextlib
import io
import os
import tempfile
import unittest

import doc_links

README = """# tool

![The chain](doc/chain.svg)

See [A session](#a-session), [the design](doc/design.md) and
[the site](https://example.org/x.svg); [titled](doc/chain.svg "The chain").

```
![not a picture](doc/chain.svg)
```

## A session
"""


class Place(unittest.TestCase):
    def place(self, text, installed):
        with tempfile.TemporaryDirectory() as d:
            source = os.path.join(d, "README.md")
            with open(source, "w", encoding="utf-8") as f:
                f.write(text)
            folder = os.path.join(d, "installed")
            os.mkdir(folder)
            for name in installed:
                open(os.path.join(folder, name), "w").close()
            out, err = io.StringIO(), io.StringIO()
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
                status = doc_links.place(source, folder)
            return status, out.getvalue(), err.getvalue()

    def test_each_reference_as_installed(self):
        status, out, _ = self.place(README, ["chain.svg"])
        self.assertEqual(status, 0)
        cases = [
            ("a picture installed beside it: its bare name", "![The chain](chain.svg)"),
            (
                "a source note not installed: its text only",
                "See [A session](#a-session), the design and",
            ),
            ("a heading of the same page: as it was", "[A session](#a-session)"),
            ("a web address: as it was", "[the site](https://example.org/x.svg)"),
            ("a title: kept", '[titled](chain.svg "The chain")'),
            ("code: as it was", "```\n![not a picture](doc/chain.svg)\n```"),
        ]
        for what, expected in cases:
            with self.subTest(what):
                self.assertIn(expected, out)
        self.assertEqual(out.count("doc/"), 1, "only the code keeps a path into doc/")

    def test_source_tree_passages_left_out(self):
        text = (
            "# tool\n\nbefore\n\n<!-- source tree only -->\n## Quick start\n\n"
            "make run\n<!-- end of source tree only -->\n\nafter\n"
        )
        status, out, _ = self.place(text, [])
        self.assertEqual(status, 0)
        self.assertEqual(out, "# tool\n\nbefore\n\nafter\n")

    def test_the_readme_as_installed_speaks_of_no_source_tree(self):
        root = os.path.join(os.path.dirname(__file__), "..", "..")
        with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
            text = f.read()
        status, out, _ = self.place(text, ["chain.svg", "modes.svg", "own-chain.svg",
                                           "speeds-chart.svg", "design-chart.svg"])
        self.assertEqual(status, 0)
        for source_only in ["make run", "make test", "build/release", "make windows", "<!--"]:
            with self.subTest(source_only):
                self.assertNotIn(source_only, out)
        self.assertIn("| quelmar\n", out, "the installed commands stay")

    def test_a_picture_not_installed_stops_it(self):
        status, out, err = self.place(README, [])
        self.assertEqual(status, 1)
        self.assertEqual(out, "")
        self.assertIn("doc/chain.svg, which is not installed beside it", err)


class Check(unittest.TestCase):
    def problems(self, name, text, beside=(), shows=()):
        """The status and the problems of checking a file of that name and
        text, with the files beside it and the pictures it must show."""
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            for other in beside:
                os.makedirs(os.path.dirname(os.path.join(d, other)), exist_ok=True)
                open(os.path.join(d, other), "w").close()
            err = io.StringIO()
            with contextlib.redirect_stderr(err):
                status = doc_links.check([path], [os.path.join(d, p) for p in shows])
            return status, err.getvalue()

    def test_documents_whose_links_resolve_pass(self):
        cases = [
            (
                "page.html",
                '<img src="chain.svg"/><a href="#WINDOWS">x</a><a href="https://x.org/">y</a>',
                ["chain.svg"],
                [],
            ),
            ("README.md", "![c](chain.svg) [s](#s)\n\n## S\n", ["chain.svg"], ["chain.svg"]),
            # A link to the page itself names no file.
            ("top.html", '<a href="">top</a>', [], []),
            (
                "README.md",
                "# Tool\n\n![A picture](doc/a.svg)\n\nSee [the doc](doc/a.svg#x),"
                " [the folder](doc), [Two words](#two-words), [web](https://example.org/x)"
                ' and <img src="doc/a.svg" alt="a">.\n\n## Two words\n',
                ["doc/a.svg"],
                ["doc/a.svg"],
            ),
            ("README.md", '![c](chain.svg "The chain")\n', ["chain.svg"], ["chain.svg"]),
            # Code is shown as typed: what looks like a link in it is none.
            ("README.md", "```\n[x](nowhere.md) [y](#nowhere)\n```\n", [], []),
            # In HTML, Markdown's brackets are text.
            ("page.html", "<p>[x](nowhere.md)</p>", [], []),
        ]
        for name, text, beside, shows in cases:
            with self.subTest(text):
                self.assertEqual(self.problems(name, text, beside, shows), (0, ""))

    def test_each_fault_is_named(self):
        shown = "![A picture](doc/a.svg)\n"
        cases = [
            ("page.html", '<p>x</p>\n<img src="chain.svg"/>', [], [], "page.html:2 links to chain"),
            ("page.html", '<a href="doc/q.1#X">m</a>', ["q.1"], [], "links to doc/q.1#X"),
            # HTML has no code fences of Markdown's.
            ("page.html", '```\n<img src="chain.svg"/>\n```', [], [], "page.html:2 links to chain"),
            ("README.md", "![c](doc/chain.svg)", ["chain.svg"], [], "links to doc/chain.svg"),
            ("README.md", "[s](#nowhere)", [], [], "links to #nowhere, no heading"),
            # A heading in code is no heading.
            ("README.md", "[s](#s)\n```\n# s\n```\n", [], [], "links to #s, no heading"),
            ("README.md", shown + "[x](doc/b.svg)", ["doc/a.svg"], ["doc/a.svg"],
             "README.md:2 links to doc/b.svg, which does not exist"),
            ("README.md", shown + '<img src="b.png">', ["doc/a.svg"], ["doc/a.svg"],
             "links to b.png, which does not exist"),
            ("README.md", '<a href="q.md">q</a>', [], [], "links to q.md, which does not exist"),
            # A picture installed beside the README that it does not show.
            ("README.md", "text", ["modes.svg"], ["modes.svg"], "does not show"),
            ("README.md", "[a link, not an image](doc/a.svg)\n", ["doc/a.svg"], ["doc/a.svg"],
             "does not show"),
            ("README.md", "![](doc/a.svg)\n", ["doc/a.svg"], ["doc/a.svg"], "does not show"),
            ("README.md", "```\n![c](doc/a.svg)\n```\n", ["doc/a.svg"], ["doc/a.svg"],
             "does not show"),
            ("notes.txt", "text", [], [], "neither Markdown nor HTML"),
        ]
        for name, text, beside, shows, named in cases:
            with self.subTest(named, text=text):
                status, err = self.problems(name, text, beside, shows)
                self.assertEqual(status, 1)
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertIn(named, err)

    def test_the_command_line(self):
        with tempfile.TemporaryDirectory() as d:
            readme = os.path.join(d, "README.md")
            with open(readme, "w", encoding="utf-8") as f:
                f.write("[the picture](a.svg)\n")
            picture = os.path.join(d, "a.svg")
            open(picture, "w").close()
            cases = [
                ("links only", ["check", readme], 0),
                ("a picture it must show", ["check", readme, "--shows", picture], 1),
                ("no file", ["check", "--shows", picture], 2),
                ("nothing", ["check"], 2),
            ]
            for what, arguments, status in cases:
                with self.subTest(what), contextlib.redirect_stderr(io.StringIO()):
                    self.assertEqual(doc_links.main(["doc_links.py"] + arguments), status)

    def test_heading_anchors(self):
        text = "# quelmar\n## Notes and messages\n```\n# not a heading\n```\n### A (b), c!\n"
        self.assertEqual(
            doc_links.heading_anchors(text.split("\n")),
            {"quelmar", "notes-and-messages", "a-b-c"},
        )


if __name__ == "__main__":
    unittest.main()
