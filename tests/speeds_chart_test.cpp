// quelmar-speeds' interference chart read back from its SVG: every order
// labelled once, each crossing's marker at the exact critical speed and
// filled when its verdict is not clear, keyed to the table's rows.

#include "design_reference.h"
#include "draw_run.h"
#include "speeds_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace ref = design_reference;
using draw_run::run_result;
using draw_run::temp_folder;
using speeds_run::run_speeds;
using tool_run::exited_with;

// Returns the quoted value of the first attribute with this name, or an empty string when there is
// none. The leading whitespace in the pattern keeps "x" from matching inside "cx" or "x1", so one
// helper serves circles, rects and lines.
std::string attribute(const std::string& element, const std::string& name) {
    std::smatch m;
    if (std::regex_search(element, m, std::regex("\\s" + name + "=\"([^\"]*)\"")))
        return m[1];
    return {};
}

// One <text> element: its position from the x and y attributes, its text-anchor, and its words
// with any inner tags removed.
struct chart_text {
    double x, y;
    std::string anchor, words;
};

// Each <text>, its tspans' words joined.
std::vector<chart_text> texts_of(const std::string& svg) {
    std::vector<chart_text> all;
    // The non-greedy body ends each match at its own closing tag. Because "." does not cross a
    // line end, a text is only found when its content lies on one line.
    const std::regex text("<text([^>]*)>(.*?)</text>");
    // Removing the inner tags joins the tspans' words with nothing between them, so a label split
    // over tspans compares as one word.
    const std::regex tag("<[^>]*>");
    for (auto i = std::sregex_iterator(svg.begin(), svg.end(), text); i != std::sregex_iterator();
         ++i) {
        const std::string head = (*i)[1];
        // std::stod throws when x or y is missing, because attribute then returns an empty string.
        all.push_back({std::stod(attribute(head, "x")), std::stod(attribute(head, "y")),
                       attribute(head, "text-anchor"),
                       std::regex_replace(std::string((*i)[2]), tag, "")});
    }
    return all;
}

// The opening tag of each <circle>, in document order. The tests pair the first circle with table
// key 1, the second with key 2, and so on.
std::vector<std::string> circles_of(const std::string& svg) {
    std::vector<std::string> all;
    const std::regex circle("<circle[^>]*>");
    for (auto i = std::sregex_iterator(svg.begin(), svg.end(), circle); i != std::sregex_iterator();
         ++i)
        all.push_back(i->str());
    return all;
}

// Accepts only digits, '.', 'e', '+' and '-', so "1800" and "1.075e+04" count as tick labels while
// an order label carrying its suffix does not.
bool is_number(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789.e+-") == std::string::npos;
}

// The x axis's scale from its tick labels, the lowest numbers centred on
// their ticks: place = at + per * rpm.
struct scale {
    // place = at + per * rpm. width is the distance in page units between the first and last tick,
    // and it sets the test's tolerance.
    double at, per, width;
};
// SVG y grows downward, so the x axis's tick labels are the centred numbers with the largest y.
// Example: ticks 600 at x 100 and 1800 at x 700 give per = 600 / 1200 = 0.5, at = 100 - 0.5 * 600
// = -200, and width 600. The first and last ticks in document order serve as the ends.
scale x_scale(const std::vector<chart_text>& texts) {
    double lowest = 0;
    for (const chart_text& t : texts)
        if (t.anchor == "middle" && is_number(t.words))
            lowest = std::max(lowest, t.y);
    std::vector<std::pair<double, double>> ticks; // value, place
    for (const chart_text& t : texts)
        if (t.anchor == "middle" && is_number(t.words) && t.y == lowest)
            ticks.push_back({std::stod(t.words), t.x});
    EXPECT_GE(ticks.size(), 2u);
    // With fewer than two ticks the expectation above has already failed. Returning at 0, per 1
    // and width 1 avoids dividing by zero so the test can go on reporting.
    if (ticks.size() < 2)
        return {0, 1, 1};
    const double per =
        (ticks.back().second - ticks.front().second) / (ticks.back().first - ticks.front().first);
    return {ticks.front().second - per * ticks.front().first, per,
            ticks.back().second - ticks.front().second};
}

