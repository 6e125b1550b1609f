#pragma once

#include <array>
#include <cstddef>

// The colours of the pictures: Okabe and Ito's palette, which readers who
// do not tell red from green still tell apart, and the colour of a warning.
namespace picture {

struct palette_colour {
    const char* name;
    const char* rgb; // as SVG reads it
};

inline constexpr std::array<palette_colour, 8> okabe_ito{{
    {"black", "#000000"},
    {"orange", "#E69F00"},
    {"sky blue", "#56B4E9"},
    {"bluish green", "#009E73"},
    {"yellow", "#F0E442"},
    {"blue", "#0072B2"},
    {"vermillion", "#D55E00"},
    {"reddish purple", "#CC79A7"},
}};

// A series' colour, from 0: blue, vermillion, bluish green, reddish purple,
// orange, sky blue, black, then again. Yellow is left out: a thin line of
// it is hardly seen on white.
const char* series_colour(std::size_t series);
inline constexpr std::size_t series_colours = 7;

// Words that say something is wrong: a dark red, apart from every series.
inline constexpr const char* warning_colour = "#B00000";

} // namespace picture
