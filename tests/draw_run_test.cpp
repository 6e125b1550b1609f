// Runs quelmar-draw as a user would: on reports the tool wrote, on files
// that are no report, and with outputs that cannot be written. Every
// picture is read by an XML parser and rendered by a real renderer.

#include "chain_cases.h"
#include "draw_run.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using draw_run::make_report;
using draw_run::names_in;
using draw_run::run_draw;
using draw_run::run_words;
using tool_run::error_stream;
using tool_run::exited_with;
using tool_run::read_file;
using tool_run::run_result;
using tool_run::temp_folder;
using tool_run::write_file;

// The picture parses as XML and renders without a word.
void expect_readable_and_rendered(const fs::path& folder, const std::string& svg) {
    run_result parsed = run_words(folder, {"xmllint", "--noout", svg});
    EXPECT_TRUE(exited_with(parsed.status, 0))
        << "xmllint (libxml2-utils, .ci/install-deps installs it) on " << svg << ": " << parsed.err;
    EXPECT_EQ(parsed.err, "");
    run_result rendered = run_words(folder, {"rsvg-convert", "-o", svg + ".png", svg});
    EXPECT_TRUE(exited_with(rendered.status, 0))
        << "rsvg-convert (librsvg2-bin, .ci/install-deps installs it) on " << svg << ": "
        << rendered.err;
    EXPECT_EQ(rendered.err, "");
    EXPECT_GT(fs::exists(folder / (svg + ".png")) ? fs::file_size(folder / (svg + ".png")) : 0, 0u);
}

// The texts of the picture's text elements that are exactly `what`.
bool shows_text(const std::string& svg, const std::string& what) {
    return svg.find(">" + what + "</text>") != std::string::npos ||
           svg.find(">" + what + "</tspan>") != std::string::npos;
}

// How many times `what` stands in `text`.
std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
        ++n;
    return n;
}

// `text` with each blank a no-break space, as the pictures join a name, its
// value and its unit.
std::string unbroken(std::string text) {
    for (std::size_t at = 0; (at = text.find(' ', at)) != std::string::npos; at += 2)
        text.replace(at, 1, "\u00a0");
    return text;
}

// The opening tag of the text element whose whole text is `what`; empty
// when there is none.
std::string tag_of_text(const std::string& svg, const std::string& what) {
    std::size_t end = svg.find(">" + what + "</text>");
    if (end == std::string::npos)
        return "";
    std::size_t start = svg.rfind("<text", end);
    return start == std::string::npos ? "" : svg.substr(start, end - start);
}

// The baseline of the heading "Mode N"; -1 when there is none.
double heading_y(const std::string& svg, int mode) {
    std::size_t at = svg.find(">Mode " + std::to_string(mode) + "</tspan>");
    if (at == std::string::npos)
        return -1;
    std::size_t y = svg.rfind(" y=\"", at);
    return y == std::string::npos ? -1 : std::stod(svg.substr(y + 4));
}

TEST(DrawExample, GivesTheStoredPicture) {
    temp_folder folder;
    make_report(folder.path(), "2 1000 4 3000 1");
    run_result drawn = run_draw(folder.path(), {"r.txt"});
    ASSERT_TRUE(exited_with(drawn.status, 0)) << drawn.err;
    EXPECT_EQ(drawn.out, "wrote r.svg\n");
    EXPECT_EQ(drawn.err, "");
    std::optional<std::string> svg = read_file(folder.path() / "r.svg");
    ASSERT_TRUE(svg);
    EXPECT_EQ(*svg, tool_run::golden("draw_example.svg"))
        << "the example's picture changed: if on purpose, store the new one in "
           "tests/golden/draw_example.svg";
    expect_readable_and_rendered(folder.path(), "r.svg");
}

