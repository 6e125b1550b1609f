// The drawer's library: printed numbers, the report's reading, the nodes,
// the warnings and the command line.

#include "chain_cases.h"
#include "draw/command_line.h"
#include "draw/modes_picture.h"
#include "draw/picture.h"
#include "draw/report_contents.h"
#include "draw/report_value.h"
#include "draw/warnings.h"
#include "golden_file.h"
#include "picture/svg_text.h"
#include "report_value_of.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <variant>

namespace {

using namespace draw;

// Tests the drawer's library in layers. read_report_value reads one printed field into a kind plus
// a decimal mantissa and exponent, and approximate, zero_crossing, nodes_of and fraction_text
// compute from those integers. read_report turns a whole report into report_contents or a
// report_error with its line, and warnings_of and draw_picture turn contents into warning
// sentences and SVG text. read_command_line is tested on its own. Many cases come from the golden
// report, cut short or with one line replaced by the helpers below, so they depend on that file's
// line layout and CRLF breaks; contents() builds report_contents directly so warnings and drawing
// can be tested on values no golden report holds.
struct printed_case {
    const char* field;
    // Only finite kinds carry a mantissa and exponent worth checking; for the other kinds the test
    // compares the kind alone.
    number_kind kind;
    // The value is mantissa × 10^exponent, e.g. "-0.3775" is -3775 × 10^-4 and "1.235e+004" is
    // 1235 × 10^1, so no precision is lost in reading.
    std::int64_t mantissa;
    int exponent;
};

class PrintedValues : public testing::TestWithParam<printed_case> {};

TEST_P(PrintedValues, ReadExactly) {
    const printed_case& c = GetParam();
    // A refused field gives nullopt, which is what the ASSERT guards against before the members
    // are read.
    std::optional<report_value> v = read_report_value(c.field);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->kind, c.kind);
    if (c.kind == number_kind::finite) {
        EXPECT_EQ(v->mantissa, c.mantissa);
        EXPECT_EQ(v->exponent, c.exponent);
    }
}

// Leading spaces, as in the report's right-aligned columns, are accepted. The exponent folds into
// the mantissa's scale: "4.941e-324" is 4941 × 10^(-324-3) = 4941e-327. The sign matters for the
// non-finite texts: "1.#IO" reads as infinite but "-1.#IO" as infinite_or_nan, while "1.#QO" is
// not_a_number whichever sign it has.
INSTANTIATE_TEST_SUITE_P(
    Fields, PrintedValues,
    testing::Values(printed_case{"           0", number_kind::finite, 0, 0},
                    printed_case{"           1", number_kind::finite, 1, 0},
                    printed_case{"     -0.3775", number_kind::finite, -3775, -4},
                    printed_case{"       24.49", number_kind::finite, 2449, -2},
                    printed_case{"  1.235e+004", number_kind::finite, 1235, 1},
                    printed_case{"      5e-012", number_kind::finite, 5, -12},
                    printed_case{" -1.847e+005", number_kind::finite, -1847, 2},
                    printed_case{"   4.941e-324", number_kind::finite, 4941, -327},
                    printed_case{"      0.0001", number_kind::finite, 1, -4},
                    printed_case{"       1.#IO", number_kind::infinite, 0, 0},
                    printed_case{"      -1.#IO", number_kind::infinite_or_nan, 0, 0},
                    printed_case{"       1.#QO", number_kind::not_a_number, 0, 0},
                    printed_case{"      -1.#QO", number_kind::not_a_number, 0, 0}));

class NotPrintedValues : public testing::TestWithParam<const char*> {};

// Each refused text must give nullopt rather than a wrong number, so the reader rejects anything
// outside the printed forms.
TEST_P(NotPrintedValues, AreRefused) {
    EXPECT_FALSE(read_report_value(GetParam()));
}

// The refusals pin the printed form down: the exponent needs a lowercase e, a sign and exactly
// three digits ("1e5", "1e+05", "1e+0045" and "1E+004" fail); a point needs digits on both sides
// ("1." and ".5" fail); there is no leading plus; and a twelve-digit integer is refused, as are
// trailing text after a special form and other spellings of infinity or NaN.
INSTANTIATE_TEST_SUITE_P(Fields, NotPrintedValues,
                         testing::Values("", "   ", "-", ".", "1.", ".5", "1e5", "1e+05", "1.2.3",
                                         "1e+0045", "1E+004", "+1", "--1", "1.#INF", "nan", "inf",
                                         "1 2", "0x10", "123456789012", "1.#IO0"));

TEST(PrintedValues, ApproximateGivesTheNearestDoubleInTheUsualRange) {
    // The compiler's own reading of the same decimal is the reference.
    EXPECT_EQ(approximate(value("-0.3775")), -0.3775);
    // Each expected value is a C++ literal, so equality means approximate returns exactly the
    // nearest double, not just a close one.
    EXPECT_EQ(approximate(value("24.49")), 24.49);
    EXPECT_EQ(approximate(value("1.235e+004")), 12350.0);
    EXPECT_EQ(approximate(value("5e-012")), 5e-12);
    EXPECT_EQ(approximate(value("-6.622")), -6.622);
}

TEST(PrintedValues, ApproximateStaysFiniteAtTheEndsOfTheRange) {
    // The largest double prints as 1.798e+308, beyond it.
    EXPECT_EQ(approximate(value("1.798e+308")), std::numeric_limits<double>::max());
    // A mantissa of 1798 at exponent 305 lies past the largest double, yet approximate must clamp
    // to max rather than overflow to infinity.
    EXPECT_EQ(approximate(value("-1.798e+308")), -std::numeric_limits<double>::max());
    // Beyond 1e22 the steps round more than once: near, not nearest.
    EXPECT_NEAR(approximate(value("1.797e+308")) / 1.797e308, 1.0, 1e-15);
    // The smallest positive subnormal double is about 4.94e-324, so the result must not underflow
    // to zero and must stay below 1e-323.
    double smallest = approximate(value("4.941e-324"));
    EXPECT_GT(smallest, 0.0);
    EXPECT_LT(smallest, 1e-323);
    // Subnormals near 1e-316 have few significant bits, so a looser relative tolerance of 1e-6 is
    // used.
    EXPECT_NEAR(approximate(value("2.223e-316")) / 2.223e-316, 1.0, 1e-6);
}

