#pragma once

#include "draw/report_contents.h"

// What the printed chain says of the elastic roots the tool solves for: the
// roots of J1 J2 J3 L^2 - (k1 J3 (J1 + J2) + k2 J1 (J2 + J3)) L
// + k1 k2 (J1 + J2 + J3), worked out exactly from the printed values.
namespace draw {

// Every value finite, every inertia not 0, an inertia and a stiffness above
// 0 (the tool scales by the largest), and both elastic roots exactly 0: a
// chain whose elastic frequencies the tool computes, and prints, as 0. The
// printed values are the typed ones to 4 digits, and the tool's own
// arithmetic may round a tiny root to 0: there the two may disagree.
bool elastic_roots_both_zero(const report_contents& c);

} // namespace draw
