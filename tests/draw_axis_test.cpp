// A mode's axis: which ticks it has, and in what order.

#include "draw/mode_scale.h"
#include "draw/report_value.h"
#include "report_value_of.h"

#include <gtest/gtest.h>

#include <array>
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

} // namespace
