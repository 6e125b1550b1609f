// Labels kept apart: along an axis, moved from their wanted places, and
// into rows.

#include "picture/label_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace {

using picture::label_extent;
using picture::label_span;

// Passed as the least place so that nothing bounds the labels from below; only the upper end of
// 100 pushes them.
constexpr double no_limit = std::numeric_limits<double>::infinity();

// Wanted places, listed from the top down, and the places expected back for labels that all share
// the same pitch.
struct pitch_case {
    const char* fault;
    std::vector<double> wanted; // from the top down
    std::vector<double> places;
};

class LabelsOfOneSize : public testing::TestWithParam<pitch_case> {};

TEST_P(LabelsOfOneSize, StandApartAndWithinReach) {
    const pitch_case& c = GetParam();
    // Pitch 15 means {50, 50, 50} becomes {50, 65, 80}, and {80, 95, 100} is pushed back from 100
    // to {70, 85, 100}.
    EXPECT_EQ(picture::places_apart(c.wanted, 15, -no_limit, 100), c.places) << c.fault;
}

// Pitch 15, nothing past 100.
INSTANTIATE_TEST_SUITE_P(
    Ticks, LabelsOfOneSize,
    testing::Values(pitch_case{"moved though apart", {10, 50, 90}, {10, 50, 90}},
                    pitch_case{"left on each other", {40, 45}, {40, 55}},
                    pitch_case{"left on each other at one place", {50, 50, 50}, {50, 65, 80}},
                    pitch_case{"pushed past the end", {80, 95, 100}, {70, 85, 100}},
                    pitch_case{"one pushed past, the other left", {20, 95, 96}, {20, 85, 100}},
                    pitch_case{"lost alone", {100}, {100}}, pitch_case{"none", {}, {}}));

// Each span pairs a wanted place with a size. The expected places follow the input order, not the
// sorted one.
struct crowd_case {
    const char* fault;
    std::vector<label_span> labels;
    double gap, least, most;
    std::vector<double> places; // in the order given
};

class CrowdedLabels : public testing::TestWithParam<crowd_case> {};

TEST_P(CrowdedLabels, AreMovedApartInTheirOwnOrder) {
    const crowd_case& c = GetParam();
    // For {45, 10} and {50, 10} with a gap of 2, neighbours need (10 + 10) / 2 + 2 = 12, so 50
    // moves to 57.
    std::vector<double> got = picture::places_apart(c.labels, c.gap, c.least, c.most);
    EXPECT_EQ(got, c.places) << c.fault;
    // Asserted first because the loop below indexes `c.labels` with positions taken from `got`.
    ASSERT_EQ(got.size(), c.labels.size());
    // Whatever the table says: neighbours by place never overlap.
    std::vector<std::size_t> order(got.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices by resulting place, so the spacing is checked between neighbours on the axis
    // rather than in the order given.
    std::sort(order.begin(), order.end(), [&](auto a, auto b) { return got[a] < got[b]; });
    for (std::size_t i = 1; i < order.size(); ++i) {
        const label_span& a = c.labels[order[i - 1]];
        const label_span& b = c.labels[order[i]];
        // For {10, 20} and {12, 4} with gap 0 the least distance is (20 + 4) / 2 = 12, giving 22.
        EXPECT_GE(got[order[i]] - got[order[i - 1]], (a.size + b.size) / 2 + c.gap) << c.fault;
    }
}

// In "past the end", pitch 8 + 1 = 9 back from 100 gives 100, 91 and 82, mapped back to the input
// order. In "lost past the end", five labels at pitch 10 from 30 leave the first at -10, below
// least 0.
INSTANTIATE_TEST_SUITE_P(
    Labels, CrowdedLabels,
    testing::Values(
        crowd_case{"placed in sorted order", {{50, 10}, {45, 10}}, 2, 0, 100, {57, 45}},
        crowd_case{"the second's own size ignored", {{10, 20}, {12, 4}}, 0, 0, 100, {10, 22}},
        crowd_case{"the gap ignored", {{10, 10}, {12, 10}}, 3, 0, 100, {10, 23}},
        crowd_case{"before the least place", {{0, 10}}, 0, 5, 100, {5}},
        crowd_case{"several at one place",
                   {{10, 5}, {11, 5}, {12, 5}, {13, 5}},
                   0,
                   0,
                   100,
                   {10, 15, 20, 25}},
        // Order lines leaving a frame near its corner: pushed back from it.
        crowd_case{"past the end", {{98, 8}, {99, 8}, {97, 8}}, 1, 0, 100, {91, 100, 82}},
        // More than the room holds: the end wins, the first go before `least`.
        crowd_case{"lost past the end",
                   {{50, 10}, {50, 10}, {50, 10}, {50, 10}, {50, 10}},
                   0,
                   0,
                   30,
                   {-10, 0, 10, 20, 30}},
        // Equal wanted places keep the order given.
        crowd_case{"ties swapped", {{40, 10}, {40, 20}}, 0, 0, 100, {40, 55}}));

// Each label is an extent from start to end. `chosen` is the expected row of each label, in order.
struct rows_case {
    const char* fault;
    std::vector<label_extent> labels;
    std::size_t rows;
    std::vector<std::size_t> chosen;
};

class LabelRows : public testing::TestWithParam<rows_case> {};

TEST_P(LabelRows, TakeTheFirstRowWithRoom) {
    const rows_case& c = GetParam();
    // With gap 2, a label shares a row once its start is at least that row's last end plus 2. So
    // 12 after 10 shares row 0, 11 does not, and past the last row the last row is reused.
    EXPECT_EQ(picture::rows_apart(c.labels, c.rows, 2), c.chosen) << c.fault;
}

// A gap of 2 between labels in one row.
INSTANTIATE_TEST_SUITE_P(
    Rows, LabelRows,
    testing::Values(rows_case{"overlap kept in one row", {{0, 10}, {5, 15}}, 2, {0, 1}},
                    rows_case{"the gap ignored", {{0, 10}, {11, 20}}, 2, {0, 1}},
                    rows_case{"a gap just wide enough refused", {{0, 10}, {12, 20}}, 2, {0, 0}},
                    rows_case{
                        "a freed first row not taken", {{0, 10}, {5, 15}, {13, 20}}, 2, {0, 1, 0}},
                    rows_case{"past the last row", {{0, 10}, {1, 11}, {2, 12}}, 2, {0, 1, 1}},
                    rows_case{"a third row not used", {{0, 10}, {1, 11}, {2, 12}}, 3, {0, 1, 2}},
                    rows_case{"one row", {{0, 10}, {1, 11}}, 1, {0, 0}}));

} // namespace
