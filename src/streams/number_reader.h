#pragma once

#include "streams/input_limits.h"
#include "streams/input_stream.h"
#include "streams/number_change.h"

enum class read_outcome {
    read,
    not_a_number, // no digit scanned, though input was left
    ended,        // nothing but blank space was left
};

// Reads one number: skips whitespace, scans a sign, digits with at most one
// point and an exponent after a digit, and converts what it scanned to the
// correctly rounded value, independent of the locale (a trailing e or e-sign
// adds nothing). Leaves value alone unless it gives read_outcome::read. Also
// tells how the value read differs from the text typed (always
// number_change::none unless it gives read_outcome::read).
read_outcome read_number(input_stream& in, double& value, number_change& change);