struct crossing_case {
    const char* a;
    const char* b;
    // The length in steps of the segment between the two values; the crossing is returned as steps
    // from `a`'s end.
    std::int64_t span;
    std::int64_t expected; // span |a| / (|a| + |b|), worked out by hand
};

class ZeroCrossings : public testing::TestWithParam<crossing_case> {};

TEST_P(ZeroCrossings, AreRoundedFromTheExactPoint) {
    const crossing_case& c = GetParam();
    // value() is a helper from report_value_of.h; the expected point is counted from `a`.
    EXPECT_EQ(zero_crossing(value(c.a), value(c.b), c.span), c.expected);
    // From the other end the same point is span minus it, up to the tie.
    std::int64_t mirrored = zero_crossing(value(c.b), value(c.a), c.span);
    EXPECT_LE(std::abs(mirrored - (c.span - c.expected)), 1);
}

// Each expected value is span·|a|/(|a|+|b|) rounded half up, covering ties, exponents far apart,
// differing spellings of one value, and products too wide for 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ZeroCrossings,
    testing::Values(crossing_case{"1", "-1", 20000, 10000},
                    // 20000 / 1.3775 = 14519.0562...
                    crossing_case{"1", "-0.3775", 20000, 14519},
                    // 20000 / 7.622 = 2623.9832...
                    crossing_case{"1", "-6.622", 20000, 2624},
                    // 20000 * 6.622 / 31.112 = 4256.8784...
                    crossing_case{"-6.622", "24.49", 20000, 4257},
                    // A tie: 1/4 of 2 is 0.5, rounded up.
                    crossing_case{"1", "-3", 2, 1},
                    // 3/4 of 2 is 1.5, rounded up.
                    crossing_case{"3", "-1", 2, 2},
                    // Eleven decades apart: 20000 / (1 + 2e11) = 1.0e-7.
                    crossing_case{"1", "-2e+011", 20000, 0},
                    // 20000 * 1e-5 / (1e-5 + 1e-5) across exponents written differently.
                    crossing_case{"1e-005", "-0.00001", 20000, 10000},
                    // Far beyond 128 bits if taken whole: 1e-300 against 1e+300.
                    crossing_case{"1e-300", "-1e+300", 20000, 0},
                    crossing_case{"-1e+300", "1e-300", 20000, 20000},
                    // 20000 * 9999 / (9999 + 1) = 19998.
                    crossing_case{"9999", "-1", 20000, 19998},
                    // 20000 * 1.847e5 / (1.847e5 + 5.901e8) = 6.257...
                    crossing_case{"-1.847e+005", "5.901e+008", 20000, 6},
                    // Products beyond 64 bits: 2 * 20000 * 1e15, and
                    // 2 * 1e6 * 4e14. 20000 * 1e15 / (1e15 + 99999999999)
                    // = 19998.0001999...; 1e6 * 4e14 / (4e14 + 12345678901)
                    // = 999969.1367...
                    crossing_case{"1e+015", "-99999999999", 20000, 19998},
                    crossing_case{"4e+014", "-12345678901", 1000000, 999969}));

// Many crossings against exact 128-bit integers: products of two 64-bit
// limbs must carry between them wherever the numbers lead.
TEST(ZeroCrossings, MatchExactIntegersOverTheWholeRange) {
    // A 128-bit unsigned integer, a GCC and Clang extension; __extension__ keeps pedantic builds
    // from warning about it.
    __extension__ typedef unsigned __int128 exact;
    // A fixed seed makes every run draw the same 200000 cases, so a failure reproduces.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    // next(n) advances a linear congruential state and returns a value in [0, n), taken from the
    // state's higher bits after the shift by 17.
    auto next = [&state](std::uint64_t n) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return (state >> 17) % n;
    };
    for (int i = 0; i < 200000; ++i) {
        report_value a, b;
        // Mantissas run from 1 to 99999999999, at most eleven digits; a is positive and b negative
        // so the segment always crosses zero.
        a.mantissa = static_cast<std::int64_t>(1 + next(99999999999u));
        b.mantissa = -static_cast<std::int64_t>(1 + next(99999999999u));
        // Exponents run from -20 to 20 for each side.
        a.exponent = static_cast<int>(next(41)) - 20;
        b.exponent = static_cast<int>(next(41)) - 20;
        // Pairs more than 20 decades apart are skipped. With that bound the scaled mantissa stays
        // below 10^11 × 10^20 = 10^31, and 2 × span × wa below 2 × 10^6 × 10^31 = 2 × 10^37, both
        // under 2^128 ≈ 3.4 × 10^38.
        if (a.exponent - b.exponent > 20 || b.exponent - a.exponent > 20)
            continue;
        // Span runs from 1 to 1000000 steps.
        std::int64_t span = static_cast<std::int64_t>(1 + next(1000000));
        exact wa = static_cast<exact>(a.mantissa);
        exact wb = static_cast<exact>(-b.mantissa);
        // Only the side with the larger exponent is scaled up to the smaller one; the common power
        // of ten cancels in wa / (wa + wb), so both are integers in one unit.
        for (int e = a.exponent; e > b.exponent; --e)
            wa *= 10;
        for (int e = b.exponent; e > a.exponent; --e)
            wb *= 10;
        // Half up: floor((2 span wa + whole) / (2 whole)).
        exact whole = wa + wb;
        // Adding `whole` before dividing by 2·whole rounds half up: span 2, wa 1, wb 3 gives (4 +
        // 4) / 8 = 1, matching the tie case above.
        auto expected =
            static_cast<std::int64_t>((2 * static_cast<exact>(span) * wa + whole) / (2 * whole));
        // ASSERT stops at the first mismatch so one bad case does not flood the log with 200000
        // failures; the message prints the operands to replay it.
        ASSERT_EQ(zero_crossing(a, b, span), expected)
            << a.mantissa << "e" << a.exponent << ", " << b.mantissa << "e" << b.exponent
            << ", span " << span;
    }
}

