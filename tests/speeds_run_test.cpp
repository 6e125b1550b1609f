// quelmar-speeds run as a user runs it: its table and exit status, its CSV
// rows against the exact reference, its intervals, and the command lines it
// refuses.

#include "design_reference.h"
#include "draw_run.h"
#include "speeds_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
namespace ref = design_reference;
using draw_run::run_result;
using draw_run::temp_folder;
using speeds_run::run_speeds;
using tool_run::exited_with;

// Each line becomes one row, cut at every comma with no quoting, so a field holding a comma would
// be split. Empty fields are kept: "a,,b" gives three fields, a trailing comma gives a last empty
// field, and an empty line gives one empty field.
std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Each comma ends a field, and start moves just past it, so the next search begins after
        // that comma.
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
             start = comma + 1)
            fields.push_back(line.substr(start, comma - start));
        // The text after the last comma, or the whole line if it has none, is the last field. A
        // line with n commas therefore gives n + 1 fields, and the row.size() checks of 7 and 9
        // rely on this count.
        fields.push_back(line.substr(start));
        rows.push_back(fields);
    }
    return rows;
}

// Each value is written with 17 significant digits, enough for every double to read back as the
// same double. The program therefore gets the very chain the reference works from. For example,
// 2e5 is typed as "200000" and 0.1 as "0.10000000000000001".
std::vector<std::string> typed(const double (&v)[5]) {
    std::vector<std::string> words;
    for (double x : v) {
        std::ostringstream s;
        s.precision(17);
        s << x;
        words.push_back(s.str());
    }
    return words;
}

// The exit status carries the verdict: 0 for this chain with order 1 alone, 3 once order 2 is
// added and a mode falls inside the running range. The table itself is matched only by fragments
// of its text.
TEST(SpeedsTable, ClearChainEndsWithZeroAndAnUnclearOneWithThree) {
    temp_folder folder;
    const run_result clear =
        run_speeds(folder.path(), {"--rpm=600:1800", "--orders=1", "1", "2e5", "2", "1e5", "1"});
    EXPECT_TRUE(exited_with(clear.status, 0)) << clear.err;
    EXPECT_NE(clear.out.find("at least 10% outside the running range 600 to 1800 rpm"),
              std::string::npos)
        << clear.out;
    // Mode 2's row for order 1 is present, and no row anywhere says "inside".
    EXPECT_NE(clear.out.find("   2  order 1"), std::string::npos) << clear.out;
    EXPECT_EQ(clear.out.find("inside"), std::string::npos) << clear.out;
    const run_result unclear =
        run_speeds(folder.path(), {"--rpm=600:1800", "--orders=1,2", "1", "2e5", "2", "1e5", "1"});
    EXPECT_TRUE(exited_with(unclear.status, 3)) << unclear.err;
    // In the unclear run, the margin printed just before the verdict "inside" is negative.
    EXPECT_NE(unclear.out.find("-7.379  inside"), std::string::npos) << unclear.out;
}

