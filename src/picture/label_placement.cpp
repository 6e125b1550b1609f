/*
 * Keeps labels from overlapping, either by sliding them along one axis or by spreading them over
 * rows. places_apart sorts the labels by their wanted place and sweeps forward, pushing each clear
 * of the one before. It then sweeps back, pulling any label past the upper bound down. rows_apart
 * deals the labels out greedily, in the order given.
 */
#include "picture/label_placement.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace picture {

std::vector<double> places_apart(const std::vector<label_span>& labels, double gap, double least,
                                 double most) {
    // Indices sorted by wanted place; the sort is stable, so labels wanted at the same place keep
    // their given order.
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return labels[a].wanted < labels[b].wanted;
    });
    // The least distance between the middles of two neighbours.
    const auto apart = [&](std::size_t i, std::size_t j) {
        return (labels[order[i]].size + labels[order[j]].size) / 2 + gap;
    };
    std::vector<double> at(labels.size());
    // Two labels of size 10 wanted at 5 and 8, with gap 2 and least 0: apart is 12, so they land
    // at 5 and 17. With most 15, the back sweep gives 3 and 15.
    for (std::size_t i = 0; i < at.size(); ++i)
        at[i] = std::max(labels[order[i]].wanted, i == 0 ? least : at[i - 1] + apart(i - 1, i));
    // Pushed toward `most` apart, then back from the farthest place they may take.
    for (std::size_t i = at.size(); i-- > 0;)
        at[i] = std::min(at[i], i + 1 < at.size() ? at[i + 1] - apart(i, i + 1) : most);
    std::vector<double> placed(labels.size());
    for (std::size_t i = 0; i < at.size(); ++i)
        placed[order[i]] = at[i];
    return placed;
}

std::vector<double> places_apart(const std::vector<double>& wanted, double pitch, double least,
                                 double most) {
    std::vector<label_span> labels;
    for (double w : wanted)
        labels.push_back({w, pitch});
    return places_apart(labels, 0, least, most);
}

std::vector<std::size_t> rows_apart(const std::vector<label_extent>& labels, std::size_t rows,
                                    double gap) {
    std::vector<double> row_end(rows, -std::numeric_limits<double>::infinity());
    std::vector<std::size_t> row_of;
    for (const label_extent& l : labels) {
        std::size_t row = 0;
        // Rows start at minus infinity, so row 0 takes the first label. With 2 rows, gap 4 and
        // labels [0,10], [12,20], [15,25], the rows are 0, 1, 0: 12 falls short of 10 + 4, but 15
        // does not.
        while (row + 1 < rows && l.first < row_end[row] + gap)
            ++row;
        row_end[row] = l.last;
        row_of.push_back(row);
    }
    return row_of;
}

} // namespace picture
