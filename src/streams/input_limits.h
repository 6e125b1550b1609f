#pragma once

#include <cstddef>

// The bounds on what one read takes from the input, shared by the reads and by
// the texts that name them.

// The longest text one numeric read takes; the rest waits for the next read.
inline constexpr int number_text_limit = 349;

// The longest report file name taken, in bytes.
inline constexpr std::size_t file_name_limit = 4095;