TEST(DrawExample, PartsAndOtherNamesAreDrawnToo) {
    temp_folder folder;
    make_report(folder.path(), "2 1000 4 3000 1");
    fs::create_directory(folder.path() / "out.d");
    for (auto [part, name] :
         {std::pair{"--only=chain", "out.d/chain"}, {"--only=modes", "m.svg"}}) {
        run_result drawn = run_draw(folder.path(), {part, "r.txt", name});
        ASSERT_TRUE(exited_with(drawn.status, 0)) << part << ": " << drawn.err;
        EXPECT_EQ(drawn.out, "wrote " + std::string(name) + "\n");
        expect_readable_and_rendered(folder.path(), name);
    }
    std::string chain = read_file(folder.path() / "out.d/chain").value_or("");
    std::string modes = read_file(folder.path() / "m.svg").value_or("");
    EXPECT_TRUE(shows_text(chain, "1000 N m/rad"));
    EXPECT_FALSE(shows_text(chain, "-6.622"));
    EXPECT_TRUE(shows_text(modes, "-6.622"));
    EXPECT_FALSE(shows_text(modes, "1000 N m/rad"));
    // The chain's line breaks at a blank between two values, never inside
    // one: a no-break space is as narrow as a blank, so the first line
    // holds four values.
    EXPECT_TRUE(shows_text(modes, "The chain: " + unbroken("J1 = 2 kg m\u00b2") + ", " +
                                      unbroken("k1 = 1000 N m/rad") + ", " +
                                      unbroken("J2 = 4 kg m\u00b2") + ", " +
                                      unbroken("k2 = 3000 N m/rad") + ","))
        << "the chain's first line wraps elsewhere";
}

TEST(DrawExample, ReplacesAnEarlierPicture) {
    temp_folder folder;
    make_report(folder.path(), "2 1000 4 3000 1");
    write_file(folder.path() / "r.svg", std::string(100000, 'x'));
    run_result drawn = run_draw(folder.path(), {"r.txt"});
    ASSERT_TRUE(exited_with(drawn.status, 0)) << drawn.err;
    EXPECT_EQ(read_file(folder.path() / "r.svg"), tool_run::golden("draw_example.svg"));
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"r.svg", "r.txt"}));
}

// The chains of the chain table, of the notes on values out of range, and
// of the general path's odd chains: each report is drawn, parsed and
// rendered, and the picture shows each printed component or says it is
// missing.
std::vector<std::string> drawn_chains() {
    std::vector<std::string> out;
    for (const chain_cases::chain_case& c : chain_cases::cases)
        out.push_back(c.typed);
    for (const char* typed :
         {"1e400 1 1 1 1", "1 1e400 1 1 1", "-1e400 1 1 1 1", "1 1 1 1 1e-400", "1e-400 1 1 1 1",
          "12345 0.00001 1e300 -2 1", "2 1000 4 3000 -1", "-2 -1000 -4 -3000 -1", "1 -1 1 1 1",
          "1 1 1 -1 1", "0 0 1 1 1", "1 1 0 1 0",
          // omega2 is beyond the largest double where f2 = 5.033e+307 prints.
          "1e-317 1e300 1e-317 1e300 1e-317",
          // Disk 3 alone is off the scale in mode 2.
          "1 1e300 1e300 1 1e-300"})
        out.push_back(typed);
    return out;
}

class DrawChains : public testing::TestWithParam<std::string> {};

