/*
 * Builds the SVG pieces that tell the three modes apart: a marker at a point, a polyline through
 * points, and small text. mode - 1 indexes the colour and dash tables, so mode must be 1 to 3.
 */
#include "draw/mode_marks.h"

#include "draw/page.h"
#include "draw/svg_text.h"

#include <array>

namespace draw {

namespace {

const std::array<const char*, 3> colours{"#0072B2", "#D55E00", "#009E73"};
// Mode 1's empty pattern means a solid line, and mode_line then adds no stroke-dasharray.
const std::array<const char*, 3> dashes{"", "9 5", "12 4 2 4"};

// The markers, about the component's point: of about one size to the eye.
constexpr double circle_r = 5;
constexpr double square_side = 9;
// With its tip 6.5 above the point and its base 4 below, the triangle is 10.5 tall and not centred
// on the point.
constexpr double triangle_tip = 6.5; // above the point
constexpr double triangle_base = 4;  // below it
constexpr double triangle_half_w = 6;

} // namespace

std::string mode_marker(int mode, double x, double y) {
    const char* colour = colours[mode - 1];
    svg::attributes paint{{"fill", colour}, {"stroke", colour}, {"stroke-width", "1.5"}};
    svg::attributes a;
    if (mode == 1) {
        a = {{"cx", svg::num(x)}, {"cy", svg::num(y)}, {"r", svg::num(circle_r)}};
    } else if (mode == 2) {
        a = {{"x", svg::num(x - square_side / 2)},
             {"y", svg::num(y - square_side / 2)},
             {"width", svg::num(square_side)},
             {"height", svg::num(square_side)}};
    } else {
        // Any mode other than 1 and 2 falls to the triangle: the tip above, and the base corners 6
        // to either side below.
        a = {{"points", svg::num(x) + "," + svg::num(y - triangle_tip) + " " +
                            svg::num(x + triangle_half_w) + "," + svg::num(y + triangle_base) +
                            " " + svg::num(x - triangle_half_w) + "," +
                            svg::num(y + triangle_base)}};
    }
    // The paint is appended after the shape's own attributes, so fill and stroke follow the
    // geometry in the element.
    a.insert(a.end(), paint.begin(), paint.end());
    return svg::element(mode == 1 ? "circle" : mode == 2 ? "rect" : "polygon", a);
}

std::string mode_line(int mode, const std::vector<std::pair<double, double>>& points) {
    svg::attributes a{{"stroke", colours[mode - 1]}, {"stroke-width", "2"}};
    if (*dashes[mode - 1] != '\0')
        a.push_back({"stroke-dasharray", dashes[mode - 1]});
    return svg::polyline(points, a);
}

std::string small_text(double x, double y, const std::string& words, const char* anchor,
                       bool italic, const char* colour) {
    svg::attributes a{{"text-anchor", anchor}, {"font-size", svg::num(small_size)}};
    if (italic)
        a.push_back({"font-style", "italic"});
    if (colour != nullptr)
        a.push_back({"fill", colour});
    return svg::text(x, y, words, a);
}

} // namespace draw
