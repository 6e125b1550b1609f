// A chart's frame: values placed along its box, and its tick labels apart
// and at their ticks.

#include "picture/page.h"
#include "picture/plot_frame.h"
#include "picture/text_extent.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using picture::axis_kind;
using picture::plot_frame;

plot_frame frame(axis_kind x_kind, double x_lo, double x_hi, axis_kind y_kind, double y_lo,
                 double y_hi, picture::plot_box box = {100, 50, 600, 450}) {
    return {
        box, {x_kind, x_lo, x_hi, "engine speed (rpm)"}, {y_kind, y_lo, y_hi, "frequency (Hz)"}};
}

TEST(PlotFrame, PlacesValuesAlongItsBox) {
    const plot_frame f = frame(axis_kind::linear, 0, 2000, axis_kind::logarithmic, 1, 1e4);
    EXPECT_DOUBLE_EQ(f.x_at(0), 100);
    EXPECT_DOUBLE_EQ(f.x_at(500), 225);
    EXPECT_DOUBLE_EQ(f.x_at(2000), 600);
    // Up from the bottom, a decade a quarter of the height.
    EXPECT_DOUBLE_EQ(f.y_at(1), 450);
    EXPECT_NEAR(f.y_at(10), 350, 1e-9);
    EXPECT_NEAR(f.y_at(1e3), 150, 1e-9);
    EXPECT_NEAR(f.y_at(1e4), 50, 1e-9);
    EXPECT_NEAR(f.x_value(f.x_at(1234.5)), 1234.5, 1e-9);
    EXPECT_NEAR(f.y_value(f.y_at(77.7)), 77.7, 1e-9);
}

// Each tick label stands apart from the next, far enough that none meets
// another, across widths of labels and kinds of axes.
TEST(PlotFrame, TickLabelsStandApart) {
    const plot_frame frames[] = {
        frame(axis_kind::linear, 0, 2400, axis_kind::linear, 0, 150),
        frame(axis_kind::linear, 0, 1.3e7, axis_kind::linear, 0, 2.2e-7),
        frame(axis_kind::logarithmic, 100, 1e6, axis_kind::logarithmic, 0.01, 1e5),
        frame(axis_kind::logarithmic, 1e-30, 1e30, axis_kind::linear, 0, 1),
        // Small boxes, where most ticks must go.
        frame(axis_kind::linear, 0, 1.3e7, axis_kind::linear, 0, 150, {100, 50, 300, 150}),
        frame(axis_kind::logarithmic, 1e-7, 1e7, axis_kind::logarithmic, 1e-7, 1e7,
              {100, 50, 250, 120}),
    };
    for (const plot_frame& f : frames) {
        const auto xs = picture::x_ticks(f);
        ASSERT_GE(xs.size(), 2u) << f.x.lo << " to " << f.x.hi;
        for (std::size_t i = 1; i < xs.size(); ++i) {
            const double room = f.x_at(xs[i].value) - f.x_at(xs[i - 1].value);
            const double half_widths =
                (picture::text_width(xs[i].text, {picture::small_size}) +
                 picture::text_width(xs[i - 1].text, {picture::small_size})) /
                2;
            EXPECT_GT(room, half_widths + 8) << xs[i - 1].text << " and " << xs[i].text;
        }
        const auto ys = picture::y_ticks(f);
        ASSERT_GE(ys.size(), 2u) << f.y.lo << " to " << f.y.hi;
        for (std::size_t i = 1; i < ys.size(); ++i)
            EXPECT_GT(f.y_at(ys[i - 1].value) - f.y_at(ys[i].value), picture::row_pitch)
                << ys[i - 1].text << " and " << ys[i].text;
    }
}

// Every tick mark has its label beside it, and the names are written once.
TEST(PlotFrame, DrawsEachTickWithItsLabel) {
    const plot_frame f = frame(axis_kind::linear, 0, 2000, axis_kind::linear, 0, 100);
    std::string all;
    for (const std::string& e : picture::frame_elements(f))
        all += e + "\n";
    const auto count = [&](const std::string& pattern) {
        const std::regex r(pattern);
        return std::distance(std::sregex_iterator(all.begin(), all.end(), r),
                             std::sregex_iterator());
    };
    const auto xs = picture::x_ticks(f);
    const auto ys = picture::y_ticks(f);
    EXPECT_EQ(count("<line "), static_cast<long>(xs.size() + ys.size()));
    EXPECT_EQ(count("<text "), static_cast<long>(xs.size() + ys.size() + 2));
    EXPECT_EQ(count(">engine speed \\(rpm\\)<"), 1);
    EXPECT_EQ(count(">frequency \\(Hz\\)<"), 1);
    for (const auto& t : xs)
        EXPECT_EQ(count(">" + t.text + "<"), 1 + (t.text == "0" ? 1 : 0)) << t.text;
}

} // namespace
