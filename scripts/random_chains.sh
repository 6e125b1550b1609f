#!/usr/bin/env bash
# Prints the chains that the cross check and the Windows check run through
# the host build and the other build, one line of five values each: 300
# spread over twelve orders of magnitude, then chains whose digits hang on
# exact products: a heavy middle disk between ends of matched rates, and a
# light end disk on a weak shaft tuned to the rate of the other two. The same
# chains on every run.
set -euo pipefail
awk 'BEGIN { srand(20261211); for (i = 0; i < 300; ++i) {
         line = ""
         for (j = 0; j < 5; ++j) line = line sprintf(" %.17g", 10 ^ (12 * rand() - 6))
         print line }
     for (i = 0; i < 100; ++i) {
         j1 = 10 ^ (6 * rand() - 3); j3 = j1 * 10 ^ (2 * rand() - 1)
         k1 = 10 ^ (6 * rand() - 3); k2 = k1 * j3 / j1
         printf " %.17g %.17g %.17g %.17g %.17g\n", j1, k1, j1 * 10 ^ (2 + 10 * rand()), k2, j3 }
     for (i = 0; i < 100; ++i) {
         j1 = 10 ^ (4 * rand() - 2); j2 = 10 ^ (4 * rand() - 2); k1 = 10 ^ (4 * rand() - 2)
         k2 = k1 * 10 ^ (-10 - 90 * rand()); j3 = k2 / (k1 / j1 + k1 / j2 + k2 / j2)
         printf " %.17g %.17g %.17g %.17g %.17g\n", j1, k1, j2, k2, j3 } }'
