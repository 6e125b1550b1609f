/*
 * Writes a series' marker and its line as SVG. Each series is told apart by three cycles: colour
 * modulo 7, and dashes and marker shape each modulo 5. Series 5 is a sky blue circle on a solid
 * line; series 6 is a black square on "9 5" dashes.
 */
#include "picture/series_marks.h"

#include "picture/palette.h"
#include "picture/svg_text.h"

#include <array>

namespace picture {

namespace {

constexpr std::array<const char*, 5> dashes{"", "9 5", "12 4 2 4", "3 3", "12 4 2 4 2 4"};
constexpr std::size_t markers = 5;

// The markers, about the point: of about one size to the eye.
constexpr double circle_r = 5;
constexpr double square_side = 9;
constexpr double triangle_tip = 6.5; // from the point to the tip
constexpr double triangle_base = 4;  // from the point to the base
constexpr double triangle_half_w = 6;
constexpr double diamond_half = 6;

std::string point(double x, double y) {
    return svg::num(x) + "," + svg::num(y);
}

// A triangle with its tip `tip` above the point (below when negative).
svg::attributes triangle(double x, double y, double tip, double base) {
    // SVG's y grows downward, so the tip sits at y - tip and the two base corners at y + base, 6
    // pixels either side. Tip 6.5 and base 4 point it up; their negatives point it down.
    return {{"points", point(x, y - tip) + " " + point(x + triangle_half_w, y + base) + " " +
                           point(x - triangle_half_w, y + base)}};
}

} // namespace

const char* series_dashes(std::size_t series) {
    return dashes[series % dashes.size()];
}

std::string series_marker(std::size_t series, double x, double y) {
    const char* colour = series_colour(series);
    // Fill and stroke share one colour, and the 1.5 stroke widens the outline a little. This paint
    // is appended after each shape's geometry, so the coordinates come first.
    svg::attributes paint{{"fill", colour}, {"stroke", colour}, {"stroke-width", "1.5"}};
    svg::attributes a;
    const char* tag = "polygon";
    switch (series % markers) {
    case 0:
        tag = "circle";
        a = {{"cx", svg::num(x)}, {"cy", svg::num(y)}, {"r", svg::num(circle_r)}};
        break;
    case 1:
        tag = "rect";
        a = {{"x", svg::num(x - square_side / 2)},
             {"y", svg::num(y - square_side / 2)},
             {"width", svg::num(square_side)},
             {"height", svg::num(square_side)}};
        break;
    case 2:
        a = triangle(x, y, triangle_tip, triangle_base);
        break;
    case 3:
        a = {{"points", point(x, y - diamond_half) + " " + point(x + diamond_half, y) + " " +
                            point(x, y + diamond_half) + " " + point(x - diamond_half, y)}};
        break;
    default:
        // Case 4, the last of the five shapes: the triangle turned over, with its tip 6.5 below
        // the point.
        a = triangle(x, y, -triangle_tip, -triangle_base);
    }
    a.insert(a.end(), paint.begin(), paint.end());
    return svg::element(tag, a);
}

std::string series_line(std::size_t series, const std::vector<std::pair<double, double>>& points) {
    svg::attributes a{{"stroke", series_colour(series)}, {"stroke-width", "2"}};
    // stroke-dasharray is written only for a non-empty pattern, so series 0, 5, 10 and so on stay
    // solid.
    if (*series_dashes(series) != '\0')
        a.push_back({"stroke-dasharray", series_dashes(series)});
    return svg::polyline(points, a);
}

} // namespace picture
