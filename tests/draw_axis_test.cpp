// A mode's axis: which ticks it has, in what order, and where their labels
// stand when ticks come close.

#include "draw/mode_scale.h"
#include "draw/report_value.h"
#include "report_value_of.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace draw;

struct ticks_case {
    std::array<const char*, 3> shape;
    std::vector<std::string> texts; // from the top down
};

class Ticks : public testing::TestWithParam<ticks_case> {};

TEST_P(Ticks, MarkTheEndsAndZeroOnceEachInTheirOrder) {
    const ticks_case& c = GetParam();
    report_shape shape{value(c.shape[0]), value(c.shape[1]), value(c.shape[2])};
    std::vector<std::string> texts;
    for (const tick& t : ticks_of(shape, scale_of(shape, 0, 80)))
        texts.push_back(t.text);
    EXPECT_EQ(texts, c.texts) << c.shape[0] << ", " << c.shape[1] << ", " << c.shape[2];
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Ticks,
    testing::Values(ticks_case{{"1", "-0.3775", "-0.49"}, {"1", "0", "-0.49"}},
                    // Largest and smallest alike: one tick, not two labels "1".
                    ticks_case{{"1", "1", "1"}, {"1", "0"}}, ticks_case{{"0", "0", "0"}, {"0"}},
                    // Every component negative: zero stands at the top.
                    ticks_case{{"-1", "-2", "-3"}, {"0", "-1", "-3"}},
                    // A component too small to leave zero's place still reads
                    // on the right side of 0.
                    ticks_case{{"1", "1e-300", "1"}, {"1", "1e-300", "0"}},
                    ticks_case{{"1", "-1e-300", "1"}, {"1", "0", "-1e-300"}},
                    // Not a number, no tick.
                    ticks_case{{"1", "1.#QO", "-1.#IO"}, {"1", "0"}}));

struct places_case {
    const char* fault;
    std::vector<double> ticks; // from the top down
    std::vector<double> places;
};

class TickLabels : public testing::TestWithParam<places_case> {};

TEST_P(TickLabels, StandApartAndWithinThePlotsReach) {
    const places_case& c = GetParam();
    std::vector<tick> ticks;
    for (double y : c.ticks)
        ticks.push_back({y, 0, ""});
    EXPECT_EQ(label_places(ticks, 15, 100), c.places) << c.fault;
}

// Pitch 15, nothing below 100.
INSTANTIATE_TEST_SUITE_P(
    Ticks, TickLabels,
    testing::Values(places_case{"moved though apart", {10, 50, 90}, {10, 50, 90}},
                    places_case{"left on each other", {40, 45}, {40, 55}},
                    places_case{"left on each other at one place", {50, 50, 50}, {50, 65, 80}},
                    places_case{"pushed below the plot", {80, 95, 100}, {70, 85, 100}},
                    places_case{"one pushed below, the other left", {20, 95, 96}, {20, 85, 100}},
                    places_case{"lost alone", {100}, {100}}));

} // namespace
