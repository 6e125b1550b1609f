"""The documents of the Windows zip: the manual page for Windows against the
one for Linux, the layout of tagged paragraphs, the zip's list of files."""

import os
import re
import subprocess
import tempfile
import unittest

import windows_docs

# Words of instructions and facts that hold only on Linux.
LINUX_ONLY = re.compile(
    r"\b(sudo|apt|setsid|stty)\b|\bman |/dev/|SIG|flock|symbolic link|nohup|\bkill\b"
)


def text_of(page):
    # Lines wide enough that no word is hyphenated across two.
    out = subprocess.run(
        ["mandoc", "-Tutf8", "-O", "width=1000"],
        input=page, capture_output=True, encoding="utf-8", check=True,
    ).stdout
    return " ".join(re.sub(r".\x08", "", out).split())


class ManualPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        linux = windows_docs.read("doc/quelmar.1")
        cls.linux = text_of(linux)
        cls.windows = text_of(windows_docs.windows_page())

    def test_the_windows_page_tells_nothing_of_linux(self):
        self.assertEqual(LINUX_ONLY.findall(self.windows), [])

    def test_each_page_has_its_own_text_and_the_shared_text(self):
        cases = [
            # (text, on Linux, on Windows)
            ("SIGPIPE and SIGXFSZ are ignored", True, False),
            ("stty sane", True, False),
            ("/dev/null", True, False),
            ("world-writable sticky folder", True, False),
            ("setsid -w quelmar < in.txt", True, False),
            ("reads the console's own input (CONIN$)", False, True),
            ("Ctrl-Break", False, True),
            ("quelmar.exe < in.txt > console.txt 2> notes.txt", False, True),
            ("cmd shows the status -1073741510 (0xC000013A)", False, True),
            ("On the console the file name is shown", False, True),
            ("On a terminal the file name is shown", True, False),
            ("it is also standard input, output or error", True, True),
            ("another process holds a lock on it", True, True),
            ("Output filename too long (at most 4095 characters)", True, True),
            ("1.7e308 1.7e308 5e-324 1.7e308 5e-324", True, True),
        ]
        for text, on_linux, on_windows in cases:
            with self.subTest(text):
                self.assertEqual(text in self.linux, on_linux, "on Linux")
                self.assertEqual(text in self.windows, on_windows, "on Windows")


    def test_the_windows_page_has_every_item_of_the_windows_lists(self):
        section = windows_docs.readme_section("Windows", windows_docs.WINDOWS_DOC)
        items = windows_docs.readme_list_items(section)
        self.assertGreaterEqual(len(items), 2)
        for item in items:
            tag, body = re.match(r"\*\*([^*]*)\*\*:? ?(.*)", item).groups()
            # The text as words, without the Markdown marks.
            words = " ".join(body.replace("`", "").split())
            with self.subTest(tag):
                self.assertTrue(words in self.windows, f"the Windows page lacks: {words[:60]}")
                self.assertFalse(words in self.linux, f"the page for Linux has: {words[:60]}...")


class ReadmeListsAsRoff(unittest.TestCase):
    def test_each_markdown_form(self):
        cases = [
            ("**cmd**: `quelmar.exe`", ".TP\ncmd\n\\fBquelmar.exe\\fR\n"),
            ("**Windows Terminal** runs it.", ".TP\nWindows Terminal\nruns it.\n"),
            ("**File names.** Windows' own.", ".TP\nFile names\nWindows' own.\n"),
            ("no tag", ".IP \\(bu 3\nno tag\n"),
            (
                "**B** `.\\q.exe` and `<>:\"/\\|?*`",
                ".TP\nB\n\\fB.\\eq.exe\\fR and \\fB<>:\"/\\e|?*\\fR\n",
            ),
            (
                "**B** status -1073741510, a re-encoding",
                ".TP\nB\nstatus \\-1073741510, a re-encoding\n",
            ),
            ("**B** `--x`", ".TP\nB\n\\fB\\-\\-x\\fR\n"),
            ("**B** café", ".TP\nB\ncaf\\[u00E9]\n"),
        ]
        for item, roff in cases:
            with self.subTest(item):
                self.assertEqual(windows_docs.tagged_paragraph(item), roff)

    def test_long_text_wraps_and_no_line_starts_a_request(self):
        text = "word " * 30 + ". after " + "x" * 70 + " 'quoted"
        roff = windows_docs.roff_text(text)
        lines = roff.split("\n")[:-1]
        self.assertTrue(all(len(line) <= 80 for line in lines), lines)
        self.assertFalse(any(line[:1] in ".'" for line in lines), lines)
        unwrapped = " ".join(line.removeprefix("\\&") for line in lines)
        self.assertEqual(unwrapped, " ".join(text.split()))

    def test_items_join_their_lines_and_end_with_the_list(self):
        lines = ["Intro:", "", "- **a** one", "  two", "- **b** three", "", "  not of b", "- c"]
        self.assertEqual(
            windows_docs.readme_list_items(lines), ["**a** one two", "**b** three", "c"]
        )