// Each number of the CSV file, against the exact value rounded to 17 digits.
TEST(SpeedsCsv, RowsAreTheExactValuesCorrectlyRounded) {
    // The chains span many magnitudes, from inertias of 1e-3 to a stiffness of 3e7, so that
    // rounding is tested well away from values near 1.
    const double chains[][5] = {
        {1, 2e5, 2, 1e5, 1},       {2, 1000, 4, 3000, 1},   {1, 4, 2, 4, 1}, // symmetric
        {0.1, 3e7, 5, 2.5e4, 0.3}, {1e-3, 1, 1e3, 1, 1e-3},
    };
    // The running range is held as exact rationals equal to --rpm=600:1800, so the reference
    // margins carry no rounding of their own.
    const ref::cpp_rational min = 600, max = 1800;
    temp_folder folder;
    for (const auto& chain : chains) {
        // Orders 1 and 4.5 plus a fixed 50 Hz give three excitations for each of modes 2 and 3.
        // That makes six rows under the header, the 7 asserted below.
        std::vector<std::string> args = {"--rpm=600:1800", "--orders=1,4.5", "--hz=50", "--csv=-"};
        for (const std::string& w : typed(chain))
            args.push_back(w);
        const run_result r = run_speeds(folder.path(), args);
        // Only that the program ended is required here, since the status is 0 or 3 depending on
        // each chain's verdicts.
        ASSERT_TRUE(r.status.has_value());
        const auto rows = csv_rows(r.out);
        ASSERT_EQ(rows.size(), 7u) << r.out;
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
                  "mode,excitation,value,frequency_Hz,critical_speed_rpm,margin_percent,verdict");
        const ref::rational_chain exact = ref::rational_chain_of(chain);
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const auto& row = rows[i];
            ASSERT_EQ(row.size(), 7u);
            const int mode = std::stoi(row[0]);
            // rounded_17 returns an optional, and the field is wrapped in one to compare. An empty
            // reference result therefore never equals a field and fails the check instead of being
            // read.
            const ref::enclosure f = ref::frequency_enclosure(exact, mode);
            EXPECT_EQ(std::optional<std::string>(row[3]), ref::rounded_17(f)) << r.out;
            if (row[1] == "order") {
                // Order 4.5 is taken as the exact 9/2, so no binary rounding of the order enters
                // the speed.
                const ref::cpp_rational n =
                    row[2] == "1" ? ref::cpp_rational(1) : ref::cpp_rational(9, 2);
                // The critical speed in rpm is 60 f / n. For order 1 that is 60 f; for order 4.5
                // it is 60 f × 2/9, so f = 45 Hz gives 600 rpm.
                const ref::enclosure speed = ref::scaled(f, 60 / n, 0);
                EXPECT_EQ(std::optional<std::string>(row[4]), ref::rounded_17(speed));
                const auto margin = ref::margin_enclosure(speed, min, max);
                ASSERT_TRUE(margin.has_value());
                EXPECT_EQ(std::optional<std::string>(row[5]), ref::rounded_17(*margin)) << r.out;
                // A speed counts as inside when its enclosure touches [min, max] at all. Otherwise
                // it is clear only if even the margin's lower bound reaches 10 percent, and near
                // if it does not.
                const bool inside = speed.hi >= min && speed.lo <= max;
                EXPECT_EQ(row[6], inside ? "inside" : margin->lo >= 10 ? "clear" : "near");
            } else {
                EXPECT_EQ(row[4], "");
                // For the fixed 50 Hz excitation the margin is (f − 50) / 50 × 100 = 2f − 100, so
                // f = 60 Hz gives 20 percent. The speed field stays empty.
                const ref::enclosure margin = ref::scaled(f, ref::cpp_rational(100, 50), -100);
                EXPECT_EQ(std::optional<std::string>(row[5]), ref::rounded_17(margin)) << r.out;
            }
        }
    }
}

// J1 = J3 = J, k1 = k2 = k: w2^2 = k / J and w3^2 = k (J2 + 2J) / (J J2).
TEST(SpeedsCsv, SymmetricChainHasItsClosedForms) {
    // With J = 1 and k = 4 and J2 swept from 2 to 3 in two steps, the rows stand at J2 = 2 and 3.
    // Columns 3 and 4 are ω2 and ω3.
    temp_folder folder;
    const run_result r = run_speeds(
        folder.path(), {"--sweep=J2=2:3", "--steps=2", "--csv=-", "1", "4", "1", "4", "1"});
    ASSERT_TRUE(exited_with(r.status, 0)) << r.err;
    const auto rows = csv_rows(r.out);
    // The header plus one row for each of the two steps.
    ASSERT_EQ(rows.size(), 3u) << r.out;
    EXPECT_EQ(rows[0][0], "J2_kg_m2");
    // Swept values are printed in 17-digit scientific form, the same form as the other numbers.
    EXPECT_EQ(rows[1][0], "2.0000000000000000e+00");
    EXPECT_EQ(rows[1][3], "2.0000000000000000e+00"); // sqrt(4 / 1)
    // At J2 = 2 the closed form is √(4 × (2 + 2) / (1 × 2)) = √8.
    EXPECT_EQ(rows[1][4], "2.8284271247461901e+00"); // sqrt(4 * 4 / 2)
    EXPECT_EQ(rows[2][0], "3.0000000000000000e+00");
    const double at_three[5] = {1, 4, 3, 4, 1};
    // At J2 = 3, √(20/3) has no short digits to write down, so it is checked against the reference
    // enclosure for the chain {1, 4, 3, 4, 1}.
    EXPECT_EQ(std::optional<std::string>(rows[2][4]), // sqrt(4 * 5 / 3)
              ref::rounded_17(ref::omega_enclosure(ref::rational_chain_of(at_three), 3)));
}

