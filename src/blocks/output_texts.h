#pragma once

#include <string>
#include <vector>

// Where a text goes. A note on the error stream follows everything the
// console holds, so that it shows where it happened.
enum class destination { console, report_file, errors };

struct output_text {
    destination to;
    std::string text;
};

// Texts in the order they are to be written: between the console and the
// error stream that order is what a user sees.
using output_texts = std::vector<output_text>;
