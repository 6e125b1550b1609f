#pragma once

#include <string>
#include <utility>
#include <vector>

// How a mode is told apart in every panel, in colour and without: its
// colour, its line's dashes and its marker, mode 1 a circle, mode 2 a
// square, mode 3 a triangle. Modes count from 1.
namespace draw {

std::string mode_marker(int mode, double x, double y);
std::string mode_line(int mode, const std::vector<std::pair<double, double>>& points);

// Small text, italic unless told otherwise, in black unless `colour` names
// another.
std::string small_text(double x, double y, const std::string& words, const char* anchor,
                       bool italic = true, const char* colour = nullptr);

} // namespace draw
