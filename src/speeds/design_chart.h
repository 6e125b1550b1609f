#pragma once

#include "design/sweep.h"
#include "picture/plot_frame.h"
#include "speeds/excitations.h"

#include <string>
#include <vector>

// The design chart of a sweep: f2 and f3 as the swept value goes from one
// end to the other, the band of frequencies each excitation leaves not
// clear, and under the axis where the swept value keeps each frequency from
// clear, with those ends' values.
namespace speeds {

struct design_chart {
    picture::plot_frame frame; // where every value of the chart stands
    std::string svg;
};

design_chart design_chart_of(const command& c, const sweep& s, const std::vector<excitation>& all);

} // namespace speeds
