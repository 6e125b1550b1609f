"""Nodes of a shape drawn as straight lines, against rationals worked by hand."""

import unittest
from fractions import Fraction as F

from pictures.nodes import node_positions


class NodePositions(unittest.TestCase):
    def test_table(self):
        cases = [
            # The example's modes: 1 / (1 + 0.3775) = 400/551 of shaft 1, and
            # 1 / (1 + 6.622) of shaft 1 and 6.622 / (6.622 + 24.49) of shaft 2.
            (["1", "1", "1"], []),
            (["1", "-0.3775", "-0.49"], [F(400, 551)]),
            (["1", "-6.622", "24.49"], [F(500, 3811), 1 + F(3311, 15556)]),
            # A zero component is a node at its disk, counted once.
            (["1", "-1", "0"], [F(1, 2), F(2)]),
            (["1", "0", "1"], [F(1)]),
            (["0", "-1", "1"], [F(0), F(3, 2)]),
            (["0", "0", "0"], []),
            # Exponent form, as the tool prints very small components.
            (["1", "-5e-018", "-6e-018"], [F(10**18, 10**18 + 5)]),
        ]
        for shape, expected in cases:
            with self.subTest(shape=shape):
                self.assertEqual(node_positions(shape), expected)


if __name__ == "__main__":
    unittest.main()
