#pragma once

#include "draw/report_contents.h"

#include <cstdint>
#include <string>
#include <vector>

// The nodes of a mode shape: where the straight lines between neighbouring
// disks meet zero, found exactly from the printed components.
namespace draw {

// Between two neighbouring disks, 20000 steps: a step is at most the
// hundredth of a pixel the pictures' coordinates are rounded to while the
// disks' columns (page.h) stand at most 200 pixels apart.
inline constexpr std::int64_t steps_per_shaft = 20000;

struct node {
    std::int64_t at; // steps from disk 1
    bool at_disk;    // a component is exactly 0 there
    int index;       // the disk it is at, or the shaft it lies on; from 1
    // Its place in words: "at disk 2", or "0.73 along shaft 1" as the
    // fraction of the shaft from its lower-numbered disk.
    std::string place;
};

// The nodes, in order along the chain: each component that is exactly 0,
// and each crossing of zero on the line between two finite neighbours. A
// shape with no finite component but 0 has none.
std::vector<node> nodes_of(const report_shape& shape);

// The fraction of the way from `a` to `b` where their line meets zero, with
// two decimals, or more where two would round it onto a disk; a and b
// finite with opposite signs.
std::string fraction_text(const report_value& a, const report_value& b);

} // namespace draw