TEST_P(DrawChains, AreDrawnReadAndRendered) {
    temp_folder folder;
    make_report(folder.path(), GetParam());
    run_result drawn = run_draw(folder.path(), {"r.txt"});
    ASSERT_TRUE(exited_with(drawn.status, 0)) << drawn.err;
    EXPECT_EQ(drawn.err, "");
    expect_readable_and_rendered(folder.path(), "r.svg");
    std::string report = read_file(folder.path() / "r.txt").value_or("");
    std::string svg = read_file(folder.path() / "r.svg").value_or("");
    chain_cases::printed_fields printed = chain_cases::read_printed_fields("", report);
    for (const std::string& v : printed.vectors) {
        std::size_t start = 0;
        for (int i = 0; i < 3; ++i) {
            std::size_t comma = v.find(", ", start);
            std::string component = v.substr(start, comma - start);
            EXPECT_TRUE(shows_text(svg, component)) << "component " << component << " of " << v;
            start = comma + 2;
        }
    }
    if (printed.vectors.size() < 3) {
        EXPECT_NE(svg.find("The report ends before"), std::string::npos)
            << "the picture does not say that shapes are missing";
    }
    // Values that are not finite are drawn with a word, never on a scale;
    // each panel that has one says so once.
    std::size_t off_scale = 0;
    for (const std::string& v : printed.vectors)
        off_scale += v.find("#") != std::string::npos ? 1 : 0;
    EXPECT_EQ(svg.find("off the scale") != std::string::npos, off_scale > 0);
    EXPECT_EQ(count_of(svg, ">scale:</text>"), off_scale) << "panels that say off the scale";
    // Each value of the chain that is zero, negative or not finite is drawn
    // in the warning colour, and only those; the elastic modes of such a
    // chain are labelled as no real motion, the rigid mode 1 never.
    const char* const units[] = {" kg m\u00b2", " N m/rad"};
    const char* const labels[] = {
        "Inertia of disk  1 = ", "Stiffness of disk  1 = ", "Inertia of disk  2 = ",
        "Stiffness of disk  2 = ", "Inertia of disk  3 = "};
    bool physical = true;
    for (int i = 0; i < 5; ++i) {
        std::string value = chain_cases::field_after(report, labels[i]);
        bool wrong = value.find('#') != std::string::npos || value.starts_with("-") ||
                     std::strtod(value.c_str(), nullptr) == 0;
        physical = physical && !wrong;
        std::string tag = tag_of_text(svg, value + units[i % 2]);
        ASSERT_NE(tag, "") << "the chain picture lacks " << value << units[i % 2];
        EXPECT_EQ(tag.find("fill=\"#B00000\"") != std::string::npos, wrong)
            << labels[i] << " " << value << ": " << tag;
    }
    EXPECT_EQ(count_of(svg, "An elastic mode of a chain that is not physical"), physical ? 0u : 2u);
    // A real chain's frequency is told as too large to print exactly when
    // its printed value is not a number.
    for (const char* name : {"omega2", "omega3", "f2", "f3"}) {
        const std::string f = chain_cases::field_after(report, std::string(name) + " = ");
        const std::string told = ">" + std::string(name) + " is ";
        const bool said = svg.find(told + "too large to print") != std::string::npos;
        EXPECT_EQ(said, physical && f.find('#') != std::string::npos) << name << " = " << f;
    }
    // Every report gives the same picture again.
    ASSERT_EQ(run_draw(folder.path(), {"r.txt", "again.svg"}).status, std::optional<int>(0));
    EXPECT_EQ(read_file(folder.path() / "again.svg"), svg);
}

INSTANTIATE_TEST_SUITE_P(Reports, DrawChains, testing::ValuesIn(drawn_chains()));

// A report cut short inside its last mode: drawn from what it holds whole,
// with status 0, told on standard error and in the picture as cut, never
// as a run's stop.
TEST(DrawCutReport, IsToldAsCutAndDrawnWhole) {
    temp_folder folder;
    make_report(folder.path(), "2 1000 4 3000 1");
    std::string report = read_file(folder.path() / "r.txt").value_or("");
    // Inside the third mode's last number: "24.4" of "24.49".
    write_file(folder.path() / "r.txt", report.substr(0, report.rfind("24.49") + 4));
    run_result drawn = run_draw(folder.path(), {"r.txt"});
    ASSERT_TRUE(exited_with(drawn.status, 0)) << drawn.err;
    EXPECT_EQ(drawn.out, "wrote r.svg\n");
    EXPECT_EQ(drawn.err,
              "quelmar-draw: r.txt: the report is cut short; drew the values it holds whole\n");
    std::string svg = read_file(folder.path() / "r.svg").value_or("");
    EXPECT_TRUE(shows_text(svg, "-6.622")) << "a whole component of the cut mode is missing";
    EXPECT_TRUE(shows_text(svg, "cut off"));
    EXPECT_NE(svg.find("cut short"), std::string::npos);
    EXPECT_EQ(svg.find("zero pivot"), std::string::npos);
    expect_readable_and_rendered(folder.path(), "r.svg");
}

// A report cut between blocks keeps no part of the cut mode: no panel
// gets the row that says why a value is off the scale, so a drawn panel
// stands as tall as in the whole report's picture. The panels of the
// modes it lacks are short, which keeps the page on A4, and the same
// both ways.
TEST(DrawCutReport, BetweenBlocksSpacesThePanelsAsTheWholeReport) {
    temp_folder folder;
    make_report(folder.path(), "2 1000 4 3000 1");
    ASSERT_TRUE(exited_with(run_draw(folder.path(), {"r.txt", "whole.svg"}).status, 0));
    std::string report = read_file(folder.path() / "r.txt").value_or("");
    const std::string heading = " Displacement Vector 2\r\n";
    ASSERT_NE(report.find(heading), std::string::npos);
    write_file(folder.path() / "r.txt", report.substr(0, report.find(heading) + heading.size()));
    run_result drawn = run_draw(folder.path(), {"r.txt"});
    ASSERT_TRUE(exited_with(drawn.status, 0)) << drawn.err;
    std::string whole = read_file(folder.path() / "whole.svg").value_or("");
    std::string cut = read_file(folder.path() / "r.svg").value_or("");
    EXPECT_NE(cut.find("cut short"), std::string::npos);
    EXPECT_EQ(cut.find("off the scale"), std::string::npos);
    ASSERT_GT(heading_y(whole, 1), 0);
    EXPECT_EQ(heading_y(cut, 2) - heading_y(cut, 1), heading_y(whole, 2) - heading_y(whole, 1));
    EXPECT_LT(heading_y(cut, 3) - heading_y(cut, 2), heading_y(whole, 3) - heading_y(whole, 2));
}

