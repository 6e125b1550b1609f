#pragma once

#include "draw/report_contents.h"

#include <cstdint>
#include <string>
#include <vector>

// The three mode shapes, a panel each on its own scale, told apart by
// colour, line style and marker; components that are not finite stand off
// the scale with a word.
namespace draw {

inline constexpr int modes_width = 720;
int modes_height(const report_contents& c);

std::vector<std::string> modes_body(const report_contents& c, double top);
std::string modes_description(const report_contents& c);

// A node of a shape: where its straight lines between the disks meet zero,
// in hundredths of the distance between neighbouring disks from disk 1.
struct node {
    std::int64_t at;
    bool at_disk; // a component is exactly 0 there
    bool rising;  // the line goes up through it, from disk 1 towards disk 3
};

// The nodes, in order along the chain. Only lines between two finite
// components count; a shape with every component 0 has none.
std::vector<node> nodes_of(const mode_shape& shape);

} // namespace draw
