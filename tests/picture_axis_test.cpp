// Ticks at round numbers, on linear and logarithmic axes, and the series'
// looks. Each tick's value is checked against the compiler's own reading
// of the decimal it is labelled with.

#include "picture/axis_ticks.h"
#include "picture/palette.h"
#include "picture/series_marks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// One expected tick. Its value is compared exactly with the produced value, and its text with that
// tick's label.
struct tick {
    double value;
    const char* text;
};

// A tick case: the range from lo to hi, the limit `most` passed to the tick function, and the
// expected ticks in order. `fault` is printed beside the range when a case fails.
struct ticks_case {
    const char* fault;
    double lo, hi;
    std::size_t most;
    std::vector<tick> ticks;
};

// Turns both lists into pairs of value and text so that one comparison checks count, order, labels
// and exact double equality together. There is no tolerance, so a tick at 0.30000000000000004 does
// not match a wanted 0.3.
void expect_ticks(const std::vector<picture::axis_tick>& got, const ticks_case& c) {
    std::vector<std::pair<double, std::string>> want, have;
    for (const tick& t : c.ticks)
        want.push_back({t.value, t.text});
    for (const picture::axis_tick& t : got)
        have.push_back({t.value, t.text});
    EXPECT_EQ(have, want) << c.fault << " (" << c.lo << " to " << c.hi << ")";
}

class LinearTicks : public testing::TestWithParam<ticks_case> {};

// The linear ticks for each case's range and limit must equal its table exactly.
TEST_P(LinearTicks, StandAtRoundNumbersWithinTheRange) {
    const ticks_case& c = GetParam();
    expect_ticks(picture::linear_ticks(c.lo, c.hi, c.most), c);
}

// Labels mix plain and exponent forms: 5e6 reads "5000000" while 1e7 reads "1e7". An empty range
// (1 to 1) and a reversed one (2 to 1) both expect no ticks at all.
INSTANTIATE_TEST_SUITE_P(
    Ranges, LinearTicks,
    testing::Values(
        ticks_case{"a step of 0.1 taken for 6",
                   0,
                   1,
                   6,
                   {{0, "0"}, {0.2, "0.2"}, {0.4, "0.4"}, {0.6, "0.6"}, {0.8, "0.8"}, {1, "1"}}},
        // 0.3 / 0.1 is 2.9999999999999996: a tick at the end lost to a quotient.
        ticks_case{"the end lost", 0.1, 0.3, 3, {{0.1, "0.1"}, {0.2, "0.2"}, {0.3, "0.3"}}},
        // 3 x 0.1 is 0.30000000000000004: a value made by a product.
        ticks_case{"a multiple by product", 0.25, 0.45, 2, {{0.3, "0.3"}, {0.4, "0.4"}}},
        ticks_case{"zero crossed", -7.3, 12.9, 5, {{-5, "-5"}, {0, "0"}, {5, "5"}, {10, "10"}}},
        ticks_case{"not the finest step",
                   1234.5,
                   1236.7,
                   5,
                   {{1234.5, "1234.5"},
                    {1235, "1235"},
                    {1235.5, "1235.5"},
                    {1236, "1236"},
                    {1236.5, "1236.5"}}},
        ticks_case{
            "both ends", 99.95, 100.05, 3, {{99.95, "99.95"}, {100, "100"}, {100.05, "100.05"}}},
        ticks_case{"negative", -1, -0.5, 3, {{-1, "-1"}, {-0.8, "-0.8"}, {-0.6, "-0.6"}}},
        ticks_case{"small", 1e-9, 3.2e-9, 4, {{1e-9, "1e-9"}, {2e-9, "2e-9"}, {3e-9, "3e-9"}}},
        ticks_case{"large", 0, 1e7, 3, {{0, "0"}, {5e6, "5000000"}, {1e7, "1e7"}}},
        ticks_case{"an empty range", 1, 1, 5, {}},
        ticks_case{"a range the wrong way", 2, 1, 5, {}}));

class LogTicks : public testing::TestWithParam<ticks_case> {};

// The logarithmic ticks for each case's range and limit must equal its table exactly.
TEST_P(LogTicks, StandAtPowersOfTenAndTheirRoundMultiples) {
    const ticks_case& c = GetParam();
    expect_ticks(picture::log_ticks(c.lo, c.hi, c.most), c);
}