// The ends of an interval are where the frequency meets the band's edges,
// found here by bisection on exact enclosures.
TEST(SpeedsIntervals, EndsAreSolvedExactly) {
    // Only k1 is swept here, logarithmically from 1e3 to 1e7 in three steps, and the intervals go
    // to standard output; the chain is 1 2 2 1e5 1.
    temp_folder folder;
    const run_result r =
        run_speeds(folder.path(), {"--sweep=k1=1e3:1e7", "--log", "--steps=3", "--rpm=600:1800",
                                   "--orders=1", "--intervals=-", "1", "2", "2", "1e5", "1"});
    ASSERT_TRUE(exited_with(r.status, 0)) << r.err;
    const auto rows = csv_rows(r.out);
    // A single row under the header: mode 2 meets order 1's band once over the sweep.
    ASSERT_EQ(rows.size(), 2u) << r.out;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"mode", "excitation", "value", "from", "to"}));
    const double chain[5] = {1, 2, 2, 1e5, 1};
    const ref::rational_chain exact = ref::rational_chain_of(chain);
    // Order 1 with a 10% margin: f from 600 * 0.9 / 60 = 9 Hz to 1800 * 1.1 / 60 = 33 Hz.
    EXPECT_EQ(rows[1][0], "2");
    // Both ends come from ref::crossing, with the swept value's index 1 (k1), its range 1000 to
    // 1e7, mode 2 and the band edge in Hz. The printed digits must match the reference exactly.
    EXPECT_EQ(std::optional<std::string>(rows[1][3]),
              ref::crossing(exact, 1, 1000, 10000000, 2, 9));
    EXPECT_EQ(std::optional<std::string>(rows[1][4]),
              ref::crossing(exact, 1, 1000, 10000000, 2, 33));
    // The limits of f2 at the sweep's far ends go to standard error, not into the interval rows.
    EXPECT_NE(r.err.find("f2 tends to 0 Hz as k1 goes to 0 and to 58.12 Hz"), std::string::npos)
        << r.err;
}

// One refused command line together with a piece of the text its first line of error output must
// contain.
struct bad_case {
    const char* name;
    std::vector<std::string> arguments;
    const char* named; // the words the message names
};

// The "--" case shows that a negative value after "--" is still read as an operand and refused as
// a value, not as an option. The escape byte in the last case must be named in caret form, as ^[.
const bad_case bad_cases[] = {
    {"no number", {"1", "x", "2", "1e5", "1"}, "invalid k1 'x'"},
    {"zero", {"1", "2", "0", "1e5", "1"}, "invalid J2 '0'"},
    {"negative", {"1", "2", "2", "-1e5", "1"}, "invalid k2 '-1e5'"},
    {"negative after --", {"--", "1", "2", "2", "-1e5", "1"}, "invalid k2 '-1e5'"},
    {"negative below 1", {"1", "-.5", "2", "1e5", "1"}, "invalid k1 '-.5'"},
    {"infinite", {"1", "2", "2", "1e5", "1e999"}, "invalid J3 '1e999'"},
    {"nan", {"nan", "2", "2", "1e5", "1"}, "invalid J1 'nan'"},
    {"four values", {"1", "2", "2", "1e5"}, "missing J3 operand"},
    {"six values", {"1", "2", "2", "1e5", "1", "7"}, "extra operand '7'"},
    {"unknown option", {"--rmp=1:2", "1", "2", "2", "1e5", "1"}, "'--rmp=1:2'"},
    {"rpm without colon",
     {"--rpm=600", "--orders=1", "1", "2", "2", "1e5", "1"},
     "'600' for '--rpm'"},
    {"rpm min not below max",
     {"--rpm=900:600", "--orders=1", "1", "2", "2", "1e5", "1"},
     "'900:600' for '--rpm'"},
    {"order zero",
     {"--rpm=600:900", "--orders=1,0", "1", "2", "2", "1e5", "1"},
     "'1,0' for '--orders'"},
    {"empty order",
     {"--rpm=600:900", "--orders=1,,2", "1", "2", "2", "1e5", "1"},
     "'1,,2' for '--orders'"},
    {"negative margin", {"--margin=-1", "1", "2", "2", "1e5", "1"}, "'-1' for '--margin'"},
    {"margin 100", {"--margin=100", "1", "2", "2", "1e5", "1"}, "'100' for '--margin'"},
    {"unknown sweep name", {"--sweep=k3=1:2", "1", "2", "2", "1e5", "1"}, "'k3=1:2' for '--sweep'"},
    {"empty sweep range", {"--sweep=k1=2:2", "1", "2", "2", "1e5", "1"}, "'k1=2:2' for '--sweep'"},
    {"log from 0",
     {"--log", "--sweep=k1=0:2", "1", "2", "2", "1e5", "1"},
     "'k1=0:2' for '--sweep'"},
    {"one step", {"--sweep=k1=1:2", "--steps=1", "1", "2", "2", "1e5", "1"}, "'1' for '--steps'"},
    {"too many steps",
     {"--sweep=k1=1:2", "--steps=1000000001", "1", "2", "2", "1e5", "1"},
     "'1000000001' for '--steps'"},
    {"control character", {"1", "2\x1b", "2", "1e5", "1"}, "'2^['"},
};

