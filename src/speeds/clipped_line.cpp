#include "speeds/clipped_line.h"

#include <algorithm>
#include <array>

namespace speeds {

namespace {

// The part of the segment a-b inside the box as fractions along it
// (Liang-Barsky), or false when none is.
bool inside_part(const std::pair<double, double>& a, const std::pair<double, double>& b,
                 const picture::plot_box& box, double& lo, double& hi) {
    const double dx = b.first - a.first, dy = b.second - a.second;
    lo = 0;
    hi = 1;
    const std::array<std::array<double, 2>, 4> sides{{{-dx, a.first - box.left},
                                                      {dx, box.right - a.first},
                                                      {-dy, a.second - box.top},
                                                      {dy, box.bottom - a.second}}};
    for (const auto& [p, q] : sides) {
        if (p == 0) {
            if (q < 0)
                return false;
        } else if (p < 0) {
            lo = std::max(lo, q / p);
        } else {
            hi = std::min(hi, q / p);
        }
    }
    return lo <= hi;
}

// The point at fraction t along a-b, held to the box against rounding.
std::pair<double, double> at(const std::pair<double, double>& a, const std::pair<double, double>& b,
                             double t, const picture::plot_box& box) {
    const double x = t == 0 ? a.first : t == 1 ? b.first : a.first + (b.first - a.first) * t;
    const double y = t == 0 ? a.second : t == 1 ? b.second : a.second + (b.second - a.second) * t;
    return {std::clamp(x, box.left, box.right), std::clamp(y, box.top, box.bottom)};
}

} // namespace

std::vector<page_points> clipped_to(const page_points& points, const picture::plot_box& box) {
    std::vector<page_points> runs;
    bool open = false; // whether the last run goes on
    for (std::size_t i = 1; i < points.size(); ++i) {
        double lo, hi;
        if (!inside_part(points[i - 1], points[i], box, lo, hi)) {
            open = false;
            continue;
        }
        if (!open || lo > 0)
            runs.push_back({at(points[i - 1], points[i], lo, box)});
        runs.back().push_back(at(points[i - 1], points[i], hi, box));
        open = hi == 1;
    }
    return runs;
}

} // namespace speeds
