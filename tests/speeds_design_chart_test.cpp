// The design chart of a sweep: its curves through the exact frequencies,
// the points it draws, a label for every band, the shading of the
// intervals at their exact ends and the decades of a logarithmic axis.

#include "design_reference.h"
#include "picture/page.h"
#include "picture/palette.h"
#include "picture/plot_frame.h"
#include "speeds/command_line.h"
#include "speeds/design_chart.h"
#include "speeds/sweep_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace ref = design_reference;
using point = std::pair<double, double>;

struct chart_run {
    speeds::command command;
    speeds::design_chart chart;
};

chart_run chart_of(const std::vector<std::string>& arguments) {
    chart_run r;
    r.command = speeds::read_command_line(arguments);
    EXPECT_EQ(r.command.action, speeds::command_action::check) << r.command.message;
    const std::vector<speeds::excitation> all = speeds::excitations_of(r.command);
    r.chart = speeds::design_chart_of(r.command, speeds::sweep_of(r.command), all);
    return r;
}

std::string attribute(const std::string& element, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(element, m, std::regex(" " + name + "=\"([^\"]*)\"")))
        return {};
    return m[1];
}

std::vector<std::string> elements(const std::string& svg, const std::string& tag) {
    std::vector<std::string> out;
    const std::regex e("<" + tag + " [^>]*>");
    for (auto i = std::sregex_iterator(svg.begin(), svg.end(), e); i != std::sregex_iterator(); ++i)
        out.push_back(i->str());
    return out;
}

// The points of the curve drawn in the series' colour.
std::vector<point> curve(const std::string& svg, std::size_t series) {
    for (const std::string& p : elements(svg, "polyline")) {
        if (attribute(p, "stroke") != picture::series_colour(series))
            continue;
        std::vector<point> points;
        const std::string text = attribute(p, "points");
        const std::regex pair("([-0-9.]+),([-0-9.]+)");
        for (auto i = std::sregex_iterator(text.begin(), text.end(), pair);
             i != std::sregex_iterator(); ++i)
            points.push_back({std::stod((*i)[1]), std::stod((*i)[2])});
        return points;
    }
    return {};
}

struct text_element {
    double x, y;
    std::string content;
};

std::vector<text_element> texts(const std::string& svg) {
    std::vector<text_element> out;
    const std::regex e("<text x=\"([^\"]*)\" y=\"([^\"]*)\"[^>]*>([^<]*)</text>");
    for (auto i = std::sregex_iterator(svg.begin(), svg.end(), e); i != std::sregex_iterator(); ++i)
        out.push_back({std::stod((*i)[1]), std::stod((*i)[2]), (*i)[3]});
    return out;
}

// The reference frequency (Hz) of the mode with the swept value (index) at v.
double reference_hz(const double (&chain)[5], int index, double v, int mode) {
    double at[5];
    std::copy(chain, chain + 5, at);
    at[index] = v;
    const auto digits = ref::rounded_17(ref::frequency_enclosure(ref::rational_chain_of(at), mode));
    EXPECT_TRUE(digits.has_value());
    return std::strtod(digits.value_or("0").c_str(), nullptr);
}

// svg::num's hundredths.
constexpr double drawn_within = 0.0051;

struct sweep_case {
    const char* what;
    std::vector<std::string> arguments;
    double chain[5];
    int index; // of the swept value
    double from, to;
};

const sweep_case sweep_cases[] = {
    {"log k1, four-stroke",
     {"--rpm=600:1800", "--orders=four-stroke", "--sweep=k1=100:1e6", "--log", "1", "2e5", "2",
      "1e5", "1"},
     {1, 2e5, 2, 1e5, 1},
     1,
     100,
     1e6},
    {"linear J2",
     {"--rpm=600:1800", "--orders=1,2", "--sweep=J2=0.5:5", "1", "2e5", "2", "1e5", "1"},
     {1, 2e5, 2, 1e5, 1},
     2,
     0.5,
     5},
    {"J2 typed from high to low",
     {"--hz=50", "--sweep=J2=5:0.5", "--steps=7", "1", "2e5", "2", "1e5", "1"},
     {1, 2e5, 2, 1e5, 1},
     2,
     5,
     0.5},
};

void PrintTo(const sweep_case& c, std::ostream* os) {
    *os << c.what;
}

class DesignChartSweep : public testing::TestWithParam<sweep_case> {};