// On 1 to 1000, a limit of 10 allows the ten multiples by 1, 2 and 5, while a limit of 5 leaves
// only the four powers. On 1e-3 to 1e3 with 4, every second decade stands. A range starting at 0
// expects nothing.
INSTANTIATE_TEST_SUITE_P(
    Ranges, LogTicks,
    testing::Values(
        ticks_case{"1, 2 and 5 left out",
                   1,
                   1000,
                   10,
                   {{1, "1"},
                    {2, "2"},
                    {5, "5"},
                    {10, "10"},
                    {20, "20"},
                    {50, "50"},
                    {100, "100"},
                    {200, "200"},
                    {500, "500"},
                    {1000, "1000"}}},
        ticks_case{"too many", 1, 1000, 5, {{1, "1"}, {10, "10"}, {100, "100"}, {1000, "1000"}}},
        ticks_case{"below one",
                   0.5,
                   40,
                   6,
                   {{0.5, "0.5"}, {1, "1"}, {2, "2"}, {5, "5"}, {10, "10"}, {20, "20"}}},
        // Past 10^22 a power of ten made by products rounds more than once.
        ticks_case{"sixty decades",
                   1e-30,
                   1e30,
                   8,
                   {{1e-30, "1e-30"},
                    {1e-20, "1e-20"},
                    {1e-10, "1e-10"},
                    {1, "1"},
                    {1e10, "1e10"},
                    {1e20, "1e20"},
                    {1e30, "1e30"}}},
        ticks_case{"every second decade", 1e-3, 1e3, 4, {{1e-2, "0.01"}, {1, "1"}, {100, "100"}}},
        ticks_case{"inside one decade", 3, 4, 5, {{3, "3"}, {3.5, "3.5"}, {4, "4"}}},
        ticks_case{"zero", 0, 10, 5, {}}));

// The expected text reads as n times ten to the exponent, e.g. 15 and 2 give "1500", and -25 and
// -1 give "-2.5".
struct text_case {
    long long n;
    int exponent;
    const char* text;
};

class RoundNumbers : public testing::TestWithParam<text_case> {};

TEST_P(RoundNumbers, ReadAsTheirValue) {
    const text_case& c = GetParam();
    EXPECT_EQ(picture::round_number_text(c.n, c.exponent), c.text);
}

// The cases place the switch to exponent form: 1234567 stays plain but 12345678 becomes
// "1.2345678e7", and 5e-5 is "0.00005" but 5e-6 is "5e-6".
INSTANTIATE_TEST_SUITE_P(Numbers, RoundNumbers,
                         testing::Values(text_case{0, 5, "0"}, text_case{5, -2, "0.05"},
                                         text_case{15, 2, "1500"}, text_case{-25, -1, "-2.5"},
                                         text_case{120, -1, "12"}, text_case{25, -8, "2.5e-7"},
                                         text_case{1, 12, "1e12"}, text_case{1234567, 0, "1234567"},
                                         text_case{12345678, 0, "1.2345678e7"},
                                         text_case{-5, -7, "-5e-7"}, text_case{5, -6, "5e-6"},
                                         text_case{5, -5, "0.00005"}));

// Told apart by colour and dashes together, and the markers by shape.
TEST(Series, DifferInColourAndDashes) {
    // set::insert reports false in `.second` for a pair already seen, so any two of the first 35
    // series with the same colour and dashes fail here.
    std::set<std::pair<std::string, std::string>> seen;
    for (std::size_t s = 0; s < 35; ++s)
        EXPECT_TRUE(seen.insert({picture::series_colour(s), picture::series_dashes(s)}).second)
            << "series " << s;
    // Each of the first `series_colours` colours must be distinct, and none may equal the warning
    // colour.
    std::set<std::string> colours;
    for (std::size_t s = 0; s < picture::series_colours; ++s)
        colours.insert(picture::series_colour(s));
    EXPECT_EQ(colours.size(), picture::series_colours);
    EXPECT_FALSE(colours.contains(picture::warning_colour));
}

TEST(Series, MarkersDifferInShape) {
    std::set<std::string> shapes;
    for (std::size_t s = 0; s < 5; ++s) {
        // Markers for series 0 to 4 are all drawn at the same point (10, 20), so only their shape
        // can tell them apart.
        std::string marker = picture::series_marker(s, 10, 20);
        // The shape alone: the colour cut off.
        shapes.insert(marker.substr(0, marker.find(" fill=")));
    }
    // If " fill=" is absent, find gives npos and substr keeps the whole marker, which still counts
    // as one shape.
    EXPECT_EQ(shapes.size(), 5u);
}

} // namespace