// The table's keyed rows: chart number -> (mode, order, verdict).
struct keyed_row {
    int mode;
    std::string order, verdict;
};
std::map<int, keyed_row> keyed_rows(const std::string& table) {
    std::map<int, keyed_row> rows;
    std::istringstream lines(table);
    // The whole line must match: the chart number, the mode, exactly two spaces, "order", the
    // order's number, and the verdict as the last word. Headings and any other rows are skipped.
    const std::regex row("^ *([0-9]+) +([23])  order ([0-9.]+) .* (clear|near|inside)$");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row))
            rows[std::stoi(m[1])] = {std::stoi(m[2]), m[3], m[4]};
    }
    return rows;
}

// The byte sequence that ends every order's label on the chart. A text ending in it, and longer
// than it, is counted as an order label.
const std::string times = "\xC3\x97";

TEST(SpeedsChart, EveryOrderIsLabelledOnce) {
    temp_folder folder;
    // Orders 0.5 to 12 in steps of 0.5. For example, half 3 is odd and gives "1" + ".5" = "1.5",
    // while half 4 gives "2".
    const std::vector<std::string> four_stroke = [] {
        std::vector<std::string> orders;
        for (int half = 1; half <= 24; ++half)
            orders.push_back(half % 2 ? std::to_string(half / 2) + ".5" : std::to_string(half / 2));
        return orders;
    }();
    struct chart_case {
        std::vector<std::string> words;
        std::vector<std::string> orders;
    };
    const chart_case cases[] = {
        {{"--orders=four-stroke", "--rpm=600:1800", "1", "2e5", "2", "1e5", "1"}, four_stroke},
        {{"--orders=four-stroke", "--rpm=600:1800", "--hz=55.57", "1", "2e5", "2", "1e5", "1"},
         four_stroke},
        {{"--orders=four-stroke", "--rpm=1:2", "1", "2e5", "2", "1e5", "1"}, four_stroke},
        {{"--orders=1,4.5", "--rpm=600:1800", "1", "1e-6", "1", "1e6", "1"}, {"1", "4.5"}},
        {{"--orders=3", "--rpm=600:1800", "1", "2e5", "2", "1e5", "1"}, {"3"}},
    };
    for (const chart_case& c : cases) {
        std::vector<std::string> words = c.words;
        // "--svg=-" sends the chart to standard output, which is why the labels are read from
        // r.out.
        words.push_back("--svg=-");
        const run_result r = run_speeds(folder.path(), words);
        ASSERT_TRUE(r.status.has_value());
        std::map<std::string, int> labels;
        for (const chart_text& t : texts_of(r.out))
            ++labels[t.words];
        for (const std::string& n : c.orders)
            EXPECT_EQ(labels[n + times], 1) << n << " in " << c.words[0] << " " << c.words[1];
    }
}

// Markers at 60 f / n from the exact frequency, within a hundredth of the
// axis; filled exactly where the table's verdict is not clear.
TEST(SpeedsChart, CrossingsStandAtTheExactCriticalSpeeds) {
    // Each row is J1, k1, J2, k2, J3, the order in which the values are typed.
    const double chains[][5] = {
        {1, 2e5, 2, 1e5, 1}, {2, 1000, 4, 3000, 1}, {0.1, 3e7, 5, 2.5e4, 0.3}};
    temp_folder folder;
    for (const auto& chain : chains) {
        std::vector<std::string> words = {"--rpm=600:1800", "--orders=0.5,1,2,4.5,12", "--hz=50",
                                          "--svg=c.svg"};
        for (double v : chain) {
            std::ostringstream s;
            // Seventeen significant digits pass the exact double to the tool, so the tool and
            // rational_chain_of start from the same value.
            s.precision(17);
            s << v;
            words.push_back(s.str());
        }
        const run_result r = run_speeds(folder.path(), words);
        ASSERT_TRUE(r.status.has_value());
        const std::string svg = tool_run::read_file(folder.path() / "c.svg").value_or("");
        const std::map<int, keyed_row> rows = keyed_rows(r.out);
        const std::vector<std::string> circles = circles_of(svg);
        ASSERT_FALSE(rows.empty()) << r.out;
        ASSERT_EQ(circles.size(), rows.size()) << r.out;
        // With the count check and keys from 1, the highest key equal to the count lets key - 1
        // index the circles.
        ASSERT_EQ(rows.rbegin()->first, static_cast<int>(rows.size())) << r.out;
        const scale x = x_scale(texts_of(svg));
        const ref::rational_chain exact = ref::rational_chain_of(chain);
        for (const auto& [key, row] : rows) {
            const std::string& circle = circles[static_cast<std::size_t>(key - 1)];
            const ref::enclosure f = ref::frequency_enclosure(exact, row.mode);
            // Only 0.5 and 4.5 among the orders tested are fractional. Every other order text is
            // read as a whole number.
            const ref::cpp_rational n(row.order == "4.5" ? ref::cpp_rational(9, 2)
                                      : row.order == "0.5"
                                          ? ref::cpp_rational(1, 2)
                                          : ref::cpp_rational(std::stoi(row.order)));
            // Critical speed in rpm is 60 f / n, taken from the low end of the enclosure of the
            // mode's frequency. For example, f = 50 Hz at order 2 gives 1500 rpm.
            const double speed = static_cast<double>(ref::scaled(f, 60 / n, 0).lo);
            // The tolerance is a hundredth of the span between the outermost ticks.
            EXPECT_NEAR(std::stod(attribute(circle, "cx")), x.at + x.per * speed, x.width / 100)
                << "crossing " << key << ": " << circle;
            // A white fill marks a clear crossing. Any other fill must go with near or inside.
            EXPECT_EQ(attribute(circle, "fill") == "white", row.verdict == "clear")
                << "crossing " << key << ": " << circle;
        }
    }
}

