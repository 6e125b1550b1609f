"""The mode-shape picture for shapes other than the example's: every number
shown, one open circle per node, and a sound drawing when a shape is flat."""

import os
import re
import tempfile
import unittest

from pictures.modes_picture import modes_svg
from pictures.picture_checks import svg_problems
from pictures.tool_text import ChainResults, Frequency


def results(shapes):
    frequencies = [
        Frequency(1, "0", "0"),
        Frequency(2, "1.414", "0.2251"),
        Frequency(3, "2", "0.3183"),
    ]
    return ChainResults(["1", "1", "1"], ["1", "0"], frequencies, shapes)


class ModesPicture(unittest.TestCase):
    def test_table(self):
        cases = [
            # shapes, nodes drawn
            ([["1", "1", "1"], ["1", "-1", "0"], ["1", "0", "-1"]], 3),
            ([["0", "0", "0"], ["1", "1e-005", "-1.235e+004"], ["1", "-1", "1"]], 3),
        ]
        for shapes, nodes in cases:
            with self.subTest(shapes=shapes), tempfile.TemporaryDirectory() as d:
                r = results(shapes)
                text = modes_svg(r)
                path = os.path.join(d, "modes.svg")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
                numbers = [c for s in shapes for c in s]
                numbers += [n for f in r.frequencies for n in (f.omega, f.hertz)]
                self.assertEqual(svg_problems(path, numbers), [])
                self.assertEqual(text.count('fill="white" stroke="black" stroke-width="1.5"'), nodes)
                self.assertNotIn("nan", text)
                self.assertFalse(re.search(r'="[^"]*inf', text))


if __name__ == "__main__":
    unittest.main()
