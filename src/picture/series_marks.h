#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// How a series is told apart, in colour and without: its colour
// (palette.h), its line's dashes and its marker. Series count from 0; the
// first three are a circle on a solid line, a square on dashes, a triangle
// on dash-dots. Five markers and five dashes with seven colours: the first
// 35 series differ in colour and dashes together.
namespace picture {

// The series' stroke-dasharray, empty for a solid line.
const char* series_dashes(std::size_t series);

// Its marker about (x, y): a circle, a square, a triangle, a diamond, a
// triangle on its tip, then again.
std::string series_marker(std::size_t series, double x, double y);

// Its line through `points`.
std::string series_line(std::size_t series, const std::vector<std::pair<double, double>>& points);

} // namespace picture