struct nodes_case {
    std::array<const char*, 3> shape;
    // Each disk is 20000 steps apart, so disk 2 sits at 20000, disk 3 at 40000, and a crossing on
    // shaft 2 at 20000 plus its offset.
    std::vector<std::int64_t> at; // steps from disk 1, 20000 to a shaft
};

class Nodes : public testing::TestWithParam<nodes_case> {};

TEST_P(Nodes, AreWhereTheLinesMeetZero) {
    const nodes_case& c = GetParam();
    report_shape shape{value(c.shape[0]), value(c.shape[1]), value(c.shape[2])};
    std::vector<std::int64_t> at;
    // nodes_of lists the nodes in order along the chain, which the vector comparison relies on.
    for (const node& n : nodes_of(shape))
        at.push_back(n.at);
    EXPECT_EQ(at, c.at);
}

// For "1", "-6.622", "24.49" the first crossing is 2624 steps along shaft 1 and the second is
// 20000 + 4257 = 24257, the -6.622 to 24.49 crossing from the table above. A component exactly 0
// gives one node at its disk and no extra crossing beside it, and a 0 next to a non-finite
// component still counts, as in the last case at 20000.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Nodes,
    testing::Values(
        nodes_case{{"1", "1", "1"}, {}}, nodes_case{{"1", "-0.3775", "-0.49"}, {14519}},
        nodes_case{{"1", "-6.622", "24.49"}, {2624, 24257}},
        // A component of exactly 0 is a node at its disk, once.
        nodes_case{{"1", "0", "-1"}, {20000}}, nodes_case{{"1", "-1", "0"}, {10000, 40000}},
        // Every component 0: no line to cross zero.
        nodes_case{{"0", "0", "0"}, {}},
        // Lines that reach a component that is not finite do not count.
        nodes_case{{"1.#QO", "1.#QO", "-1.#IO"}, {}}, nodes_case{{"1", "-1.#IO", "1.#IO"}, {}},
        nodes_case{{"1", "-1", "1.#IO"}, {10000}}, nodes_case{{"-1.#QO", "0", "1"}, {20000}}));

TEST(ReportReading, ReadsTheExampleAsPrinted) {
    // The golden report is read as bytes; a failure prints the report_error's line and message
    // instead of just the variant mismatch.
    auto got = read_report(golden_file("typical_run.report"));
    ASSERT_TRUE(std::holds_alternative<report_contents>(got))
        << std::get<report_error>(got).line << ": " << std::get<report_error>(got).message;
    const report_contents& c = std::get<report_contents>(got);
    // Units are kept as the report prints them, without parentheses.
    EXPECT_EQ(c.inertia_unit, "kg m^2");
    EXPECT_EQ(c.stiffness_unit, "N m/rad");
    // Values are compared by their text, the exact printed form, and in the chain's order: disk,
    // shaft, disk, shaft, disk.
    EXPECT_EQ(c.inertia[0].text + " " + c.stiffness[0].text + " " + c.inertia[1].text + " " +
                  c.stiffness[1].text + " " + c.inertia[2].text,
              "2 1000 4 3000 1");
    ASSERT_TRUE(c.frequencies);
    std::string frequencies;
    for (const mode_frequency& f : *c.frequencies)
        frequencies += f.omega.text + " " + f.hertz.text + "; ";
    // Each mode yields its omega and its frequency in hertz; the rigid mode prints as 0 0.
    EXPECT_EQ(frequencies, "0 0; 26.24 4.177; 61.74 9.825; ");
    std::string shapes;
    for (const report_shape& s : c.shapes)
        shapes += s[0].text + " " + s[1].text + " " + s[2].text + "; ";
    EXPECT_EQ(shapes, "1 1 1; 1 -0.3775 -0.49; 1 -6.622 24.49; ");
}

// The golden report uses CR LF breaks; dropping every CR must leave the drawn picture byte for
// byte the same.
TEST(ReportReading, LineFeedsAloneReadAsCrLf) {
    std::string report = golden_file("typical_run.report");
    std::string plain;
    for (char ch : report)
        if (ch != '\r')
            plain += ch;
    EXPECT_EQ(draw_picture(std::get<report_contents>(read_report(plain)), {}),
              draw_picture(std::get<report_contents>(read_report(report)), {}));
}

// The zero-pivot report stops after its frequency block: mode 2's omega reads as infinite_or_nan
// there, and no displacement vector follows.
TEST(ReportReading, AStoppedRunHasItsFrequenciesAndNoShapes) {
    auto got = read_report(golden_file("zero_pivot.report"));
    ASSERT_TRUE(std::holds_alternative<report_contents>(got));
    const report_contents& c = std::get<report_contents>(got);
    ASSERT_TRUE(c.frequencies);
    EXPECT_EQ((*c.frequencies)[1].omega.kind, number_kind::infinite_or_nan);
    EXPECT_TRUE(c.shapes.empty());
}

// The example report with its line `line` (1-based) replaced by `by`.
std::string with_line(int line, const std::string& by) {
    // Replacing a line keeps its CR LF, because the replaced span ends at that line's '\r'; `line`
    // must exist in the file.
    std::string report = golden_file("typical_run.report");
    std::size_t start = 0;
    // After n − 1 line feeds, start points at the first byte of line n.
    for (int n = 1; n < line; ++n)
        start = report.find('\n', start) + 1;
    std::size_t end = report.find('\r', start);
    return report.replace(start, end - start, by);
}

// The example report up to its line `line`, with or without its line break.
std::string cut_after(int line, bool with_break = true) {
    std::string report = golden_file("typical_run.report");
    std::size_t end = 0;
    // Passes `line` line feeds, so end sits just after line `line`'s break.
    for (int n = 0; n < line; ++n)
        end = report.find('\n', end) + 1;
    // Without the break the two bytes CR LF are dropped, leaving the line's text whole but
    // unterminated.
    return report.substr(0, with_break ? end : end - 2);
}

