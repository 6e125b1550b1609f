// The tool's report texts read back by the drawer's reader: both go by the
// one layout of the report's lines, so every number written reads back as
// printed, in its own place.

#include "cr_lf.h"
#include "draw/report_contents.h"
#include "golden_file.h"
#include "report/number_format.h"
#include "report/report_layout.h"
#include "report/texts.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

// The numbers of one report, in the order it prints them.
struct report_numbers {
    std::array<double, 5> typed;       // inertia 1, stiffness 1, inertia 2, stiffness 2, inertia 3
    std::array<double, 6> frequencies; // omega1 to omega3, f1 to f3
    std::vector<std::array<double, 3>> shapes; // fewer than 3 where a zero pivot stopped the run
};

// The report as the tool writes it, from the texts it writes it with, its
// line breaks as CR LF as the output sink writes them.
std::string written_report(const report_numbers& n) {
    std::string s(text::title);
    s += text::credit;
    s += text::file_heading;
    s += text::units;
    s += text::inertia_unit;
    s += text::stiffness_unit;
    s += text::boundary_conditions;
    s += inertia_echo(1, n.typed[0]);
    s += stiffness_echo(1, n.typed[1]);
    s += inertia_echo(2, n.typed[2]);
    s += stiffness_echo(2, n.typed[3]);
    s += last_inertia_echo(3, n.typed[4]);
    s += text::frequency_heading;
    s += omega1_line(n.frequencies[0]);
    s += omega2_line(n.frequencies[1]);
    s += omega3_line(n.frequencies[2]);
    s += f1_line(n.frequencies[3]);
    s += f2_line(n.frequencies[4]);
    s += f3_line(n.frequencies[5]);
    for (std::size_t m = 0; m < n.shapes.size(); ++m) {
        s += displacement_heading(static_cast<int>(m) + 1);
        for (double v : n.shapes[m])
            s += displacement_component(v);
        s += text::block_end;
    }
    return with_cr_lf(s);
}

// The assembly above is the tool's: with the example's printed numbers it
// gives the stored report byte for byte.
TEST(ReportLayout, TheTextsInTheToolsOrderGiveTheStoredReport) {
    report_numbers example{{2, 1000, 4, 3000, 1},
                           {0, 26.24, 61.74, 0, 4.177, 9.825},
                           {{1, 1, 1}, {1, -0.3775, -0.49}, {1, -6.622, 24.49}}};
    EXPECT_EQ(written_report(example), golden_file("typical_run.report"));
}

// One value of every form the field has: zero of either sign, fixed and
// exponent forms at their edges, a carry into the next decade, subnormal,
// the ends of the range, infinities and the NaN spellings.
const double forms[] = {
    0.0,
    -0.0,
    1.0,
    -2.5,
    0.0001,
    9.9995e-5,
    9999.5,
    -1234.5678,
    12345678.0,
    1.0065,
    2.5e-300,
    std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::bit_cast<double>(std::uint64_t{0xfff8000000000000}), // 0/0
    std::bit_cast<double>(std::uint64_t{0x7ff8000000000000}),
    std::bit_cast<double>(std::uint64_t{0xfff8000000000001}),
};
constexpr std::size_t form_count = std::size(forms);

std::string printed(double v) {
    std::string field = format_number(v);
    return field.substr(field.find_first_not_of(' '));
}

// The field read back is the one written, and of its kind.
void expect_read_back(const draw::report_value& read, double written, const std::string& where) {
    EXPECT_EQ(read.text, printed(written)) << where;
    EXPECT_EQ(read.kind == draw::number_kind::finite, std::isfinite(written))
        << where << ": " << read.text;
}

// Every form in every place of the report, each place holding another form
// at once, so that a value read from a wrong line or a wrong field shows.
TEST(ReportLayout, EveryNumberWrittenReadsBackInItsPlace) {
    constexpr std::size_t places = 5 + 6 + 9;
    for (std::size_t shift = 0; shift < form_count; ++shift) {
        std::array<double, places> v;
        for (std::size_t i = 0; i < places; ++i)
            v[i] = forms[(i + shift) % form_count];
        report_numbers n{{v[0], v[1], v[2], v[3], v[4]},
                         {v[5], v[6], v[7], v[8], v[9], v[10]},
                         {{v[11], v[12], v[13]}, {v[14], v[15], v[16]}, {v[17], v[18], v[19]}}};
        auto got = draw::read_report(written_report(n));
        ASSERT_TRUE(std::holds_alternative<draw::report_contents>(got))
            << "shift " << shift << ": line " << std::get<draw::report_error>(got).line << ": "
            << std::get<draw::report_error>(got).message;
        const draw::report_contents& c = std::get<draw::report_contents>(got);
        const std::string at = "shift " + std::to_string(shift) + ", ";
        EXPECT_EQ(c.inertia_unit, report_layout::inertia_unit.unit);
        EXPECT_EQ(c.stiffness_unit, report_layout::stiffness_unit.unit);
        for (int d = 0; d < 3; ++d)
            expect_read_back(c.inertia[d], n.typed[2 * d], at + "inertia " + std::to_string(d + 1));
        for (int s = 0; s < 2; ++s)
            expect_read_back(c.stiffness[s], n.typed[2 * s + 1],
                             at + "stiffness " + std::to_string(s + 1));
        ASSERT_TRUE(c.frequencies) << at;
        for (int m = 0; m < 3; ++m) {
            expect_read_back((*c.frequencies)[m].omega, n.frequencies[m],
                             at + "omega" + std::to_string(m + 1));
            expect_read_back((*c.frequencies)[m].hertz, n.frequencies[3 + m],
                             at + "f" + std::to_string(m + 1));
        }
        ASSERT_EQ(c.shapes.size(), 3u) << at;
        for (int m = 0; m < 3; ++m)
            for (int d = 0; d < 3; ++d)
                expect_read_back(c.shapes[m][d], n.shapes[m][d],
                                 at + "mode " + std::to_string(m + 1) + " disk " +
                                     std::to_string(d + 1));
        EXPECT_FALSE(c.cut) << at;
    }
}

// A run stopped at a zero pivot writes the modes before it whole: read as
// stopped, not cut. Only a chain that is not physical stops: a chain of
// positive values is solved whole.
TEST(ReportLayout, AStoppedRunReadsWithTheModesItWrote) {
    for (std::size_t modes = 0; modes < 3; ++modes) {
        report_numbers n{{2, 1000, -4, 3000, 1}, {0, 12.66, 48.37, 0, 2.015, 7.698}, {}};
        n.shapes.assign(modes, {1, -0.3775, -0.49});
        auto got = draw::read_report(written_report(n));
        ASSERT_TRUE(std::holds_alternative<draw::report_contents>(got)) << modes;
        const draw::report_contents& c = std::get<draw::report_contents>(got);
        EXPECT_EQ(c.shapes.size(), modes);
        EXPECT_FALSE(c.cut) << modes;
    }
}

} // namespace