// Each curve starts and ends at the exact frequencies of the sweep's ends,
// the axis running from the lower value at the left.
TEST_P(DesignChartSweep, CurvesEndAtTheExactFrequencies) {
    const sweep_case& c = GetParam();
    const chart_run r = chart_of(c.arguments);
    const picture::plot_frame& f = r.chart.frame;
    EXPECT_EQ(f.x.lo, std::min(c.from, c.to));
    EXPECT_EQ(f.x.hi, std::max(c.from, c.to));
    for (int mode = 2; mode <= 3; ++mode) {
        const std::vector<point> p = curve(r.chart.svg, static_cast<std::size_t>(mode - 2));
        ASSERT_GE(p.size(), 2u) << "f" << mode;
        const double left = c.from < c.to ? c.from : c.to;
        const double right = c.from < c.to ? c.to : c.from;
        const point& at_left = c.from < c.to ? p.front() : p.back();
        const point& at_right = c.from < c.to ? p.back() : p.front();
        EXPECT_NEAR(at_left.first, f.box.left, drawn_within);
        EXPECT_NEAR(at_right.first, f.box.right, drawn_within);
        EXPECT_NEAR(at_left.second, f.y_at(reference_hz(c.chain, c.index, left, mode)),
                    drawn_within)
            << "f" << mode << " at " << left;
        EXPECT_NEAR(at_right.second, f.y_at(reference_hz(c.chain, c.index, right, mode)),
                    drawn_within)
            << "f" << mode << " at " << right;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DesignChartSweep, testing::ValuesIn(sweep_cases),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Ten million steps are drawn through at most two points a pixel of the
// box's width, the first and the last among them.
TEST(DesignChart, ALongSweepIsDrawnThroughAFewStepsWithBothEnds) {
    const double chain[5] = {1, 2e5, 2, 1e5, 1};
    const chart_run r =
        chart_of({"--sweep=k1=100:1e6", "--log", "--steps=10000000", "1", "2e5", "2", "1e5", "1"});
    const picture::plot_frame& f = r.chart.frame;
    const double width = f.box.right - f.box.left;
    for (int mode = 2; mode <= 3; ++mode) {
        const std::vector<point> p = curve(r.chart.svg, static_cast<std::size_t>(mode - 2));
        EXPECT_LE(static_cast<double>(p.size()), 2 * width) << "f" << mode;
        EXPECT_GE(static_cast<double>(p.size()), width) << "f" << mode;
        ASSERT_FALSE(p.empty());
        EXPECT_NEAR(p.front().first, f.box.left, drawn_within);
        EXPECT_NEAR(p.back().first, f.box.right, drawn_within);
        EXPECT_NEAR(p.front().second, f.y_at(reference_hz(chain, 1, 100, mode)), drawn_within);
        EXPECT_NEAR(p.back().second, f.y_at(reference_hz(chain, 1, 1e6, mode)), drawn_within);
        for (std::size_t i = 1; i < p.size(); ++i)
            ASSERT_GT(p[i].first, p[i - 1].first) << "f" << mode << " point " << i;
    }
}

// How often each text stands in the chart, whole.
std::map<std::string, int> label_counts(const std::string& svg) {
    std::map<std::string, int> counts;
    for (const text_element& t : texts(svg))
        ++counts[t.content];
    return counts;
}

// Every order of a four-stroke engine and every fixed excitation has its
// one label, whether its band is drawn or lies beyond the frequency axis.
TEST(DesignChart, EveryExcitationHasExactlyOneBandLabel) {
    const std::vector<std::vector<std::string>> runs = {
        {"--rpm=600:1800", "--orders=four-stroke", "--hz=50,300", "--sweep=k1=100:1e6", "--log",
         "1", "2e5", "2", "1e5", "1"},
        // Frequencies of a few Hz: the high orders' bands lie above the axis.
        {"--rpm=600:1800", "--orders=four-stroke", "--hz=1,2000", "--sweep=J2=1:3", "1", "200", "2",
         "100", "1"},
        {"--rpm=1:2", "--orders=four-stroke", "--sweep=k2=1e3:1e5", "1", "2e5", "2", "1e5", "1"},
    };
    for (const auto& arguments : runs) {
        const chart_run r = chart_of(arguments);
        const std::map<std::string, int> counts = label_counts(r.chart.svg);
        std::vector<std::string> labels;
        for (const auto& o : r.command.orders)
            labels.push_back(o.text + "\xc3\x97");
        for (const auto& hz : r.command.fixed_hz)
            labels.push_back(hz.text + " Hz");
        EXPECT_EQ(labels.size(), r.command.orders.size() + r.command.fixed_hz.size());
        for (const std::string& l : labels) {
            const auto it = counts.find(l);
            EXPECT_EQ(it == counts.end() ? 0 : it->second, 1) << l << " in " << arguments[4];
        }
    }
}

// The shading under the axis is the union of the exact intervals, each of
// their ends marked where it stands; a sweep's end where one runs to it.
TEST(DesignChart, IntervalShadingEndsAtTheExactEnds) {
    const double chain[5] = {1, 2, 2, 1e5, 1};
    const chart_run r = chart_of({"--sweep=k1=1e3:1e7", "--log", "--steps=3", "--rpm=600:1800",
                                  "--orders=1,2", "1", "2", "2", "1e5", "1"});
    const picture::plot_frame& f = r.chart.frame;
    const ref::rational_chain exact = ref::rational_chain_of(chain);
    auto place = [&](double hz) {
        const auto digits = ref::crossing(exact, 1, 1000, 10000000, 2, hz);
        EXPECT_TRUE(digits.has_value()) << hz;
        return f.x_at(std::strtod(digits.value_or("0").c_str(), nullptr));
    };
    // f2 meets order 1's band (9 to 33 Hz) between two solved ends, and
    // order 2's (18 to 66 Hz) from a solved end on: it stays below 58.12 Hz.
    const std::vector<double> ends = {place(9), place(33), place(18), f.box.right};
    const point union_of = {ends[0], f.box.right};
    std::vector<point> shaded;
    for (const std::string& e : elements(r.chart.svg, "rect"))
        if (attribute(e, "class") == "area" && std::stod(attribute(e, "y")) > f.box.bottom &&
            attribute(e, "fill") == picture::series_colour(0)) {
            const double x = std::stod(attribute(e, "x"));
            shaded.push_back({x, x + std::stod(attribute(e, "width"))});
        }
    ASSERT_EQ(shaded.size(), 1u) << r.chart.svg;
    EXPECT_NEAR(shaded[0].first, union_of.first, 2 * drawn_within);
    EXPECT_NEAR(shaded[0].second, union_of.second, 2 * drawn_within);
    std::vector<double> marks;
    for (const std::string& e : elements(r.chart.svg, "line"))
        if (std::stod(attribute(e, "y1")) > f.box.bottom &&
            attribute(e, "stroke") == picture::series_colour(0) &&
            attribute(e, "x1") == attribute(e, "x2"))
            marks.push_back(std::stod(attribute(e, "x1")));
    ASSERT_EQ(marks.size(), 4u) << r.chart.svg;
    for (std::size_t i = 0; i < ends.size(); ++i)
        EXPECT_NEAR(marks[i], ends[i], drawn_within) << i;
}

// A logarithmic sweep's tick labels stand at their decades: each at the
// share of the box its logarithm gives, worked out here in long double.
TEST(DesignChart, ALogSweepTicksItsDecadesInPlace) {
    const chart_run r = chart_of({"--rpm=600:1800", "--orders=four-stroke", "--sweep=k1=100:1e6",
                                  "--log", "1", "2e5", "2", "1e5", "1"});
    const picture::plot_frame& f = r.chart.frame;
    int decades = 0;
    for (const text_element& t : texts(r.chart.svg)) {
        if (t.y < f.box.bottom + 10 || t.y > f.box.bottom + 25 || t.content.empty() ||
            !std::isdigit(static_cast<unsigned char>(t.content[0])))
            continue;
        const long double v = std::strtold(t.content.c_str(), nullptr);
        const long double share = std::log10(v / 100.0L) / 4.0L;
        EXPECT_NEAR(t.x, f.box.left + static_cast<double>(share) * (f.box.right - f.box.left),
                    drawn_within)
            << t.content;
        const long double exponent = std::log10(v);
        decades += std::fabs(exponent - std::round(exponent)) < 1e-12L;
    }
    EXPECT_GE(decades, 4) << r.chart.svg;
}

// A leader under the axis: the points of a grey line or polyline.
std::vector<std::vector<point>> leaders(const std::string& svg, double under) {
    std::vector<std::vector<point>> out;
    for (const std::string& e : elements(svg, "line"))
        if (attribute(e, "stroke") == "#777777" && std::stod(attribute(e, "y1")) > under)
            out.push_back({{std::stod(attribute(e, "x1")), std::stod(attribute(e, "y1"))},
                           {std::stod(attribute(e, "x2")), std::stod(attribute(e, "y2"))}});
    for (const std::string& e : elements(svg, "polyline")) {
        if (attribute(e, "stroke") != "#777777")
            continue;
        std::vector<point> points;
        const std::string text = attribute(e, "points");
        const std::regex pair("([-0-9.]+),([-0-9.]+)");
        for (auto i = std::sregex_iterator(text.begin(), text.end(), pair);
             i != std::sregex_iterator(); ++i)
            points.push_back({std::stod((*i)[1]), std::stod((*i)[2])});
        if (!points.empty() && points.front().second > under)
            out.push_back(points);
    }
    return out;
}

// The upright texts: turned a quarter to the left about their anchor, so
// that they read from the bottom up and end at the anchor.
std::vector<text_element> upright_texts(const std::string& svg) {
    std::vector<text_element> out;
    const std::regex e("<text x=\"([^\"]*)\" y=\"([^\"]*)\"[^>]* transform=\"rotate\\(-90 "
                       "([^ ]*) ([^\"]*)\\)\"[^>]*>([^<]*)</text>");
    for (auto i = std::sregex_iterator(svg.begin(), svg.end(), e); i != std::sregex_iterator();
         ++i) {
        EXPECT_EQ((*i)[1], (*i)[3]) << i->str();
        EXPECT_EQ((*i)[2], (*i)[4]) << i->str();
        out.push_back({std::stod((*i)[1]), std::stod((*i)[2]), (*i)[5]});
    }
    return out;
}

// Every end of every interval where a mode is not clear is marked under the
// axis at its exact place, and a leader runs from that mark down to one
// upright label that reads its value to the 4 digits the report prints,
// ending just above the label's top, over its figures, and no two leaders
// cross: in the README's sweeps the ends are many and close together, and
// in the last they need two bands.
TEST(DesignChart, EveryIntervalEndIsLedToItsLabel) {
    const std::vector<std::vector<std::string>> runs = {
        {"--rpm=600:1800", "--orders=four-stroke", "--sweep=k1=100:1e6", "--log", "1", "2e5", "2",
         "1e5", "1"},
        {"--rpm=600:1800", "--orders=four-stroke", "--sweep=k1=100:1e6", "--log", "2", "100", "0.2",
         "5e6", "1"},
        {"--rpm=600:1800", "--orders=four-stroke", "--hz=7,13,19,29,40", "--sweep=k1=100:1e6",
         "--log", "1", "2e5", "2", "1e5", "1"},
    };
    for (const auto& arguments : runs) {
        const chart_run r = chart_of(arguments);
        const picture::plot_frame& f = r.chart.frame;
        std::string what;
        for (const std::string& a : arguments)
            what += a + " ";
        const std::vector<text_element> labels = upright_texts(r.chart.svg);
        const std::vector<std::vector<point>> led = leaders(r.chart.svg, f.box.bottom);
        EXPECT_EQ(r.chart.svg.find("more ends"), std::string::npos) << what;
        std::vector<double> marks;
        for (const std::string& e : elements(r.chart.svg, "line"))
            if (std::stod(attribute(e, "y1")) > f.box.bottom &&
                (attribute(e, "stroke") == picture::series_colour(0) ||
                 attribute(e, "stroke") == picture::series_colour(1)) &&
                attribute(e, "x1") == attribute(e, "x2"))
                marks.push_back(std::stod(attribute(e, "x1")));

        const std::string csv =
            speeds::intervals_csv(speeds::sweep_of(r.command), speeds::excitations_of(r.command));
        std::istringstream rows(csv);
        std::string row;
        std::getline(rows, row); // the header
        int ends = 0;
        while (std::getline(rows, row)) {
            const std::size_t to = row.rfind(','), from = row.rfind(',', to - 1);
            for (const std::string& digits :
                 {row.substr(from + 1, to - from - 1), row.substr(to + 1)}) {
                const double end = std::strtod(digits.c_str(), nullptr);
                const double x = f.x_at(end);
                ++ends;
                EXPECT_TRUE(std::any_of(marks.begin(), marks.end(),
                                        [&](double m) { return std::fabs(m - x) < 0.02; }))
                    << digits << " in " << what;
                // The leaders from its mark, each to one label of its value.
                int leaders_from_mark = 0;
                for (const std::vector<point>& l : led) {
                    if (std::fabs(l.front().first - x) >= 0.02)
                        continue;
                    ++leaders_from_mark;
                    const point tip = l.back();
                    std::vector<text_element> reached;
                    for (const text_element& t : labels)
                        if (t.x - tip.first >= 0 && t.x - tip.first < picture::small_size &&
                            t.y - tip.second > 0 && t.y - tip.second <= 5)
                            reached.push_back(t);
                    ASSERT_EQ(reached.size(), 1u) << digits << " in " << what;
                    const double shown = std::strtod(reached[0].content.c_str(), nullptr);
                    EXPECT_LE(std::fabs(shown - end), 5.01e-4 * end)
                        << digits << " led to " << reached[0].content << " in " << what;
                }
                EXPECT_GE(leaders_from_mark, 1) << digits << " in " << what;
            }
        }
        EXPECT_GE(ends, 40) << what;
        // The leaders keep the marks' order: none crosses another.
        std::vector<point> spans;
        for (const std::vector<point>& l : led)
            spans.push_back({l.front().first, l.back().first});
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 1; i < spans.size(); ++i)
            EXPECT_LE(spans[i - 1].second, spans[i].second)
                << "the leaders from " << spans[i - 1].first << " and " << spans[i].first
                << " cross in " << what;
    }
}

} // namespace
