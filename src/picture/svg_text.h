#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small SVG writer: elements as text, coordinates rounded to hundredths so
// that a drawing gives the same bytes on every platform.
namespace svg {

// A coordinate or length: at most two decimals, no trailing zeros, no "-0".
std::string num(double v);

// Text with &, <, > and " escaped, for content and attribute values, and
// always XML: a control in caret notation (^[), a byte that is no UTF-8
// character XML allows as <E9>, a control of the text's direction (U+200E,
// U+200F, U+202A to U+202E, U+2066 to U+2069) as <U+202E>, as the terminal
// form shows it (report/terminal_form.h).
std::string escaped(std::string_view text);

// Whether `character` (UTF-8) is U+200E, U+200F, U+202A to U+202E or U+2066
// to U+2069: a control of the text's direction, which would turn what
// follows it around.
bool is_direction_control(std::string_view character);

// name="value" pairs, written in the given order.
using attributes = std::vector<std::pair<std::string, std::string>>;

std::string element(std::string_view tag, const attributes& attrs);

// Text at (x, y) with its own attributes.
std::string text(double x, double y, std::string_view content, const attributes& attrs = {});

// Text made of pieces, each with the attributes of its tspan (none: plain).
using pieces = std::vector<std::pair<std::string, attributes>>;
std::string text(double x, double y, const pieces& content, const attributes& attrs = {});

// A line from (x1, y1) to (x2, y2), then its own attributes.
std::string line(double x1, double y1, double x2, double y2, const attributes& attrs);

std::string polyline(const std::vector<std::pair<double, double>>& points, const attributes& attrs);

// The whole file: a title and a description for readers that cannot see the
// drawing, a white ground, then the body.
std::string document(int width, int height, std::string_view title, std::string_view desc,
                     const std::vector<std::string>& body);

} // namespace svg