struct cut_case {
    const char* name;
    int lines; // whole lines kept
    bool has_frequencies;
    // The number of displacement vectors the reader keeps whole.
    std::size_t shapes;
};

class CutReports : public testing::TestWithParam<cut_case> {};

TEST_P(CutReports, KeepWhatTheyHoldWhole) {
    const cut_case& c = GetParam();
    // Cutting right after a whole line must still read, keeping only complete blocks.
    auto got = read_report(cut_after(c.lines));
    ASSERT_TRUE(std::holds_alternative<report_contents>(got))
        << std::get<report_error>(got).message;
    EXPECT_EQ(std::get<report_contents>(got).frequencies.has_value(), c.has_frequencies);
    EXPECT_EQ(std::get<report_contents>(got).shapes.size(), c.shapes);
    // A last line without its break counts as cut off.
    auto partial = read_report(cut_after(c.lines + 1, false));
    ASSERT_TRUE(std::holds_alternative<report_contents>(partial));
    EXPECT_EQ(std::get<report_contents>(partial).shapes.size(), c.shapes);
}

// The example's lines: disk 3's inertia on 35, the frequencies on 40 to 48,
// the displacement vectors' headings on 52, 61 and 70, their last
// components on 56, 65 and 74.
INSTANTIATE_TEST_SUITE_P(Lines, CutReports,
                         testing::Values(cut_case{"AfterTheValues", 35, false, 0},
                                         cut_case{"InTheFrequencies", 44, false, 0},
                                         cut_case{"AfterTheFrequencies", 48, true, 0},
                                         cut_case{"InTheFirstShape", 55, true, 0},
                                         cut_case{"AfterTheFirstShape", 56, true, 1},
                                         cut_case{"InTheThirdShape", 73, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct bad_report {
    const char* name;
    std::string bytes;
    // The 1-based line the error is reported on; 0 for an empty input.
    int line;
    const char* message;
};

class BadReports : public testing::TestWithParam<bad_report> {};

// Both the line and the exact message are compared, so wording changes in the reader break these
// cases.
TEST_P(BadReports, AreRefusedWithTheirLine) {
    const bad_report& c = GetParam();
    auto got = read_report(c.bytes);
    ASSERT_TRUE(std::holds_alternative<report_error>(got));
    EXPECT_EQ(std::get<report_error>(got).line, c.line);
    EXPECT_EQ(std::get<report_error>(got).message, c.message);
}

// Each case names the line where reading went wrong. A number cut mid-line reports the last whole
// line (34 for the cut inside 35), and text appended after the whole report is reported on the
// line past its end, 77.
INSTANTIATE_TEST_SUITE_P(
    Reports, BadReports,
    testing::Values(
        bad_report{"Empty", "", 0, "empty or cut before its first line: not a report of quelmar"},
        bad_report{"NoLineBreak", "\r\n\r\n\r\n quelmar  ver 1.0 ", 3,
                   "the report ends here, before the banner"},
        bad_report{"OtherText", "hello\r\n", 1,
                   "not a report of quelmar: it does not start with the tool's banner"},
        bad_report{"CutBeforeTheValues", cut_after(21), 21,
                   "the report ends here, before the inertia of disk 1"},
        bad_report{"CutBeforeTheLastValue", cut_after(32), 32,
                   "the report ends here, before the inertia of disk 3"},
        bad_report{"CutInTheLastValue", cut_after(35, false), 34,
                   "the report ends here, before the inertia of disk 3"},
        bad_report{"AValueThatIsNoNumber", with_line(29, " Inertia of disk  2 =          4.0.0"),
                   29, "the inertia of disk 2 is not a number as the report prints them"},
        bad_report{"AValueLeftOut", with_line(23, " Inertia of disk  1 ="), 23,
                   "the inertia of disk 1 is not a number as the report prints them"},
        bad_report{"ALineOutOfPlace", with_line(26, " Inertia of disk  2 =            4"), 26,
                   "not a report of quelmar: the stiffness of shaft 1 belongs here"},
        bad_report{"AUnitWithAControlByte", with_line(16, "    inertia   (kg\x1bm^2) "), 16,
                   "not a report of quelmar: the unit of inertia belongs here"},
        bad_report{"AWrongFrequencyLine", with_line(43, " omega2 =        26.24 Hz"), 43,
                   "not a report of quelmar: omega2 belongs here"},
        bad_report{"AComponentThatIsNoNumber", with_line(64, "      -0.3775x"), 64,
                   "component 2 of mode 2 is not a number as the report prints them"},
        bad_report{"TextAfterTheLastShape", golden_file("typical_run.report") + "more\r\n", 77,
                   "not a report of quelmar: it goes on after the third displacement vector"}),
    [](const auto& info) { return std::string(info.param.name); });

// A report's contents from its printed values: the chain in the dialogue's
// order, omega and f of each mode, and the shapes.
report_contents contents(std::array<const char*, 5> chain, std::array<const char*, 3> omega,
                         std::vector<std::array<const char*, 3>> shapes, bool cut = false) {
    // The units are fixed to those of the golden report, so only values vary between callers.
    report_contents c;
    c.inertia_unit = "kg m^2";
    c.stiffness_unit = "N m/rad";
    // Even indexes fill the inertias of disks 1 to 3, odd ones the stiffnesses of shafts 1 and 2,
    // as the report's dialogue prints them.
    for (int i = 0; i < 5; ++i)
        (i % 2 == 0 ? c.inertia[i / 2] : c.stiffness[i / 2]) = value(chain[i]);
    std::array<mode_frequency, 3> f;
    // The same text serves as both omega and hertz, so a non-finite omega also makes the matching
    // f non-finite.
    for (int m = 0; m < 3; ++m)
        f[m] = {value(omega[m]), value(omega[m])};
    c.frequencies = f;
    // Shapes may number fewer than three, standing for a run that stopped or was cut.
    for (const auto& s : shapes)
        c.shapes.push_back({value(s[0]), value(s[1]), value(s[2])});
    c.cut = cut;
    return c;
}

std::vector<report_value> components(const std::string& vector) {
    // Splits "a, b, c" on ", " into exactly three values; for the last one find gives npos and
    // substr takes the rest.
    std::vector<report_value> out;
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t comma = vector.find(", ", start);
        out.push_back(value(vector.substr(start, comma - start).c_str()));
        start = comma + 2;
    }
    return out;
}

// The place of a crossing from `a` to `b` in hundredths, rounded half up
// from the exact quotient; nullopt where it rounds onto a disk or the
// components lie too many decades apart for 128 bits.
std::optional<std::string> hundredths(const report_value& a, const report_value& b) {
    __extension__ typedef unsigned __int128 exact;
    // Same bound as the exhaustive test above, so the scaled integers stay within 128 bits.
    if (a.exponent - b.exponent > 20 || b.exponent - a.exponent > 20)
        return std::nullopt;
    // Only magnitudes matter: the crossing's distance from `a` is |a| / (|a| + |b|).
    exact wa = static_cast<exact>(a.mantissa < 0 ? -a.mantissa : a.mantissa);
    exact wb = static_cast<exact>(b.mantissa < 0 ? -b.mantissa : b.mantissa);
    for (int e = a.exponent; e > b.exponent; --e)
        wa *= 10;
    for (int e = b.exponent; e > a.exponent; --e)
        wb *= 10;
    // 200·wa + (wa + wb) over 2·(wa + wb) is 100·wa/(wa + wb) rounded half up. For 1 and -0.3775,
    // scaled to 10000 and 3775: 2013775 / 27550 = 73.09 → 73, printed "0.73".
    auto q = static_cast<int>((200 * wa + wa + wb) / (2 * (wa + wb)));
    // 0 or 100 hundredths would place the node on a disk, which fraction_text never prints, so no
    // exact text is expected then.
    if (q == 0 || q == 100)
        return std::nullopt;
    // A single digit needs a leading zero: 5 gives "0.05".
    return std::string(q < 10 ? "0.0" : "0.") + std::to_string(q);
}

// Every printed shape of the chain tables: a node where neighbouring
// finite components change sign, on the shaft between them, at the exact
// quotient's hundredths; one at each disk whose component is 0; and the
// description names the same shafts, never a fourth disk.
TEST(NodesOfTheChainTables, LieWhereTheSignsChange) {
    for (const chain_cases::chain_case& chain : chain_cases::every_case()) {
        std::vector<std::array<const char*, 3>> none;
        // Placeholder chain and frequencies; only the shapes vary per table case.
        report_contents c = contents({"1", "1", "1", "1", "1"}, {"0", "1", "2"}, none);
        std::vector<std::string> described; // the nodes as the description names them
        for (const std::string& vector : chain.vectors) {
            std::vector<report_value> v = components(vector);
            report_shape shape{v[0], v[1], v[2]};
            c.shapes.push_back(shape);
            // A node at a zero component is expected only if some finite component is non-zero; a
            // shape of all zeros has no line to cross.
            bool moves = false;
            for (const report_value& p : v)
                moves = moves || (p.kind == number_kind::finite && sign_of(p) != 0);
            std::vector<std::pair<std::string, std::optional<std::string>>> expected;
            for (int d = 0; d < 3; ++d) {
                bool finite = v[d].kind == number_kind::finite;
                if (finite && moves && sign_of(v[d]) == 0)
                    expected.push_back({"at disk " + std::to_string(d + 1), std::nullopt});
                // A crossing needs both neighbours finite and of opposite signs; a zero or
                // non-finite neighbour gives none.
                if (d < 2 && finite && v[d + 1].kind == number_kind::finite &&
                    sign_of(v[d]) * sign_of(v[d + 1]) < 0)
                    expected.push_back(
                        {" along shaft " + std::to_string(d + 1), hundredths(v[d], v[d + 1])});
            }
            std::vector<node> got = nodes_of(shape);
            ASSERT_EQ(got.size(), expected.size()) << chain.typed << ": " << vector;
            for (std::size_t i = 0; i < got.size(); ++i) {
                const auto& [where, fraction] = expected[i];
                // The place always ends with where the node is; the fraction in front is compared
                // only where hundredths could compute it.
                EXPECT_TRUE(got[i].place.ends_with(where))
                    << chain.typed << ": " << vector << ": " << got[i].place;
                if (fraction) {
                    EXPECT_EQ(got[i].place, *fraction + where) << chain.typed << ": " << vector;
                }
                // A fraction never rounds to a disk: no "0.00 " and no leading "1".
                EXPECT_FALSE(got[i].place.starts_with("0.00 ") || got[i].place.starts_with("1"))
                    << got[i].place;
            }
        }
        // A report holds at most three modes, so the description is built from three shapes at
        // most.
        c.shapes.resize(std::min<std::size_t>(c.shapes.size(), 3));
        std::string desc = modes_description(c, {});
        for (const std::string& phrase : described)
            EXPECT_NE(desc.find(phrase), std::string::npos) << chain.typed << ": " << desc;
        // With three disks and two shafts, any mention of a fourth disk or a third shaft would be
        // wrong.
        for (const char* wrong : {"disk 4", "and 4", "shaft 3"})
            EXPECT_EQ(desc.find(wrong), std::string::npos) << chain.typed << ": " << desc;
    }
}

struct fraction_case {
    const char* a;
    const char* b;
    const char* text;
};

class NodeFractions : public testing::TestWithParam<fraction_case> {};

TEST_P(NodeFractions, AreNeverRoundedOntoADisk) {
    // The fraction is |a|/(|a|+|b|) as text.
    EXPECT_EQ(fraction_text(value(GetParam().a), value(GetParam().b)), GetParam().text);
}

// Hundredths are used in general, but finer digits where hundredths would land on 0.00 or 1.00:
// 1/201 prints as 0.005, not 0.00. Far smaller fractions print as bounds, "<0.000001" or
// ">0.999999".
INSTANTIATE_TEST_SUITE_P(
    Pairs, NodeFractions,
    testing::Values(fraction_case{"1", "-1", "0.50"}, fraction_case{"1", "-0.3775", "0.73"},
                    // 1 / 1.3775 = 0.72595...: 0.73 in hundredths.
                    fraction_case{"2", "-0.7550", "0.73"}, fraction_case{"1", "-3", "0.25"},
                    // 1 / 201 = 0.004975...; 200 / 201 = 0.995024...
                    fraction_case{"1", "-200", "0.005"}, fraction_case{"200", "-1", "0.995"},
                    fraction_case{"1", "-2e+011", "<0.000001"},
                    fraction_case{"-2e+011", "1", ">0.999999"}));

struct warning_case {
    const char* name;
    report_contents report;
    std::vector<std::string> warnings; // the tool's notes' words where it has them
};

class Warnings : public testing::TestWithParam<warning_case> {};

TEST_P(Warnings, SayWhatIsWrongInTheToolsWords) {
    const warning_case& c = GetParam();
    // warnings_of returns one string per warning, in order.
    EXPECT_EQ(warnings_of(c.report), c.warnings);
    std::string picture = draw_picture(c.report, {});
    for (const std::string& w : c.warnings)
        EXPECT_NE(picture.find(svg::escaped(w)), std::string::npos)
            << "the description lacks " << w;
    // The words a value that is not finite once had: wrong for every one.
    EXPECT_EQ(picture.find("minus infinite"), std::string::npos);
    // "(not finite)" must appear exactly when the values describe no real chain, frequencies were
    // read, and mode 2's omega is not finite.
    EXPECT_EQ(picture.find("(not finite)") != std::string::npos,
              !is_physical(c.report) && c.report.frequencies &&
                  (*c.report.frequencies)[1].omega.kind != number_kind::finite);
}

const std::array<const char*, 3> whole_shape{"1", "1", "1"};
const std::array<const char*, 3> mode_2{"1", "-0.3775", "-0.49"};
const std::array<const char*, 3> mode_3{"1", "-6.622", "24.49"};
// The warning for a negative inertia of disk 2, shared with the part tests below.
const char* const negative_disk_2 =
    "Inertia of disk 2 is negative (-4): the results below are computed with it as typed and "
    "describe no real chain";

// The cases show the rules: only a negative value adds "computed with it as typed", several
// problems join with "; " and say "them", a non-finite omega warns for both omega and f, and two
// shapes without a cut mean a zero pivot while the same with cut set mean a cut report.
INSTANTIATE_TEST_SUITE_P(
    Reports, Warnings,
    testing::Values(
        warning_case{"None",
                     contents({"2", "1000", "4", "3000", "1"}, {"0", "26.24", "61.74"},
                              {whole_shape, mode_2, mode_3}),
                     {}},
        warning_case{"Negative",
                     contents({"2", "1000", "-4", "3000", "1"}, {"0", "12.66", "48.37"},
                              {whole_shape, mode_2, mode_3}),
                     {negative_disk_2}},
        warning_case{"ZeroInertia",
                     contents({"1", "1", "1", "1", "0"}, {"0", "0", "1.732"},
                              {whole_shape, whole_shape, mode_3}),
                     {"Inertia of disk 3 is zero: the results below describe no real chain"}},
        warning_case{
            "ZeroStiffness",
            contents({"1", "1", "1", "0", "1"}, {"0", "1.414", "0"}, {whole_shape, mode_2, mode_3}),
            {"Stiffness of shaft 2 is zero: the results below describe no real chain"}},
        warning_case{
            "NotFinite",
            contents({"1.#IO", "1", "1", "1", "1"}, {"0", "1", "1"}, {whole_shape, mode_2, mode_3}),
            {"Inertia of disk 1 is not finite (1.#IO): the results below describe no "
             "real chain"}},
        warning_case{
            "SeveralValues",
            contents({"-2", "0", "4", "3000", "1"}, {"0", "1", "1"}, {whole_shape, mode_2, mode_3}),
            {"Inertia of disk 1 is negative (-2); Stiffness of shaft 1 is zero: the "
             "results below are computed with them as typed and describe no real "
             "chain"}},
        warning_case{
            "TooLargeToPrint",
            contents({"1", "1", "1", "1", "1"}, {"0", "1.#IO", "1"}, {whole_shape, mode_2, mode_3}),
            {"omega2 is too large to print: it prints as 1.#IO",
             "f2 is too large to print: it prints as 1.#IO"}},
        warning_case{"FrequenciesOfNoRealChain",
                     contents({"1", "-5", "1", "1", "1"}, {"0", "-1.#IO", "-1.#IO"},
                              {whole_shape, whole_shape, whole_shape}),
                     {"Stiffness of shaft 1 is negative (-5): the results below are computed "
                      "with it as typed and describe no real chain",
                      "The frequencies of modes 2 and 3 cannot be computed from these values: "
                      "an inertia or stiffness is zero, negative or not finite"}},
        // The tool prints frequencies it could not compute as 0: the values
        // decide whether both roots are 0 indeed.
        warning_case{"FrequenciesNotComputedPrintAsZero",
                     contents({"2.505", "-5.031e+005", "0.1583", "2.042e+004", "6.966"},
                              {"0", "0", "0"}, {whole_shape, whole_shape, whole_shape}),
                     {"Stiffness of shaft 1 is negative (-5.031e+005): the results below are "
                      "computed with it as typed and describe no real chain",
                      "The frequencies of modes 2 and 3 cannot be computed from these values: "
                      "an inertia or stiffness is zero, negative or not finite"}},
        warning_case{"BothRootsZero",
                     contents({"1", "0", "-1", "1", "1"}, {"0", "0", "0"}, {}),
                     {"Stiffness of shaft 1 is zero; Inertia of disk 2 is negative (-1): the "
                      "results below are computed with them as typed and describe no real "
                      "chain",
                      "Mode 1 cannot be solved: a pivot is zero or not a number; the report "
                      "ends before it"}},
        warning_case{"NoStiffnessAboveZeroToScaleBy",
                     contents({"1", "0", "1", "0", "1"}, {"0", "0", "0"}, {}),
                     {"Stiffness of shaft 1 is zero; Stiffness of shaft 2 is zero: the results "
                      "below describe no real chain",
                      "The frequencies of modes 2 and 3 cannot be computed from these values: "
                      "an inertia or stiffness is zero, negative or not finite",
                      "Mode 1 cannot be solved: a pivot is zero or not a number; the report "
                      "ends before it"}},
        warning_case{"ComponentsTooLargeToPrint",
                     contents({"1", "1", "1", "1", "1"}, {"0", "1", "2"},
                              {whole_shape, {"1", "-2.606e+024", "-1.#IO"}, mode_3}),
                     {"Mode 2 could not be normalised to disk 1: disk 1 barely moves, and some "
                      "components are too large to print"}},
        warning_case{"ComponentsNotFinite",
                     contents({"1", "0", "1", "1", "1"}, {"0", "1.414", "0"},
                              {{"1.#QO", "1.#QO", "-1.#IO"}, mode_2, mode_3}),
                     {"Stiffness of shaft 1 is zero: the results below describe no real chain",
                      "Mode 1 could not be normalised to disk 1: some of its components are "
                      "not finite"}},
        warning_case{"AZeroPivot",
                     contents({"2", "1000", "4", "3000", "1"}, {"0", "26.24", "61.74"},
                              {whole_shape, mode_2}),
                     {"Mode 3 cannot be solved: a pivot is zero or not a number; the report "
                      "ends before it"}},
        warning_case{"ACut",
                     contents({"2", "1000", "4", "3000", "1"}, {"0", "26.24", "61.74"},
                              {whole_shape, mode_2}, true),
                     {"The report is cut short: it ends inside a line or a block, so the rest "
                      "of it is missing; every whole value is drawn"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The zero-pivot report with `bytes` more of the line breaks it ends with
// (fewer when negative).
std::string zero_pivot_cut(int bytes) {
    std::string report = golden_file("zero_pivot.report");
    // A negative count trims that many bytes off the end.
    if (bytes < 0)
        return report.substr(0, report.size() - static_cast<std::size_t>(-bytes));
    // A positive count appends one CR LF per two bytes, rounding up, so 1 also adds a whole break.
    for (int i = 0; i < bytes; i += 2)
        report += "\r\n";
    return report;
}

struct cut_kind_case {
    const char* name;
    std::string report;
    bool cut;
    std::size_t shapes;
    // The components of a vector the report holds only partly, as printed text, in disk order.
    std::vector<std::string> cut_shape;
};

class CutOrStopped : public testing::TestWithParam<cut_kind_case> {};

// A run stopped at a zero pivot ends at the end of a block, with the blank
// lines the block leaves; a file cut short ends anywhere else, and keeps
// what it holds. A chain that can exist never stops: its report without
// three shapes is cut, wherever it ends.
TEST_P(CutOrStopped, AreToldApart) {
    const cut_kind_case& c = GetParam();
    // Every case reads without error; cut and stopped differ only in the flags and shapes.
    auto got = read_report(c.report);
    ASSERT_TRUE(std::holds_alternative<report_contents>(got));
    const report_contents& r = std::get<report_contents>(got);
    EXPECT_EQ(r.cut, c.cut);
    EXPECT_EQ(r.shapes.size(), c.shapes);
    std::vector<std::string> kept;
    for (const report_value& v : r.cut_shape)
        kept.push_back(v.text);
    EXPECT_EQ(kept, c.cut_shape);
    std::string picture = draw_picture(r, {});
    // The picture names a zero pivot only for an uncut report with fewer than three shapes, and
    // "cut short" exactly when cut.
    EXPECT_EQ(picture.find("zero pivot") != std::string::npos, !c.cut && c.shapes < 3);
    EXPECT_EQ(picture.find("cut short") != std::string::npos, c.cut);
    for (const std::string& v : c.cut_shape)
        EXPECT_NE(picture.find(">" + v + "</text>"), std::string::npos) << v;
}

// The example's lines as above; component 2 of mode 2 on line 64.
INSTANTIATE_TEST_SUITE_P(
    Lines, CutOrStopped,
    testing::Values(
        cut_kind_case{"Whole", golden_file("typical_run.report"), false, 3, {}},
        cut_kind_case{"AfterAShapeOfAChainThatCanExist", cut_after(56), true, 1, {}},
        cut_kind_case{"AtABlockEndOfAChainThatCanExist", cut_after(58), true, 1, {}},
        cut_kind_case{"AfterTheFrequenciesOfAChainThatCanExist", cut_after(49), true, 0, {}},
        cut_kind_case{"StoppedAfterTheFrequencies", golden_file("zero_pivot.report"), false, 0, {}},
        cut_kind_case{"AFrequencyBlockWithoutItsBlankLine", zero_pivot_cut(-2), true, 0, {}},
        cut_kind_case{"AFrequencyBlockWithTheNextBlocksStart", zero_pivot_cut(2), true, 0, {}},
        cut_kind_case{"InTheFrequencies", cut_after(44), true, 0, {}},
        cut_kind_case{"AfterAHeading", cut_after(61), true, 1, {}},
        cut_kind_case{"InAShape", cut_after(64), true, 1, {"1", "-0.3775"}},
        cut_kind_case{
            "InANumber", cut_after(64).substr(0, cut_after(64).size() - 4), true, 1, {"1"}},
        cut_kind_case{"WithoutTheLastBreak", cut_after(65, false), true, 1, {"1", "-0.3775"}},
        // Without its break the heading is no whole line: the report looks
        // as if it ended between blocks.
        cut_kind_case{"InAHeading", cut_after(61, false), true, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct part_case {
    const char* name;
    picture_part part;
    const char* first_text; // the first words the page shows
    bool results_below;     // the warnings speak of "the results below"
};

class WarningsOfAPart : public testing::TestWithParam<part_case> {};

// The warnings stand under the part's title, and speak of results only
// where the picture draws them.
TEST_P(WarningsOfAPart, StandUnderTheTitleAndSpeakOfWhatIsDrawn) {
    const part_case& p = GetParam();
    report_contents c = contents({"2", "1000", "-4", "3000", "1"}, {"0", "12.66", "48.37"},
                                 {whole_shape, mode_2, mode_3});
    // A negative inertia of disk 2 is used so that every part has a warning to show.
    std::string picture = draw_picture(c, {p.part, "r.txt"});
    // The first text element's content is the first words the page shows.
    std::size_t first = picture.find("<text");
    ASSERT_NE(first, std::string::npos);
    first = picture.find('>', first) + 1;
    EXPECT_EQ(picture.substr(first, picture.find('<', first) - first), p.first_text);
    // Warnings are drawn in this fill colour; the test finds the first one by that colour and its
    // words.
    std::size_t warning = picture.find("fill=\"#B00000\">Inertia of disk 2 is negative");
    ASSERT_NE(warning, std::string::npos);
    // The title must come before the warning in the document order.
    EXPECT_LT(picture.find(p.first_text), warning);
    // The chain-only part draws no results, so its warning must not refer to results below.
    EXPECT_EQ(picture.find("the results below") != std::string::npos, p.results_below);
    if (!p.results_below) {
        // In that case the warning speaks of the values instead.
        EXPECT_NE(picture.find("Inertia of disk 2 is negative (-4): these values describe no "
                               "real chain"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, WarningsOfAPart,
    testing::Values(part_case{"Whole", picture_part::whole,
                              "Three disks joined by two shafts, both ends free", true},
                    part_case{"Chain", picture_part::chain,
                              "Three disks joined by two shafts, both ends free", false},
                    part_case{"Modes", picture_part::modes, "Mode shapes of the chain", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the rigid mode, the picture holds modes 2 and 3 and is shorter.
TEST(ElasticOnly, LeavesModeOneOut) {
    // --elastic-only is an option read in any position and clears rigid_mode; without it
    // rigid_mode is true.
    command c = read_command_line({"--elastic-only", "r.txt"});
    ASSERT_EQ(c.action, command_action::draw);
    EXPECT_FALSE(c.rigid_mode);
    EXPECT_TRUE(read_command_line({"r.txt"}).rigid_mode);
    const report_contents r =
        std::get<report_contents>(read_report(golden_file("typical_run.report")));
    std::string all = draw_picture(r, {});
    // The third drawing option false leaves out mode 1 while still drawing modes 2 and 3.
    std::string elastic = draw_picture(r, {picture_part::whole, "", false});
    EXPECT_NE(all.find(">Mode 1</tspan>"), std::string::npos);
    EXPECT_EQ(elastic.find(">Mode 1</tspan>"), std::string::npos);
    EXPECT_NE(elastic.find(">Mode 3</tspan>"), std::string::npos);
    // Leaving one mode out must make the SVG shorter.
    EXPECT_LT(elastic.size(), all.size());
}

struct command_case {
    std::vector<std::string> arguments;
    command_action action;
    std::string report;
    std::string output;
    picture_part part;
    std::string message;
};

class CommandLines : public testing::TestWithParam<command_case> {};

TEST_P(CommandLines, AreReadAsGnuProgramsReadThem) {
    const command_case& c = GetParam();
    command got = read_command_line(c.arguments);
    EXPECT_EQ(got.action, c.action);
    // The message is checked for every action; report, output and part only when drawing.
    EXPECT_EQ(got.message, c.message);
    if (c.action == command_action::draw) {
        EXPECT_EQ(got.report, c.report);
        EXPECT_EQ(got.output, c.output);
        EXPECT_EQ(got.part, c.part);
    }
}

using enum command_action;
using enum picture_part;

// The output name replaces only a last extension of the file name: "a.b/run" gains ".svg" because
// its dot is in the directory, "run.v1.txt" becomes "run.v1.svg", and ".report" keeps its leading
// dot. The last --only wins, "--" ends options, and --help or --version win over operands and
// unknown options in any position.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLines,
    testing::Values(
        command_case{{"r.txt"}, draw, "r.txt", "r.svg", whole, ""},
        command_case{{"run"}, draw, "run", "run.svg", whole, ""},
        command_case{{"a.b/run"}, draw, "a.b/run", "a.b/run.svg", whole, ""},
        command_case{{"run.v1.txt"}, draw, "run.v1.txt", "run.v1.svg", whole, ""},
        command_case{{".report"}, draw, ".report", ".report.svg", whole, ""},
        command_case{{"r.txt", "p.svg"}, draw, "r.txt", "p.svg", whole, ""},
        command_case{{"--only=chain", "r.txt"}, draw, "r.txt", "r.svg", chain, ""},
        command_case{{"r.txt", "--only", "modes"}, draw, "r.txt", "r.svg", modes, ""},
        command_case{{"--only=modes", "--only=all", "r.txt"}, draw, "r.txt", "r.svg", whole, ""},
        command_case{{"--", "-r.txt"}, draw, "-r.txt", "-r.svg", whole, ""},
        command_case{{"r.txt", "--help"}, help, "", "", whole, ""},
        command_case{{"--version", "--bogus"}, version, "", "", whole, ""},
        command_case{{}, usage_error, "", "", whole, "missing report file operand"},
        command_case{{"a", "b", "c"}, usage_error, "", "", whole, "extra operand 'c'"},
        command_case{
            {"--bogus", "r.txt"}, usage_error, "", "", whole, "unrecognized option '--bogus'"},
        command_case{{"-x", "r.txt"}, usage_error, "", "", whole, "invalid option -- 'x'"},
        command_case{{"--only=disks", "r.txt"},
                     usage_error,
                     "",
                     "",
                     whole,
                     "invalid argument 'disks' for '--only' (chain, modes or all)"},
        command_case{{"r.txt", "--only"},
                     usage_error,
                     "",
                     "",
                     whole,
                     "option '--only' requires an argument"}));

} // namespace
