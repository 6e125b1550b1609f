"""Reading the tool's console text and report into what the pictures show."""

import os
import unittest

from pictures.tool_text import TextError, read_results, value

GOLDEN = os.path.join(os.path.dirname(__file__), "..", "golden")


def golden(name):
    with open(os.path.join(GOLDEN, name), "rb") as f:
        return f.read().decode("latin-1").replace("\r\n", "\n")


class ReadResults(unittest.TestCase):
    def setUp(self):
        self.console = golden("typical_run.out")
        self.report = golden("typical_run.report")

    def test_the_example_as_printed(self):
        r = read_results(self.console, self.report)
        self.assertEqual(r.inertias, ["2", "4", "1"])
        self.assertEqual(r.stiffnesses, ["1000", "3000"])
        self.assertEqual(
            [(f.mode, f.omega, f.hertz) for f in r.frequencies],
            [(1, "0", "0"), (2, "26.24", "4.177"), (3, "61.74", "9.825")],
        )
        self.assertEqual(
            r.shapes, [["1", "1", "1"], ["1", "-0.3775", "-0.49"], ["1", "-6.622", "24.49"]]
        )

    def test_a_missing_line_is_named(self):
        cases = [
            ("console", " omega2 =", " omegaX =", "omega2"),
            ("console", " f3 =", " fX =", "f3"),
            ("report", " Inertia of disk  3", " Inertia of disk  X", "the inertia of disk 3"),
            ("report", " Stiffness of disk  1", " Stiffness of X", "the stiffness of shaft 1"),
            ("report", "       -6.622\n", "\n", "displacement vector 3"),
        ]
        for where, old, new, named in cases:
            with self.subTest(named=named):
                texts = {"console": self.console, "report": self.report}
                self.assertIn(old, texts[where])
                texts[where] = texts[where].replace(old, new)
                with self.assertRaisesRegex(TextError, named):
                    read_results(texts["console"], texts["report"])


class Value(unittest.TestCase):
    def test_printed_numbers(self):
        for printed, expected in [("-0.3775", -0.3775), ("1.235e+004", 12350.0), ("0", 0.0)]:
            with self.subTest(printed=printed):
                self.assertEqual(value(printed), expected)

    def test_texts_that_are_not_finite_numbers_are_refused(self):
        for printed in ["1.#IO", "-1.#IO", "1.#QO", "-1.#QO", "inf", "nan"]:
            with self.subTest(printed=printed):
                with self.assertRaisesRegex(TextError, "not a finite number"):
                    value(printed)


if __name__ == "__main__":
    unittest.main()
