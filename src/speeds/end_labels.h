#pragma once

#include <string>
#include <vector>

// The values of the intervals' ends under a design chart's axis: upright
// labels side by side in a band, or in two bands when one has no room, each
// led from its end's mark by a thin line.
namespace speeds {

struct end_tick {
    std::string text;   // its value as the report prints it
    double x;           // where it is marked
    double bottom;      // the lower end of its mark
    bool first = false; // an end of the shading, labelled first when room is short
};

struct end_labels_drawn {
    std::vector<std::string> elements;
    double bottom = 0; // under the lowest label
};

// Labels for the ticks, under `top` (the lowest mark's end) and above
// `most`: one for ticks that print the same. Those beyond the room of two
// bands, or of what the page's height leaves, are counted in a line of
// their own under the bands.
end_labels_drawn end_labels(const std::vector<end_tick>& ticks, double top, double most);

} // namespace speeds