// A report's name too long for its line loses its start, by whole
// characters: the rest is still UTF-8 that every reader takes.
TEST(DrawLongReportName, IsShortenedByWholeCharacters) {
    temp_folder folder;
    make_report(folder.path(), "2 1000 4 3000 1");
    std::string e_acute = "\xc3\xa9";
    std::string name;
    for (int i = 0; i < 90; ++i)
        name += e_acute;
    fs::rename(folder.path() / "r.txt", folder.path() / (name + ".txt"));
    run_result drawn = run_draw(folder.path(), {name + ".txt", "p.svg"});
    ASSERT_TRUE(exited_with(drawn.status, 0)) << drawn.err;
    std::string svg = read_file(folder.path() / "p.svg").value_or("");
    std::size_t at = svg.find(">...");
    ASSERT_NE(at, std::string::npos) << "the name is not shortened";
    std::size_t end = svg.find("</text>", at);
    std::string rest = svg.substr(at + 4, end - at - 4);
    ASSERT_TRUE(rest.ends_with(".txt")) << rest;
    rest.resize(rest.size() - 4);
    EXPECT_FALSE(rest.empty());
    EXPECT_EQ(rest.size() % 2, 0u) << rest;
    for (std::size_t i = 0; i + 1 < rest.size(); i += 2)
        EXPECT_EQ(rest.substr(i, 2), e_acute) << "at byte " << i << " of " << rest;
    expect_readable_and_rendered(folder.path(), "p.svg");
}

// A failure: one line on standard error naming the file, status 1, and no
// file left beside those there were.
struct bad_input {
    const char* name;
    std::function<void(const fs::path&)> prepare;
    std::vector<std::string> arguments;
    std::string message;
    rlim_t file_size_limit = RLIM_INFINITY;
};

const std::string example = "2 1000 4 3000 1";

std::string cut_report(const fs::path& folder, std::size_t lines) {
    std::string report = read_file(folder / "r.txt").value_or("");
    std::size_t end = 0;
    for (std::size_t n = 0; n < lines; ++n)
        end = report.find('\n', end) + 1;
    return report.substr(0, end);
}

