"""The Windows zip's pages as HTML and as README.txt's text: preformatted
blocks line for line, commands unbroken, the drawer's page for Windows."""

import html
import re
import subprocess
import unittest

import windows_docs


def html_of(page):
    return subprocess.run(
        ["mandoc", "-Thtml"], input=page, capture_output=True, encoding="utf-8", check=True
    ).stdout


def preformatted(page_html):
    """The text of each <pre> block, tags and all."""
    return [m.group(1) for m in re.finditer(r"<pre>(.*?)</pre>", page_html, re.S)]


def plain(block):
    return html.unescape(re.sub(r"<[^>]*>", "", block))


class PreformattedBlocks(unittest.TestCase):
    def test_each_line_shows_once_and_empty_lines_stay(self):
        lines = ["first", " indented", "", "  deeper", "\tafter a tab", "last"]
        page = "\n".join(['.TH T 1', ".SH A", ".nf", *lines, ".fi", ".SH B", "text", ""])
        blocks = preformatted(html_of(windows_docs.for_html(page)))
        self.assertEqual(len(blocks), 1)
        self.assertNotIn("<br", blocks[0])
        self.assertEqual(plain(blocks[0]).split("\n"), lines)

    def test_text_outside_the_blocks_is_left_alone(self):
        page = "\n".join(['.TH T 1', ".SH A", " led by a blank", "", "text", ""])
        self.assertEqual(windows_docs.for_html(page), page)

    def test_the_zip_pages_break_no_line_twice(self):
        pages = {
            "quelmar": windows_docs.windows_page(),
            "quelmar-draw": windows_docs.windows_draw_page(),
            "quelmar-speeds": windows_docs.windows_speeds_page(),
        }
        for name, page in pages.items():
            with self.subTest(name):
                blocks = preformatted(html_of(windows_docs.for_html(page)))
                self.assertTrue(blocks)
                for block in blocks:
                    self.assertNotIn("<br", block)

    def test_the_frequency_block_reads_as_the_tool_writes_it(self):
        blocks = preformatted(html_of(windows_docs.for_html(windows_docs.windows_page())))
        frequencies = [plain(b) for b in blocks if "omega1" in b]
        self.assertEqual(len(frequencies), 1)
        self.assertEqual(
            frequencies[0].split("\n")[:5],
            [" Natural Frequencies", "", " omega1 =            0 rad/sec",
             " omega2 =        26.24 rad/sec", " omega3 =        61.74 rad/sec"],
        )


class CommandsInText(unittest.TestCase):
    ITEM = ("**cmd**: " + "words to fill the line " * 2
            + "then `quelmar.exe < in.txt > console.txt 2> notes.txt` as a whole.")

    def section(self, whole_code):
        page = "\n".join(['.TH T 1', ".SH WINDOWS"]) + "\n"
        page += windows_docs.tagged_paragraph(self.ITEM, whole_code) + ".SH END\n"
        return windows_docs.text_sections(page)["WINDOWS"]

    def test_a_command_stays_on_one_line_to_be_copied(self):
        self.assertIn("quelmar.exe < in.txt > console.txt 2> notes.txt", self.section(True))

    def test_without_it_the_command_may_break(self):
        # The case above means something: the same item breaks the command.
        self.assertNotIn("quelmar.exe < in.txt > console.txt 2> notes.txt", self.section(False))


class DrawerPage(unittest.TestCase):
    def test_for_windows_it_shows_windows_commands_and_pages(self):
        text = plain(html_of(windows_docs.for_html(windows_docs.windows_draw_page())))
        for windows in ("quelmar.exe", "quelmar-draw.exe run.txt", "quelmar.html"):
            self.assertIn(windows, text)
        for linux in ("printf", "rsvg-convert", "quelmar(1)", "| quelmar\n"):
            self.assertNotIn(linux, text)

    def test_for_linux_it_stays_as_it_was(self):
        text = plain(html_of(windows_docs.read("doc/quelmar-draw.1")))
        self.assertIn("quelmar(1)", text)
        self.assertNotIn("quelmar-draw.exe", text)


class SpeedsPage(unittest.TestCase):
    def test_for_windows_it_shows_windows_commands_and_help(self):
        text = plain(html_of(windows_docs.for_html(windows_docs.windows_speeds_page())))
        for windows in ("quelmar-speeds.exe --", "quelmar.exe", "quelmar.html", "/?"):
            self.assertIn(windows, text)
        for linux in ("quelmar(1)", "quelmar-draw(1)", "quelmar-speeds --"):
            self.assertNotIn(linux, text)

    def test_for_linux_it_names_the_other_pages(self):
        text = plain(html_of(windows_docs.read("doc/quelmar-speeds.1")))
        self.assertIn("quelmar(1)", text)
        self.assertNotIn(".exe", text)
        self.assertNotIn("/?", text)


if __name__ == "__main__":
    unittest.main()
