// The title both charts of quelmar-speeds carry: every value of the chain
// and the rule whole, in as few bold lines as fit the page.

#include "picture/page.h"
#include "picture/text_extent.h"
#include "speeds/chart_title.h"
#include "speeds/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string forty_digits = "1234567890123456789012345678901234567890";

// what names the case, both in failures and in the generated test name. When report_texts is
// given, it replaces the typed chain values in order. size is the title's expected font size.
struct title_case {
    const char* what;
    std::vector<std::string> arguments;
    std::vector<std::string> report_texts; // a report's values, when it gives the chain
    std::vector<std::string> lines;        // as drawn
    double size;
};

// With one line, size falls from 16 through 15 and 14 to 13 as the text grows. Several cases that
// still fit at 16 break after the chain's semicolon.
const title_case title_cases[] = {
    {"a short chain fits one bold line",
     {"--rpm=600:1800", "--orders=four-stroke", "1", "2", "3", "4", "5"},
     {},
     {"J1 1, k1 2, J2 3, k2 4, J3 5; clear: 10% outside 600 to 1800 rpm"},
     16},
    {"a little longer, one smaller line",
     {"--rpm=600:1800", "--orders=four-stroke", "1", "2e5", "2", "1e5", "1"},
     {},
     {"J1 1, k1 2e5, J2 2, k2 1e5, J3 1; clear: 10% outside 600 to 1800 rpm"},
     15},
    {"longer still: the chain, then the rule",
     {"--rpm=600:1800", "--orders=1", "--margin=12.5", "1.25", "2.5e5", "2.125", "1.5e5", "1.75"},
     {},
     {"J1 1.25, k1 2.5e5, J2 2.125, k2 1.5e5, J3 1.75;", "clear: 12.5% outside 600 to 1800 rpm"},
     16},
    {"long typed values: the chain, then the rule",
     {"--rpm=577.6:1.075e+04", "--orders=0.5:6:0.5", "--margin=20", "0.3069", "3.211e+04", "0.2108",
      "2.908e+05", "0.2903"},
     {},
     {"J1 0.3069, k1 3.211e+04, J2 0.2108, k2 2.908e+05, J3 0.2903;",
      "clear: 20% outside 577.6 to 1.075e+04 rpm"},
     16},
    {"a 40-digit value",
     {"--rpm=600:1800", "--orders=1", forty_digits, "2e5", "2", "1e5", "1"},
     {},
     {"J1 " + forty_digits + ", k1 2e5, J2 2, k2 1e5, J3 1;", "clear: 10% outside 600 to 1800 rpm"},
     13},
    {"a sweep as typed, fixed excitations",
     {"--hz=50,100", "--sweep=k1=1e4:1e6", "--log", "1", "2e5", "2", "1e5", "1"},
     {},
     {"J1 1, k1 from 1e4 to 1e6, J2 2, k2 1e5, J3 1; clear: 10% from 50, 100 Hz"},
     14},
    {"a sweep with orders and fixed excitations",
     {"--rpm=600:1800", "--orders=four-stroke", "--hz=50,100", "--sweep=k1=100:1e6", "--log", "2",
      "100", "0.2", "5e6", "1"},
     {},
     {"J1 2, k1 from 100 to 1e6, J2 0.2, k2 5e6, J3 1;",
      "clear: 10% outside 600 to 1800 rpm and from 50, 100 Hz"},
     16},
    {"a chain from a report, as it prints it",
     {"--rpm=600:1800", "--orders=four-stroke", "--hz=50", "--report=r.txt"},
     {"8.000", "1.200e+05", "5.000", "4.000e+06", "0.3000"},
     {"J1 8.000, k1 1.200e+05, J2 5.000, k2 4.000e+06, J3 0.3000;",
      "clear: 10% outside 600 to 1800 rpm and from 50 Hz"},
     16},
};

// googletest uses this to show a failing case by its description rather than its raw bytes.
void PrintTo(const title_case& c, std::ostream* os) {
    *os << c.what;
}

