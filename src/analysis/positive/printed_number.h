#pragma once

// A number of a positive chain as the report prints it: a double whose
// printed digits are those of the exact value, and where that value lies.
struct printed_number {
    double value = 0;
    bool above_range = false;  // beyond the largest double: prints as 1.#IO
    bool below_normal = false; // not 0, below the smallest normal double
};
