#pragma once

#include "picture/plot_frame.h"

#include <utility>
#include <vector>

// A line drawn inside a chart's box and nowhere else: its points cut at
// the box's edges, exactly, so that no renderer's clipping is needed.
namespace speeds {

using page_points = std::vector<std::pair<double, double>>;

// The runs of the polyline through `points` that lie inside the box (its
// edges included), each cut where it crosses an edge; none for a line
// wholly outside.
std::vector<page_points> clipped_to(const page_points& points, const picture::plot_box& box);

} // namespace speeds