class TaggedParagraphs(unittest.TestCase):
    PAGE = "\n".join([
        '.TH T 1 2026-12-11 "t 1" "User Commands"',
        ".SH DIAGNOSTICS",
        ".TP",
        r"\fBa tag long enough to be wrapped by the renderer once at least, in lines \
of eighty\fR",
        "The body.",
        ".TP",
        "short",
        "Its body.",
        ".TP",
        "first",
        ".TQ",
        "second",
        "Both bodies.",
        ".SH END",
        "",
    ])

    def test_a_body_starts_on_a_line_of_its_own(self):
        lines = windows_docs.text_sections(self.PAGE)["DIAGNOSTICS"].split("\n")
        # Without a break, the renderer starts the body on the tag's last line
        # where that line is shorter than the indent ("eighty The body.").
        self.assertEqual(
            [line for line in lines if line],
            [
                "a tag long enough to be wrapped by the renderer once at least, in lines of",
                "eighty",
                "       The body.",
                "short",
                "       Its body.",
                "first",
                "second",
                "       Both bodies.",
            ],
        )

    def test_the_last_section_ends_before_the_page_foot(self):
        # mandoc ends the page with its foot ("q 1.0   2026-12-11   Q(1)"),
        # right after the last section's text.
        page = '.TH Q 1 2026-12-11 "q 1.0" "User Commands"\n.SH WINDOWS\nThe last text.\n'
        self.assertEqual(windows_docs.text_sections(page), {"WINDOWS": "The last text."})


class FilesOfTheZip(unittest.TestCase):
    ENTRIES = [("b.exe", "the program"), ("README.txt", "this file"),
               ("a.html", "the manual page, in words enough to need a second line of the list")]

    def listing(self, present, entries=ENTRIES):
        with tempfile.TemporaryDirectory() as d:
            for name in present:
                open(os.path.join(d, name), "w").close()
            return windows_docs.files(d, entries)

    def test_the_list_names_every_file_in_its_own_order(self):
        listing = self.listing(["a.html", "b.exe"]).split("\n")
        names = [line.split()[0] for line in listing if line[2] != " "]
        self.assertEqual(names, ["b.exe", "README.txt", "a.html"])
        self.assertTrue(all(len(line) <= 80 for line in listing))
        self.assertEqual(len(listing), 4, "the long text wraps once")

    def test_a_file_unlisted_missing_or_listed_twice_stops_it(self):
        twice = self.ENTRIES + [("a.html", "the manual page again")]
        cases = [
            (["a.html", "b.exe", "c.svg"], self.ENTRIES,
             "the zip holds README.txt a.html b.exe c.svg"),
            (["a.html"], self.ENTRIES, "the zip holds README.txt a.html"),
            (["a.html", "b.exe"], twice, "lists README.txt a.html a.html b.exe"),
        ]
        for present, entries, named in cases:
            with self.subTest(named):
                with self.assertRaises(windows_docs.DocError) as raised:
                    self.listing(present, entries)
                self.assertIn(named, str(raised.exception))

    def test_a_program_name_is_not_broken_at_its_hyphen(self):
        # The zip's own line, in the width its longest name leaves.
        entries = [("quelmar-speeds.html", "x"), ("README.txt", "this file"),
                   ("own-chain.svg", "another chain and its mode shapes, drawn by quelmar-draw")]
        listing = self.listing(["quelmar-speeds.html", "own-chain.svg"], entries)
        self.assertIn(" quelmar-draw", listing)
        self.assertNotIn("quelmar-\n", listing)

    def test_a_line_without_its_text_is_refused(self):
        for text in ("quelmar.exe\n", "quelmar.exe\t\n"):
            with self.subTest(repr(text)):
                with self.assertRaises(windows_docs.DocError):
                    windows_docs.listed_files(text)
        self.assertEqual(windows_docs.listed_files("# a comment\n\nx\ty z\n"), [("x", "y z")])


class SpeedsInTheReadme(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.text = windows_docs.speeds()

    def test_it_tells_what_the_program_does_and_runs_the_windows_example(self):
        self.assertTrue(self.text.startswith("quelmar-speeds "), self.text[:40])
        self.assertIn("quelmar.exe", self.text)
        self.assertIn("quelmar-speeds.exe --", self.text)
        self.assertEqual(LINUX_ONLY.findall(self.text), [])
        self.assertNotIn("quelmar(1)", self.text)

    def test_its_lines_fit_the_readme(self):
        self.assertTrue(all(len(line) <= 80 for line in self.text.split("\n")))

    def test_the_readme_has_it_as_a_section_of_its_own(self):
        with tempfile.TemporaryDirectory() as d:
            for name, _ in windows_docs.listed_files(windows_docs.read("packaging/windows/files")):
                open(os.path.join(d, name), "w").close()
            readme = windows_docs.readme("1.0", d)
        section = readme.split("\nCRITICAL SPEEDS: QUELMAR-SPEEDS\n", 1)[1].split("\n\n\n")[0]
        self.assertIn(self.text, section)
        self.assertIn("quelmar-speeds.html", section)


if __name__ == "__main__":
    unittest.main()
