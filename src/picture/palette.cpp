#include "picture/palette.h"

namespace picture {

namespace {

// Indexes into okabe_ito, the darkest first: the first series stand out most.
constexpr std::array<std::size_t, series_colours> series_order{5, 6, 3, 7, 1, 2, 0};

} // namespace

const char* series_colour(std::size_t series) {
    return okabe_ito[series_order[series % series_colours]].rgb;
}

} // namespace picture
