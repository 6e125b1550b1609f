#pragma once

#include <cstddef>

// A mode is drawn as a series of the picture layer (colour, dashes and
// marker): mode 1 the first, a circle on a solid line. Modes count from 1.
namespace draw {

constexpr std::size_t series_of(int mode) {
    return static_cast<std::size_t>(mode - 1);
}

} // namespace draw
