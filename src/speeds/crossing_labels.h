#pragma once

#include "speeds/free_places.h"

#include <cstddef>
#include <string>
#include <vector>

// The numbers of an interference chart's crossings: crossings next to one
// another on one frequency line, whose markers or numbers would touch,
// share one label, "7–12", on an opaque plate near them.
namespace speeds {

struct crossing_mark {
    double x, y; // the marker's middle in the page
    int number;  // the table's number for it
};

// The groups, each a run of crossings along one line (indices into
// `marks`, in the order along it) with consecutive numbers, whose markers
// `reach` from their middles or whose numbers set over them would touch.
std::vector<std::vector<std::size_t>> crossing_groups(const std::vector<crossing_mark>& marks,
                                                      double reach);

// A group's label: "4" alone, "4, 5" for two, "4–9" for more.
std::string group_label(std::vector<int> numbers);

// The leaders, plates and numbers of every group, to be drawn after the
// lines and markers: each plate just before its text. `room` is where
// plates may stand.
std::vector<std::string> crossing_label_elements(const std::vector<crossing_mark>& marks,
                                                 double reach, const place_box& room);

} // namespace speeds