const bad_input bad_inputs[] = {
    {"MissingReport",
     [](const fs::path&) {},
     {"none.txt"},
     "quelmar-draw: none.txt: cannot read it: No such file or directory\n"},
    {"AFolder",
     [](const fs::path& f) { fs::create_directory(f / "sub"); },
     {"sub"},
     "quelmar-draw: sub: cannot read it: it is a folder, not a report\n"},
    {"AnEmptyFile",
     [](const fs::path& f) { write_file(f / "e.txt", ""); },
     {"e.txt"},
     "quelmar-draw: e.txt: empty or cut before its first line: not a report of quelmar\n"},
    {"NotAReport",
     [](const fs::path& f) { write_file(f / "n.txt", "\r\nnotes\r\n"); },
     {"n.txt"},
     "quelmar-draw: n.txt:2: not a report of quelmar: it does not start with the tool's banner\n"},
    {"TooLarge",
     [](const fs::path& f) { write_file(f / "big.txt", std::string((1 << 20) + 1, '\n')); },
     {"big.txt"},
     "quelmar-draw: big.txt: cannot read it: it is larger than any report (over 1 MiB)\n"},
    // As large as a report may be: read, and refused for what it holds.
    {"AsLargeAsAReportMayBe",
     [](const fs::path& f) { write_file(f / "big.txt", std::string(1 << 20, '\n')); },
     {"big.txt"},
     "quelmar-draw: big.txt:1048576: the report ends here, before the banner\n"},
    // The pictures show a unit as it stands: plain printable ASCII only.
    {"AUnitWithAControlCharacter",
     [](const fs::path& f) {
         make_report(f, example);
         std::string report = read_file(f / "r.txt").value_or("");
         report.replace(report.find("(kg m^2)"), 8, "(kg\x7fm^2)");
         write_file(f / "u.txt", report);
         fs::remove(f / "r.txt");
     },
     {"u.txt"},
     "quelmar-draw: u.txt:16: not a report of quelmar: the unit of inertia belongs here\n"},
    {"CutBeforeTheFiveValues",
     [](const fs::path& f) {
         make_report(f, example);
         write_file(f / "cut.txt", cut_report(f, 30));
         fs::remove(f / "r.txt");
     },
     {"cut.txt"},
     "quelmar-draw: cut.txt:30: the report ends here, before the stiffness of shaft 2\n"},
    {"OutputInAMissingFolder",
     [](const fs::path& f) { make_report(f, example); },
     {"r.txt", "no/such/p.svg"},
     "quelmar-draw: no/such/p.svg: cannot write the picture: No such file or directory\n"},
    {"OutputAFolder",
     [](const fs::path& f) {
         make_report(f, example);
         fs::create_directory(f / "p.svg");
     },
     {"r.txt", "p.svg"},
     "quelmar-draw: p.svg: cannot write the picture: it is a folder\n"},
    {"OutputUnderAFile",
     [](const fs::path& f) { make_report(f, example); },
     {"r.txt", "r.txt/p.svg"},
     "quelmar-draw: r.txt/p.svg: cannot write the picture: Not a directory\n"},
    // The picture is cut at 4 KiB, after its file was made.
    {"OutputCutByAFileSizeLimit",
     [](const fs::path& f) { make_report(f, example); },
     {"r.txt", "p.svg"},
     "quelmar-draw: p.svg: cannot write the picture: File too large\n",
     4096},
    {"OutputTheReport",
     [](const fs::path& f) { make_report(f, example); },
     {"r.txt", "./r.txt"},
     "quelmar-draw: ./r.txt: cannot write the picture: it is the report itself; name another "
     "output\n"},
    {"DefaultOutputTheReport",
     [](const fs::path& f) {
         make_report(f, example);
         fs::rename(f / "r.txt", f / "r.svg");
     },
     {"r.svg"},
     "quelmar-draw: r.svg: cannot write the picture: it is the report itself; name another "
     "output\n"},
};

class BadInputs : public testing::TestWithParam<bad_input> {};

TEST_P(BadInputs, AreToldInOneLineAndLeaveNoFile) {
    temp_folder folder;
    GetParam().prepare(folder.path());
    std::vector<std::string> before = names_in(folder.path());
    std::optional<std::string> report = read_file(folder.path() / GetParam().arguments[0]);
    run_result drawn = run_draw(folder.path(), GetParam().arguments, GetParam().file_size_limit);
    EXPECT_TRUE(exited_with(drawn.status, 1));
    EXPECT_EQ(drawn.out, "");
    EXPECT_EQ(drawn.err, GetParam().message);
    EXPECT_EQ(names_in(folder.path()), before);
    EXPECT_EQ(read_file(folder.path() / GetParam().arguments[0]), report) << "the report changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputs, testing::ValuesIn(bad_inputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawCommandLine, HelpAndVersionGoToStandardOutput) {
    temp_folder folder;
    run_result help = run_draw(folder.path(), {"--help"});
    EXPECT_TRUE(exited_with(help.status, 0));
    EXPECT_TRUE(help.out.starts_with("Usage: quelmar-draw [OPTION]... REPORT [OUTPUT]\n"));
    EXPECT_EQ(help.err, "");
    run_result version = run_draw(folder.path(), {"--version"});
    EXPECT_TRUE(exited_with(version.status, 0));
    EXPECT_TRUE(version.out.starts_with("quelmar-draw (quelmar) "));
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{});
}

TEST(DrawCommandLine, AWrongOneIsToldWithStatus2) {
    temp_folder folder;
    run_result drawn = run_draw(folder.path(), {"--bogus", "r.txt"});
    EXPECT_TRUE(exited_with(drawn.status, 2));
    EXPECT_EQ(drawn.out, "");
    EXPECT_EQ(drawn.err, "quelmar-draw: unrecognized option '--bogus'\n"
                         "Try 'quelmar-draw --help' for more information.\n");
}

} // namespace
