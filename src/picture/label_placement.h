#pragma once

#include <cstddef>
#include <vector>

// Labels kept apart: along one axis, moved from where they are wanted until
// they clear each other, or into rows.
namespace picture {

// A label along one axis: the place it is wanted at (its middle) and its
// size along that axis.
struct label_span {
    double wanted;
    double size;
};

// The middle of each label, in the order given, so that neighbours (in the
// order of their wanted places) stand `gap` apart or more and all lie within
// `least` and `most`: each stays where it is wanted or moves toward `most`
// until it clears the one before, then those pushed past `most` move back.
// When the labels need more room than `least` to `most` leaves, `most` wins
// and the first labels go below `least`.
std::vector<double> places_apart(const std::vector<label_span>& labels, double gap, double least,
                                 double most);

// The same for labels of one size: their middles `pitch` apart or more.
std::vector<double> places_apart(const std::vector<double>& wanted, double pitch, double least,
                                 double most);

// A label along a row: its first and last place.
struct label_extent {
    double first;
    double last;
};

// The row of each label, in the order given, of `rows`: the first row where
// it stands `gap` or more after the last label put there, or the last row
// when none has room.
std::vector<std::size_t> rows_apart(const std::vector<label_extent>& labels, std::size_t rows,
                                    double gap);

} // namespace picture
