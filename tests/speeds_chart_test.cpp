// quelmar-speeds' interference chart read back from its SVG: every order
// labelled once, each crossing's marker at the exact critical speed and
// filled when its verdict is not clear, keyed to the table's rows.

#include "design_reference.h"
#include "draw_run.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
namespace ref = design_reference;
using draw_run::run_result;
using draw_run::temp_folder;
using tool_run::exited_with;

run_result run_speeds(const fs::path& folder, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), QUELMAR_SPEEDS_BINARY);
    return draw_run::run_words(folder, std::move(arguments));
}

std::string attribute(const std::string& element, const std::string& name) {
    std::smatch m;
    if (std::regex_search(element, m, std::regex("\\s" + name + "=\"([^\"]*)\"")))
        return m[1];
    return {};
}

struct chart_text {
    double x, y;
    std::string anchor, words;
};

// Each <text>, its tspans' words joined.
std::vector<chart_text> texts_of(const std::string& svg) {
    std::vector<chart_text> all;
    const std::regex text("<text([^>]*)>(.*?)</text>");
    const std::regex tag("<[^>]*>");
    for (auto i = std::sregex_iterator(svg.begin(), svg.end(), text); i != std::sregex_iterator();
         ++i) {
        const std::string head = (*i)[1];
        all.push_back({std::stod(attribute(head, "x")), std::stod(attribute(head, "y")),
                       attribute(head, "text-anchor"),
                       std::regex_replace(std::string((*i)[2]), tag, "")});
    }
    return all;
}

std::vector<std::string> circles_of(const std::string& svg) {
    std::vector<std::string> all;
    const std::regex circle("<circle[^>]*>");
    for (auto i = std::sregex_iterator(svg.begin(), svg.end(), circle); i != std::sregex_iterator();
         ++i)
        all.push_back(i->str());
    return all;
}

bool is_number(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789.e+-") == std::string::npos;
}

// The x axis's scale from its tick labels, the lowest numbers centred on
// their ticks: place = at + per * rpm.
struct scale {
    double at, per, width;
};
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
    const std::regex row("^ *([0-9]+) +([23])  order ([0-9.]+) .* (clear|near|inside)$");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_match(line, m, row))
            rows[std::stoi(m[1])] = {std::stoi(m[2]), m[3], m[4]};
    }
    return rows;
}

const std::string times = "\xC3\x97";

TEST(SpeedsChart, EveryOrderIsLabelledOnce) {
    temp_folder folder;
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
    const double chains[][5] = {
        {1, 2e5, 2, 1e5, 1}, {2, 1000, 4, 3000, 1}, {0.1, 3e7, 5, 2.5e4, 0.3}};
    temp_folder folder;
    for (const auto& chain : chains) {
        std::vector<std::string> words = {"--rpm=600:1800", "--orders=0.5,1,2,4.5,12", "--hz=50",
                                          "--svg=c.svg"};
        for (double v : chain) {
            std::ostringstream s;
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
        ASSERT_EQ(rows.rbegin()->first, static_cast<int>(rows.size())) << r.out;
        const scale x = x_scale(texts_of(svg));
        const ref::rational_chain exact = ref::rational_chain_of(chain);
        for (const auto& [key, row] : rows) {
            const std::string& circle = circles[static_cast<std::size_t>(key - 1)];
            const ref::enclosure f = ref::frequency_enclosure(exact, row.mode);
            const ref::cpp_rational n(row.order == "4.5" ? ref::cpp_rational(9, 2)
                                      : row.order == "0.5"
                                          ? ref::cpp_rational(1, 2)
                                          : ref::cpp_rational(std::stoi(row.order)));
            const double speed = static_cast<double>(ref::scaled(f, 60 / n, 0).lo);
            EXPECT_NEAR(std::stod(attribute(circle, "cx")), x.at + x.per * speed, x.width / 100)
                << "crossing " << key << ": " << circle;
            EXPECT_EQ(attribute(circle, "fill") == "white", row.verdict == "clear")
                << "crossing " << key << ": " << circle;
        }
    }
}

TEST(SpeedsChart, IsValidXml) {
    temp_folder folder;
    const run_result r =
        run_speeds(folder.path(), {"--rpm=600:1800", "--orders=four-stroke", "--hz=50,55.57",
                                   "--svg=c.svg", "1", "2e5", "2", "1e5", "1"});
    ASSERT_TRUE(r.status.has_value());
    const run_result parsed = draw_run::run_words(folder.path(), {"xmllint", "--noout", "c.svg"});
    EXPECT_TRUE(exited_with(parsed.status, 0)) << "xmllint on the chart: " << parsed.err;
    EXPECT_EQ(parsed.err, "");
}

} // namespace