// The page box of a label's plate, from the rect's x, y, width and height.
struct plate_label {
    double left, top, right, bottom;
    std::string words;
};

// Each text drawn on a plate: a crossing label.
std::vector<plate_label> plate_labels(const std::string& svg) {
    std::vector<plate_label> all;
    // A plate is a self-closing rect of class "plate" followed directly by a <text> with no inner
    // tags. That text is taken as the plate's label.
    const std::regex plated("<rect class=\"plate\"([^>]*)/>\\s*<text[^>]*>([^<]*)</text>");
    for (auto i = std::sregex_iterator(svg.begin(), svg.end(), plated); i != std::sregex_iterator();
         ++i) {
        const std::string head = (*i)[1];
        const double x = std::stod(attribute(head, "x")), y = std::stod(attribute(head, "y"));
        all.push_back({x, y, x + std::stod(attribute(head, "width")),
                       y + std::stod(attribute(head, "height")), (*i)[2]});
    }
    return all;
}

// The crossings a label names, "7", "7, 8" or "7–9"; none when it is
// none of those.
std::vector<int> numbers_of(const std::string& label) {
    std::smatch m;
    int first = 0, last = 0;
    if (std::regex_match(label, m, std::regex("([0-9]+)"))) {
        first = last = std::stoi(m[1]);
    } else if (std::regex_match(label, m, std::regex("([0-9]+), ([0-9]+)"))) {
        first = std::stoi(m[1]);
        last = std::stoi(m[2]);
        if (last != first + 1)
            return {};
    } else if (std::regex_match(label, m, std::regex("([0-9]+)\xE2\x80\x93([0-9]+)"))) {
        first = std::stoi(m[1]);
        last = std::stoi(m[2]);
        if (last <= first + 1)
            return {};
    } else {
        return {};
    }
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

// Splits the arguments at whitespace and adds "--svg=c.svg". The chart is then read back from
// c.svg in the run's folder.
std::vector<std::string> with_chart(std::string words) {
    std::vector<std::string> split;
    std::istringstream in(words + " --svg=c.svg");
    for (std::string w; in >> w;)
        split.push_back(w);
    return split;
}

// Every crossing in exactly one label; a label's crossings a run along one
// line with no other crossing among them, its neighbours' markers apart
// from them, and the label near them.
TEST(SpeedsChart, CrossingLabelsNameRunsOfCrossingsNearThem) {
    const char* const cases[] = {
        ("--rpm=104.6:2060 --orders=four-stroke --margin=10 --hz=277.8,3.411,70.39 1.248 7.705e+04 "
         "1.486 1.204e+04 9.85"),
        "--rpm=600:1800 --orders=four-stroke 1 2e5 2 1e5 1",
        "--rpm=600:1800 --orders=four-stroke --hz=55.57 1 2e5 2 1e5 1",
        "--rpm=600:1800 --orders=1,2 1 1 1e-12 1 1",
        "--rpm=900:3000 --orders=0.5:6:0.5 --margin=15 2 1000 4 3000 1",
    };
    // Distances are measured to a marker's edge, not its centre.
    constexpr double marker_reach = 5.75; // radius and half the stroke
    constexpr double nearest = 80;        // the farthest a plate stands from its crossings
    temp_folder folder;
    for (const char* words : cases) {
        const run_result r = run_speeds(folder.path(), with_chart(words));
        ASSERT_TRUE(r.status.has_value());
        const std::string svg = tool_run::read_file(folder.path() / "c.svg").value_or("");
        std::vector<std::pair<double, double>> markers; // in the table's order
        for (const std::string& c : circles_of(svg))
            markers.push_back({std::stod(attribute(c, "cx")), std::stod(attribute(c, "cy"))});
        ASSERT_EQ(keyed_rows(r.out).size(), markers.size()) << words;
        // Indexed by crossing number from 1, with slot 0 unused. -1 marks a crossing no label has
        // claimed yet.
        std::vector<int> label_of(markers.size() + 1, -1);
        const std::vector<plate_label> labels = plate_labels(svg);
        for (std::size_t l = 0; l < labels.size(); ++l) {
            const std::vector<int> numbers = numbers_of(labels[l].words);
            ASSERT_FALSE(numbers.empty()) << labels[l].words << " in " << words;
            double gap = 1e9;
            for (int n : numbers) {
                ASSERT_TRUE(n >= 1 && n <= static_cast<int>(markers.size()))
                    << labels[l].words << " in " << words;
                EXPECT_EQ(label_of[static_cast<std::size_t>(n)], -1)
                    << "crossing " << n << " labelled twice in " << words;
                label_of[static_cast<std::size_t>(n)] = static_cast<int>(l);
                const auto [x, y] = markers[static_cast<std::size_t>(n - 1)];
                // The distance from the marker's centre to the box along x is zero when the centre
                // lies between the box's sides. For example, left 100, right 140 and x 150 give
                // 10.
                const double dx = std::max({labels[l].left - x, 0.0, x - labels[l].right});
                const double dy = std::max({labels[l].top - y, 0.0, y - labels[l].bottom});
                // The label is judged by its nearest crossing, so a range only has to be close at
                // one end.
                gap = std::min(gap, std::sqrt(dx * dx + dy * dy) - marker_reach);
            }
            EXPECT_LE(gap, nearest) << labels[l].words << " in " << words;
        }
        for (std::size_t n = 1; n <= markers.size(); ++n)
            EXPECT_NE(label_of[n], -1) << "crossing " << n << " unlabelled in " << words;
        // Along each line, a label's crossings side by side; crossings of
        // different labels next to one another, their markers apart.
        std::vector<std::size_t> along(markers.size());
        for (std::size_t i = 0; i < along.size(); ++i)
            along[i] = i;
        // Ordering by cy and then cx puts the markers of each horizontal line together, left to
        // right.
        std::sort(along.begin(), along.end(), [&](std::size_t a, std::size_t b) {
            return markers[a].second != markers[b].second ? markers[a].second < markers[b].second
                                                          : markers[a].first < markers[b].first;
        });
        std::map<int, int> runs; // label -> runs of it along the lines
        for (std::size_t i = 0; i < along.size(); ++i) {
            const int l = label_of[along[i] + 1];
            // Two markers continue a run only if they share a label and have exactly equal cy.
            const bool joined = i > 0 && label_of[along[i - 1] + 1] == l &&
                                markers[along[i - 1]].second == markers[along[i]].second;
            runs[l] += joined ? 0 : 1;
            // A label changing between two markers on the same line must leave at least two marker
            // reaches between their centres, so the two markers do not touch.
            if (i > 0 && !joined && markers[along[i - 1]].second == markers[along[i]].second) {
                EXPECT_GE(markers[along[i]].first - markers[along[i - 1]].first, 2 * marker_reach)
                    << "crossings " << along[i - 1] + 1 << " and " << along[i] + 1
                    << " touch but are labelled apart in " << words;
            }
        }
        // A label that splits into more than one run has another crossing between its own, or has
        // crossings on different lines.
        for (const auto& [l, count] : runs)
            EXPECT_EQ(count, 1) << labels[static_cast<std::size_t>(l)].words
                                << " names crossings apart in " << words;
    }
}

// On a logarithmic frequency axis the orders' curves come up through the
// bottom, each of them: no point of any order or frequency line outside the box.
TEST(SpeedsChart, LinesStayInTheBoxOnALogAxis) {
    const char* const cases[] = {
        ("--rpm=13.78:27.21 --orders=0.5:6:0.5 --margin=5 --hz=888.2,25.9,23.11 8.065 3753 7.139 "
         "6.185e+04 2.995"),
        "--rpm=600:1800 --orders=1,2 1 1 1e-12 1 1",
        "--rpm=1:20 --orders=four-stroke --hz=50 1 1 1e-12 1 1",
        "--rpm=1:2 --orders=0.5,12 1 1 1e-12 1 1",
        "--rpm=1e6:3e6 --orders=two-stroke 1 1 1e-12 1 1",
    };
    temp_folder folder;
    for (const char* words : cases) {
        const run_result r = run_speeds(folder.path(), with_chart(words));
        ASSERT_TRUE(r.status.has_value());
        const std::string svg = tool_run::read_file(folder.path() / "c.svg").value_or("");
        std::smatch frame;
        // The first rect with fill="none" is taken as the plot's box. Its whole tag is searched
        // for x, y, width and height.
        ASSERT_TRUE(std::regex_search(svg, frame, std::regex("<rect ([^>]*fill=\"none\"[^>]*)>")));
        const double left = std::stod(attribute(frame[0], "x"));
        const double top = std::stod(attribute(frame[0], "y"));
        const double right = left + std::stod(attribute(frame[0], "width"));
        const double bottom = top + std::stod(attribute(frame[0], "height"));
        // Order lines (1.4 or 0.8 wide) and frequency lines (2 or 1.5).
        const std::regex drawn(
            "<(line|polyline)([^>]*stroke-width=\"(1\\.4|0\\.8|2|1\\.5)\"[^>]*)>");
        // Pulls each coordinate out of a points list, including exponent forms.
        const std::regex number("-?[0-9.]+(e-?[0-9]+)?");
        std::size_t curves = 0;
        for (auto i = std::sregex_iterator(svg.begin(), svg.end(), drawn);
             i != std::sregex_iterator(); ++i) {
            const std::string head = (*i)[2];
            std::vector<double> xy;
            if ((*i)[1] == "line") {
                for (const char* a : {"x1", "y1", "x2", "y2"})
                    xy.push_back(std::stod(attribute(head, a)));
            } else {
                // Only polylines are counted as curves. Because curves must equal the number of
                // order labels, each order has to be drawn as exactly one polyline and each
                // frequency line as a <line>.
                ++curves;
                const std::string points = attribute(head, "points");
                for (auto n = std::sregex_iterator(points.begin(), points.end(), number);
                     n != std::sregex_iterator(); ++n)
                    xy.push_back(std::stod(n->str()));
            }
            // Points are taken in x, y pairs, and each must lie in the box, edges included.
            for (std::size_t k = 0; k + 1 < xy.size(); k += 2)
                EXPECT_TRUE(left <= xy[k] && xy[k] <= right && top <= xy[k + 1] &&
                            xy[k + 1] <= bottom)
                    << xy[k] << "," << xy[k + 1] << " outside the box in " << words;
        }
        // Each order's curve comes into the box.
        std::size_t orders = 0;
        for (const chart_text& t : texts_of(svg))
            orders += t.words.size() > times.size() &&
                      t.words.compare(t.words.size() - times.size(), times.size(), times) == 0;
        EXPECT_GT(curves, 0u) << "no curve, no log axis, in " << words;
        EXPECT_EQ(curves, orders) << words;
    }
}

TEST(SpeedsChart, IsValidXml) {
    temp_folder folder;
    const run_result r =
        run_speeds(folder.path(), {"--rpm=600:1800", "--orders=four-stroke", "--hz=50,55.57",
                                   "--svg=c.svg", "1", "2e5", "2", "1e5", "1"});
    ASSERT_TRUE(r.status.has_value());
    // xmllint exits with 0 and prints nothing on standard error when the file parses as
    // well-formed XML.
    const run_result parsed = draw_run::run_words(folder.path(), {"xmllint", "--noout", "c.svg"});
    EXPECT_TRUE(exited_with(parsed.status, 0)) << "xmllint on the chart: " << parsed.err;
    EXPECT_EQ(parsed.err, "");
}

} // namespace