class SpeedsBadArgument : public testing::TestWithParam<bad_case> {};

// "--csv=out.csv" is put first, so the refusal must come before any file is made. The folder is
// checked to be empty at the end.
TEST_P(SpeedsBadArgument, IsToldOnOneLineWithStatusTwoAndNoFile) {
    temp_folder folder;
    std::vector<std::string> args = GetParam().arguments;
    args.insert(args.begin(), "--csv=out.csv");
    const run_result r = run_speeds(folder.path(), args);
    EXPECT_TRUE(exited_with(r.status, 2)) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string first = r.err.substr(0, r.err.find('\n'));
    // rfind with position 0 tests only whether the line starts with the program's prefix.
    EXPECT_EQ(first.rfind("quelmar-speeds: ", 0), 0u) << r.err;
    EXPECT_NE(first.find(GetParam().named), std::string::npos) << r.err;
    // Everything after the first line must be exactly the help hint, so the message itself must
    // fit on one line.
    EXPECT_EQ(r.err.substr(first.size() + 1),
              "Try 'quelmar-speeds --help' for more information.\n");
    EXPECT_TRUE(draw_run::names_in(folder.path()).empty());
}

// Characters other than letters and digits become underscores, because googletest accepts only
// those and underscores in parameter names.
INSTANTIATE_TEST_SUITE_P(Table, SpeedsBadArgument, testing::ValuesIn(bad_cases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Each option is tried with a path inside a folder that does not exist and with the name of an
// existing directory. Both must end with status 1 and leave nothing behind.
TEST(SpeedsFiles, AFileThatCannotBeMadeFailsWithStatusOneAndLeavesNothing) {
    temp_folder folder;
    fs::create_directory(folder.path() / "sub");
    const std::pair<std::string, std::string> files[] = {{"--csv=", "CSV file"},
                                                         {"--svg=", "chart"}};
    for (const auto& [option, what] : files) {
        for (const std::string name : {"missing/out.csv", "sub"}) {
            const run_result r =
                run_speeds(folder.path(), {option + name, "--rpm=600:1800", "--orders=1", "1",
                                           "2e5", "2", "1e5", "1"});
            EXPECT_TRUE(exited_with(r.status, 1)) << r.err;
            EXPECT_EQ(
                r.err.rfind("quelmar-speeds: " + name + ": cannot write the " + what + ": ", 0), 0u)
                << r.err;
            EXPECT_EQ(r.out, "");
            // Only "sub" may remain in the folder, and it must stay empty, so no partial or
            // temporary file is left.
            EXPECT_EQ(draw_run::names_in(folder.path()), std::vector<std::string>{"sub"});
            EXPECT_TRUE(fs::is_empty(folder.path() / "sub"));
        }
    }
}

// With a chart the table's first column keys its rows to the crossings
// drawn; without one the table is as it was. The CSV file never changes.
TEST(SpeedsChartKey, TheTableKeysRowsOnlyWhenAChartIsDrawn) {
    temp_folder folder;
    const std::vector<std::string> chain = {
        "--rpm=600:1800", "--orders=1,2,0.5", "--hz=50", "1", "2e5", "2", "1e5", "1"};
    // The given words come before the shared chain arguments, so each run only adds options in
    // front.
    auto with = [&](std::vector<std::string> words) {
        words.insert(words.end(), chain.begin(), chain.end());
        return run_speeds(folder.path(), words);
    };
    const run_result plain = with({});
    const run_result keyed = with({"--svg=c.svg"});
    // The status is 3 because a mode lies inside the range; the plain run is not checked for it
    // here.
    EXPECT_TRUE(exited_with(keyed.status, 3)) << keyed.err;
    EXPECT_EQ(plain.out.find("chart"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("\nmode  excitation"), std::string::npos) << plain.out;
    // Mode 2 (55.57 Hz) crosses 1x at 3334 rpm, past the 2500 rpm axis;
    // 2x at 1667 and 0.5x at 6669 past it too; mode 3 (91.16 Hz) at 5470,
    // 2735 and 10940: only 2x of mode 2 is drawn.
    const std::string expected_head = "\nchart  mode  excitation";
    // When a chart is drawn the table gains a leading "chart" column seven characters wide. Only
    // the drawn crossing gets a key (1), and the other rows have blanks there.
    EXPECT_NE(keyed.out.find(expected_head), std::string::npos) << keyed.out;
    EXPECT_NE(keyed.out.find("\n    1     2  order 2 "), std::string::npos) << keyed.out;
    EXPECT_NE(keyed.out.find("\n          2  order 1 "), std::string::npos) << keyed.out;
    EXPECT_NE(keyed.out.find("\n          3  fixed 50 Hz"), std::string::npos) << keyed.out;
    // The rows are the plain table's, after the key.
    std::istringstream a(plain.out), b(keyed.out);
    // Lines are paired by position, and each plain data row, which begins with three spaces, must
    // equal the keyed line with its first seven characters removed. This pairing holds only while
    // both outputs put their rows on the same lines.
    for (std::string pa, pb; std::getline(a, pa) && std::getline(b, pb);) {
        if (pa.rfind("   ", 0) == 0) {
            EXPECT_EQ(pb.substr(7), pa);
        }
    }
    // The CSV output must be byte for byte the same whether or not a chart is asked for.
    EXPECT_EQ(with({"--csv=-"}).out, with({"--csv=-", "--svg=c.svg"}).out);
}

// --svg=- carries the chart alone; the table goes to standard error.
TEST(SpeedsChartKey, AChartOnStandardOutputCarriesNothingElse) {
    temp_folder folder;
    const run_result r = run_speeds(
        folder.path(), {"--svg=-", "--rpm=600:1800", "--orders=2", "1", "2e5", "2", "1e5", "1"});
    // The verdict still sets the status even though standard output carries only the chart.
    EXPECT_TRUE(exited_with(r.status, 3)) << r.err;
    EXPECT_EQ(r.out.rfind("<?xml", 0), 0u) << r.out.substr(0, 200);
    // "</svg>\n" is seven characters long, so the output must end exactly with the document's
    // closing tag and a newline.
    EXPECT_EQ(r.out.substr(r.out.size() - 7), "</svg>\n");
    EXPECT_NE(r.err.find("chart  mode"), std::string::npos) << r.err;
    // "-" makes no file in the folder.
    EXPECT_EQ(draw_run::names_in(folder.path()), std::vector<std::string>{});
}

// A long sweep's numbers, at steps taken here and there: the value of the
// step read back as the double used, and each number against the exact
// value of that chain rounded to 17 digits.
TEST(SpeedsSweepCsv, SampledStepsOfALongSweepAreExact) {
    temp_folder folder;
    constexpr std::size_t steps = 100000;
    const run_result r = run_speeds(
        folder.path(), {"--sweep=k1=1e3:1e7", "--log", "--steps=" + std::to_string(steps),
                        "--rpm=600:1800", "--orders=1", "--csv=-", "1", "1e3", "2", "1e5", "1"});
    ASSERT_TRUE(exited_with(r.status, 0)) << r.err;
    const auto rows = csv_rows(r.out);
    // One row for each step, plus the header.
    ASSERT_EQ(rows.size(), steps + 1);
    EXPECT_EQ(rows[1][0], "1.0000000000000000e+03");
    EXPECT_EQ(rows[steps][0], "1.0000000000000000e+07");
    const ref::cpp_rational min = 600, max = 1800;
    // The samples are the first two steps, a few inside the sweep and the last two, since the ends
    // and their neighbours are where the step arithmetic is most likely to drift.
    for (std::size_t step : {std::size_t{0}, std::size_t{1}, std::size_t{31622}, std::size_t{50000},
                             std::size_t{77777}, steps - 2, steps - 1}) {
        SCOPED_TRACE("step " + std::to_string(step));
        const auto& row = rows[step + 1];
        ASSERT_EQ(row.size(), 9u);
        const double k1 = std::strtod(row[0].c_str(), nullptr);
        // A geometric step: 1e3 times 1e4 to the step's share of the way.
        EXPECT_NEAR(std::log10(k1), 3 + 4 * static_cast<double>(step) / (steps - 1), 1e-12);
        // The chain is rebuilt from k1 as it was read back from the row, so the reference checks
        // the double the program actually used.
        const double chain[5] = {1, k1, 2, 1e5, 1};
        const ref::rational_chain exact = ref::rational_chain_of(chain);
        // The first mode's margin is kept as the worst, and a later one replaces it only if its
        // whole enclosure lies below the kept one's. The last checked column must equal that
        // margin rounded.
        std::optional<ref::enclosure> worst;
        for (int mode = 2; mode <= 3; ++mode) {
            const ref::enclosure f = ref::frequency_enclosure(exact, mode);
            const std::size_t m = static_cast<std::size_t>(mode - 2);
            // The columns checked are 0 for the value, 1–2 for f2 and f3, 3–4 for ω2 and ω3, 5–6
            // for the speeds and 7 for the worst margin.
            EXPECT_EQ(std::optional<std::string>(row[1 + m]), ref::rounded_17(f));
            EXPECT_EQ(std::optional<std::string>(row[3 + m]),
                      ref::rounded_17(ref::omega_enclosure(exact, mode)));
            // With order 1 alone the speed is simply 60 f rpm.
            const ref::enclosure speed = ref::scaled(f, 60, 0);
            EXPECT_EQ(std::optional<std::string>(row[5 + m]), ref::rounded_17(speed));
            const auto margin = ref::margin_enclosure(speed, min, max);
            ASSERT_TRUE(margin.has_value());
            if (!worst || margin->hi < worst->lo)
                worst = margin;
        }
        EXPECT_EQ(std::optional<std::string>(row[7]), ref::rounded_17(*worst));
    }
}

// A write refused once a sweep's file has grown past what may be written
// (here a file size limit) ends the run with status 1 and leaves no part of
// a new file, and an old file as it was.
TEST(SpeedsFiles, AFileRefusedMidSweepLeavesNoPartOfIt) {
    temp_folder folder;
    const std::vector<std::string> args = {"--sweep=k1=1e3:1e7",
                                           "--log",
                                           "--steps=100000",
                                           "--csv=s.csv",
                                           "1",
                                           "1e3",
                                           "2",
                                           "1e5",
                                           "1"};
    std::vector<std::string> words = args;
    words.insert(words.begin(), QUELMAR_SPEEDS_BINARY);
    // The limit is 1 << 20 = 1048576 bytes, about a tenth of the file, so the refusal comes
    // partway through the sweep.
    constexpr rlim_t limit = 1 << 20; // the whole file is about 11 MB
    const run_result fresh = draw_run::run_words(folder.path(), words, limit);
    EXPECT_TRUE(exited_with(fresh.status, 1)) << fresh.err;
    EXPECT_EQ(fresh.out, "");
    // The reason is the system's own text for a write over the size limit, after the file's name.
    EXPECT_EQ(fresh.err, "quelmar-speeds: s.csv: cannot write the CSV file: File too large\n");
    // No part of the new file remains, and no other name is left in the folder.
    EXPECT_TRUE(draw_run::names_in(folder.path()).empty());

    // An existing file is set up first, to check that a refused run leaves it byte for byte.
    tool_run::write_file(folder.path() / "s.csv", "old bytes\n");
    const run_result over = draw_run::run_words(folder.path(), words, limit);
    EXPECT_TRUE(exited_with(over.status, 1)) << over.err;
    EXPECT_EQ(draw_run::names_in(folder.path()), std::vector<std::string>{"s.csv"});
    EXPECT_EQ(tool_run::read_file(folder.path() / "s.csv"), "old bytes\n");
}

// Standard output named as a file (/dev/stdout) carries the CSV file alone,
// as with -: the table or the limits go elsewhere or nowhere.
TEST(SpeedsFiles, StandardOutputByItsFileNameCarriesOnlyTheCsv) {
    // /dev/stdout is named as a file, and standard output must then carry the CSV rows alone.
    temp_folder folder;
    const run_result swept =
        run_speeds(folder.path(), {"--sweep=k1=1e3:1e7", "--steps=2", "--csv=/dev/stdout", "1",
                                   "1e3", "2", "1e5", "1"});
    EXPECT_TRUE(exited_with(swept.status, 0)) << swept.err;
    // The header plus two steps; the limits line is found on standard error instead.
    EXPECT_EQ(csv_rows(swept.out).size(), 3u) << swept.out;
    EXPECT_NE(swept.err.find("f2 tends to"), std::string::npos) << swept.err;
    const run_result checked =
        run_speeds(folder.path(), {"--rpm=600:1800", "--orders=1", "--csv=/dev/stdout", "1", "2e5",
                                   "2", "1e5", "1"});
    EXPECT_TRUE(exited_with(checked.status, 0)) << checked.err;
    // The header plus one row for each of modes 2 and 3 against order 1.
    EXPECT_EQ(csv_rows(checked.out).size(), 3u) << checked.out;
}

// The chain of a quelmar report is the chain its 4-digit values make, and
// the run says so.
TEST(SpeedsReport, TheChainIsTheReportsFourDigitValues) {
    temp_folder folder;
    // make_report writes r.txt for this chain, and the test expects rows computed from the values
    // as the report prints them.
    draw_run::make_report(folder.path(), "2.34567 1000 4 3000 1");
    const run_result r =
        run_speeds(folder.path(), {"--report=r.txt", "--rpm=600:1800", "--orders=1", "--csv=-"});
    // Mode 3 meets order 1 at 589.4 rpm, within 10% of 600.
    ASSERT_TRUE(exited_with(r.status, 3)) << r.err;
    // Standard error holds exactly this one note, and nothing else.
    EXPECT_EQ(r.err, "quelmar-speeds: r.txt: a report holds 4-digit values; checking the chain "
                     "they make\n");
    const auto rows = csv_rows(r.out);
    ASSERT_EQ(rows.size(), 3u) << r.out;
    // 2.34567 rounded to four significant digits gives 2.346, and the other four values already
    // have four digits or fewer.
    const double printed[5] = {2.346, 1000, 4, 3000, 1};
    const ref::rational_chain exact = ref::rational_chain_of(printed);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const int mode = std::stoi(rows[i][0]);
        EXPECT_EQ(std::optional<std::string>(rows[i][3]),
                  ref::rounded_17(ref::frequency_enclosure(exact, mode)))
            << r.out;
    }
}

// A sweep long enough for the progress line: dev builds take about two
// seconds for it.
const std::vector<std::string> long_sweep = {QUELMAR_SPEEDS_BINARY,
                                             "--sweep=k1=1e3:1e7",
                                             "--log",
                                             "--steps=1000000",
                                             "--csv=s.csv",
                                             "1",
                                             "1e3",
                                             "2",
                                             "1e5",
                                             "1"};
// The wait is far longer than the couple of seconds the sweep takes, so a slow build still passes
// while a hang still ends.
constexpr std::chrono::seconds long_sweep_patience{120};

// Standard error on a pseudo-terminal of the test's own: the progress line
// comes back to the start of its line, counts the steps, and is blanked at
// the end, before the limits go to standard output.
TEST(SpeedsProgress, ALongSweepShowsItsProgressOnATerminal) {
    temp_folder folder;
    temp_folder io;
    // The child will take /dev/null as its input and a plain file as its output, so only standard
    // error stays on the pseudo-terminal.
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = tool_run::open_for_writing(io.path() / "out");
    ASSERT_TRUE(in >= 0 && out >= 0);
    const tool_run::tool_command command(tool_run::tool_command::words_only{}, long_sweep);
    const std::string cwd = folder.path().string();
    int master = -1;
    tool_run::start_watch watch;
    // forkpty gives the child a new session whose standard streams are the terminal; pid 0 is the
    // child.
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        tool_run::reset_signals();
        watch.check(chdir(cwd.c_str()) == 0, "chdir");
        // Input and output are moved off the terminal, leaving standard error as its only stream.
        watch.check(dup2(in, 0) == 0 && dup2(out, 1) == 1, "dup2");
        watch.exec(command);
    }
    // The parent closes its copies, since the child holds its own.
    close(in);
    close(out);
    // The watch is asked in the parent whether the child got as far as running the program.
    ASSERT_TRUE(watch.started(pid, command));
    std::string screen;
    std::optional<int> status;
    const auto deadline = std::chrono::steady_clock::now() + long_sweep_patience;
    // Once the program ends, reads fail (EIO) and its status is taken.
    for (;;) {
        // Output is read in chunks of up to 4096 bytes and drained before the exit is looked at,
        // so nothing written just before the end is lost.
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 50) == 1) {
            char bytes[4096];
            const ssize_t got = read(master, bytes, sizeof bytes);
            if (got > 0) {
                screen.append(bytes, static_cast<std::size_t>(got));
                continue;
            }
        }
        int st = 0;
        // With WNOHANG a status is taken only once the child has ended; until then the loop goes
        // on to the deadline check.
        if (waitpid(pid, &st, WNOHANG) == pid) {
            status = st;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // When the deadline passes the child is killed and reaped. status stays empty, so the
            // assert below fails and shows what was read.
            kill(pid, SIGKILL);
            waitpid(pid, &st, 0);
            break;
        }
        // This short pause keeps the loop from spinning when poll reports the end of the terminal
        // without any data.
        poll(nullptr, 0, 5);
    }
    close(master);
    ASSERT_TRUE(status.has_value()) << "the sweep did not end within "
                                    << long_sweep_patience.count() << " s; shown: " << screen;
    EXPECT_TRUE(exited_with(status, 0)) << screen;
    const std::string start = "\rquelmar-speeds: step ";
    // The output must begin with a carriage return, so every update rewrites the same line from
    // its start.
    ASSERT_EQ(screen.rfind(start, 0), 0u) << screen;
    EXPECT_NE(screen.find(" of 1000000 ("), std::string::npos) << screen;
    EXPECT_EQ(screen.find('\n'), std::string::npos) << "the line went on to a new one: " << screen;
    // last is the carriage return before the final one. The blanking is a carriage return, spaces,
    // then a carriage return: with a screen ending in "\r   \r", only spaces may lie between the
    // two.
    const std::size_t last = screen.rfind('\r', screen.size() - 2);
    EXPECT_EQ(screen.back(), '\r');
    EXPECT_EQ(screen.substr(last + 1, screen.size() - last - 2),
              std::string(screen.size() - last - 2, ' '))
        << "the line is not blanked at the end: " << screen;
    // The limits are found in the output file, not on the terminal.
    EXPECT_NE(tool_run::read_file(io.path() / "out").value_or("").find("f2 tends to"),
              std::string::npos);
}

TEST(SpeedsProgress, NoneWhenStandardErrorIsNoTerminal) {
    temp_folder folder;
    temp_folder io;
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = tool_run::open_for_writing(io.path() / "out");
    const int err = tool_run::open_for_writing(io.path() / "err");
    ASSERT_TRUE(in >= 0 && out >= 0 && err >= 0);
    const tool_run::tool_command command(tool_run::tool_command::words_only{}, long_sweep);
    const std::optional<int> status = tool_run::wait_for_exit(
        tool_run::start_program(folder.path(), {in, out, err}, command), long_sweep_patience);
    for (int fd : {in, out, err})
        close(fd);
    ASSERT_TRUE(status.has_value())
        << "the sweep did not end within " << long_sweep_patience.count() << " s";
    EXPECT_TRUE(exited_with(status, 0));
    // With standard error a plain file, it must stay wholly empty: no progress line and nothing
    // else.
    EXPECT_EQ(tool_run::read_file(io.path() / "err"), "");
}

} // namespace
