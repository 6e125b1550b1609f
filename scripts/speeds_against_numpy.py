#!/usr/bin/env python3
"""Times quelmar-speeds' sweep of a million steps against numpy's batched
eigvalsh on the same chains: k1 from 1e3 to 1e7 in geometric steps, chain
1 k1 2 1e5 1. numpy computes the frequencies only and prints nothing;
quelmar-speeds writes every row's exact digits to /dev/null.

Usage: python3 scripts/speeds_against_numpy.py [PATH-TO-quelmar-speeds]"""

import subprocess
import sys
import time

STEPS = 1_000_000


def time_speeds(program):
    start = time.perf_counter()
    subprocess.run([program, "--sweep=k1=1e3:1e7", "--log", "--steps", str(STEPS),
                    "--csv", "/dev/null", "1", "1e3", "2", "1e5", "1"],
                   check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def time_numpy(np):
    start = time.perf_counter()
    k1 = np.geomspace(1e3, 1e7, STEPS)
    j = np.array([1.0, 2.0, 1.0])
    k2 = 1e5
    # M^-1/2 K M^-1/2 for each chain, symmetric.
    s = 1 / np.sqrt(j)
    a = np.zeros((STEPS, 3, 3))
    a[:, 0, 0] = k1 * s[0] * s[0]
    a[:, 0, 1] = a[:, 1, 0] = -k1 * s[0] * s[1]
    a[:, 1, 1] = (k1 + k2) * s[1] * s[1]
    a[:, 1, 2] = a[:, 2, 1] = -k2 * s[1] * s[2]
    a[:, 2, 2] = k2 * s[2] * s[2]
    lam = np.linalg.eigvalsh(a)
    np.sqrt(np.maximum(lam[:, 1:], 0)) / (2 * np.pi)
    return time.perf_counter() - start


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "quelmar-speeds"
    speeds = time_speeds(program)
    print(f"quelmar-speeds, {STEPS} steps with exact digits: {speeds:.2f} s")
    try:
        import numpy as np
    except ImportError:
        print("numpy is missing: install it (python3-numpy) to time it beside")
        return 0
    numpy_time = time_numpy(np)
    print(f"numpy eigvalsh, {STEPS} chains, frequencies only: {numpy_time:.2f} s")
    print("no slower than numpy" if speeds <= numpy_time else "slower than numpy")
    return 0


if __name__ == "__main__":
    sys.exit(main())