// The arguments must parse to the check action, with the parser's message shown if they do not.
// The first value texts are then replaced as though read from a report, so "8.000" stays "8.000"
// in the title.
speeds::command command_of(const title_case& t) {
    speeds::command c = speeds::read_command_line(t.arguments);
    EXPECT_EQ(c.action, speeds::command_action::check) << c.message;
    for (std::size_t i = 0; i < t.report_texts.size(); ++i)
        c.value_texts[i] = t.report_texts[i];
    return c;
}

class ChartTitle : public testing::TestWithParam<title_case> {};

TEST_P(ChartTitle, NamesEveryValueAndTheRuleWhole) {
    const title_case& t = GetParam();
    const speeds::chart_title title = speeds::chart_title_of(command_of(t));
    EXPECT_EQ(title.lines, t.lines);
    EXPECT_EQ(title.size, t.size);
    std::string joined;
    for (const std::string& line : title.lines) {
        EXPECT_LE(picture::text_width(line, {title.size, true}), picture::line_width) << line;
        // Joining the lines with single spaces must give title.words back. This shows the title
        // breaks only at spaces and drops nothing.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, title.words);
    // One drawn element per line, each of them bold.
    ASSERT_EQ(title.elements.size(), title.lines.size());
    for (const std::string& e : title.elements)
        EXPECT_NE(e.find("font-weight=\"bold\""), std::string::npos) << e;
}

INSTANTIATE_TEST_SUITE_P(Table, ChartTitle, testing::ValuesIn(title_cases),
                         [](const testing::TestParamInfo<title_case>& info) {
                             // Test names may hold only letters, digits and underscores. For
                             // example, "a 40-digit value" becomes "a_40_digit_value".
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Each further line moves what is under the title down by a line's pitch.
TEST(ChartTitle, ItsLastBaselineIsUnderItsLastLine) {
    // A single line puts the last baseline on the title's own baseline.
    const speeds::chart_title one = speeds::laid_out_title("J1 1, k1 2, J2 3, k2 4, J3 5");
    EXPECT_EQ(one.last_baseline, picture::title_y);
    const speeds::chart_title two = speeds::laid_out_title("J1 " + forty_digits + ", k1 " +
                                                           forty_digits + ", J2 3, k2 4, J3 5");
    ASSERT_EQ(two.lines.size(), 2u);
    // The second line lies at least one font size lower.
    EXPECT_GE(two.last_baseline - picture::title_y, two.size);
}

// A value wider than a line on its own keeps its start and its end at the
// least size, "..." in its middle; nothing else of the title is lost.
TEST(ChartTitle, AValueTooWideForALineLosesOnlyItsMiddle) {
    // A 400-digit value, followed by "9," in the title, cannot fit on any line.
    std::string huge;
    for (int i = 0; i < 10; ++i)
        huge += forty_digits;
    const speeds::chart_title title =
        speeds::laid_out_title("J1 1, k1 " + huge +
                               "9, J2 3, k2 4, J3 5; clear: 10% outside "
                               "600 to 1800 rpm");
    EXPECT_EQ(title.size, picture::small_size);
    ASSERT_EQ(title.lines.size(), 3u);
    EXPECT_EQ(title.lines[0], "J1 1, k1");
    const std::string& cut = title.lines[1];
    EXPECT_EQ(cut.substr(0, 20), huge.substr(0, 20));
    // The last 18 digits plus "9," make 20 characters. This shows the end of the value survives
    // together with its trailing comma.
    EXPECT_EQ(cut.substr(cut.size() - 20), huge.substr(huge.size() - 18) + "9,");
    EXPECT_NE(cut.find("..."), std::string::npos);
    EXPECT_LE(picture::text_width(cut, {picture::small_size, true}), picture::line_width);
    // Everything after the cut value stays whole on the third line.
    EXPECT_EQ(title.lines[2], "J2 3, k2 4, J3 5; clear: 10% outside 600 to 1800 rpm");
}

} // namespace
