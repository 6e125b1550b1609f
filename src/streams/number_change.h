#pragma once

// How a number read differs from the text typed, for the note that says so.
// Where several apply, the reader gives the first in this order.
enum class number_change {
    none,
    cut_at_limit,     // number_text_limit characters taken, more follow
    exponent_missing, // an e, or an e and a sign, with no exponent digit after
    cut_by_character, // the next byte cannot continue a number
    beyond_range,     // a nonzero digit typed, read as infinite or as 0
    too_small,        // read as a nonzero value below the smallest normal double
};
