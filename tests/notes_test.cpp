// The notes on standard error that say why results became 0 or stopped: which
// notes a dialogue gives, and that each comes where it happened.

#include "cr_lf.h"
#include "pipe_run.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using tool_run::error_stream;
using tool_run::piped_tool;
using tool_run::temp_folder;

// A note and the console text it must follow at once.
struct note {
    std::string text;
    std::string after;
};

note inertia_not_a_number(int disk) {
    std::string d = std::to_string(disk);
    return {"\n Inertia of disk " + d + " is not a number: taken as 0 \n",
            "\n\n Enter inertia of disk  " + d + " \n"};
}
note stiffness_not_a_number(int shaft) {
    std::string s = std::to_string(shaft);
    return {"\n Stiffness of shaft " + s + " is not a number: taken as 0 \n",
            "\n\n Enter stiffness of shaft " + s + " \n"};
}
note ended_before_inertia(int disk) {
    std::string d = std::to_string(disk);
    return {"\n Input ended before the inertia of disk " + d +
                ": it and the later values are taken as 0 \n",
            "\n\n Enter inertia of disk  " + d + " \n"};
}
note ended_before_stiffness(int shaft) {
    std::string s = std::to_string(shaft);
    return {"\n Input ended before the stiffness of shaft " + s +
                ": it and the later values are taken as 0 \n",
            "\n\n Enter stiffness of shaft " + s + " \n"};
}
// Right after the frequency block, which ends with the f3 line.
const note no_real_frequencies{
    "\n The frequencies of modes 2 and 3 cannot be computed from these values: an inertia or "
    "stiffness is zero, negative or not finite \n",
    " Hz\n\n"};
note mode_unsolved(int mode) {
    return {"\n Mode " + std::to_string(mode) +
                " cannot be solved: a pivot is zero or not a number; the report ends before it \n",
            " equals zero "};
}

// A value read that is not the one typed, told right after its prompt.
note inertia_read_as(int disk, std::string_view shown, std::string_view why) {
    std::string d = std::to_string(disk);
    return {"\n Inertia of disk " + d + " read as " + std::string(shown) + ": " + std::string(why) +
                " \n",
            "\n\n Enter inertia of disk  " + d + " \n"};
}
note stiffness_read_as(int shaft, std::string_view shown, std::string_view why) {
    std::string s = std::to_string(shaft);
    return {"\n Stiffness of shaft " + s + " read as " + std::string(shown) + ": " +
                std::string(why) + " \n",
            "\n\n Enter stiffness of shaft " + s + " \n"};
}
// A value read below 0, told right after its prompt.
note inertia_negative(int disk, std::string_view shown) {
    std::string d = std::to_string(disk);
    return {"\n Inertia of disk " + d + " is negative (" + std::string(shown) +
                "): the results below are computed with it as typed and describe no real chain \n",
            "\n\n Enter inertia of disk  " + d + " \n"};
}
note stiffness_negative(int shaft, std::string_view shown) {
    std::string s = std::to_string(shaft);
    return {"\n Stiffness of shaft " + s + " is negative (" + std::string(shown) +
                "): the results below are computed with it as typed and describe no real chain \n",
            "\n\n Enter stiffness of shaft " + s + " \n"};
}
const char* const cut_at_character = "the character after it cannot continue a number";
const char* const cut_at_limit = "it is longer than 349 characters and was cut there";
const char* const exponent_missing = "the exponent after e is missing";
const char* const beyond_range = "the typed value is beyond the range of numbers";
const char* const too_small = "the typed value is too small to keep its digits";

// A value read from the start of a longer token.
note inertia_cut(int disk, std::string_view shown, bool at_limit = false) {
    return inertia_read_as(disk, shown, at_limit ? cut_at_limit : cut_at_character);
}
note stiffness_cut(int shaft, std::string_view shown) {
    return stiffness_read_as(shaft, shown, cut_at_character);
}
// Written after the mode's displacement block, which goes to the report only:
// right after the frequency block or the note before it (an empty `after`).
note mode_not_finite(int mode, std::string after = "") {
    return {"\n Mode " + std::to_string(mode) +
                " could not be normalised to disk 1: some of its components are not finite \n",
            std::move(after)};
}

// A printed frequency of a positive chain beyond the largest double, or below
// the smallest normal one; together after the frequency block (an empty
// `after`: right after the note before).
note too_large_to_print(std::string_view name, std::string after = "") {
    return {"\n " + std::string(name) + " is too large to print: it prints as 1.#IO \n",
            std::move(after)};
}
note too_small_to_print(std::string_view name, std::string_view shown, std::string after = "") {
    return {"\n " + std::string(name) + " is too small to print to 4 digits: it prints as " +
                std::string(shown) + " \n",
            std::move(after)};
}
// A mode of a positive chain whose disk 1 barely moves, after its block.
note mode_too_large(int mode, std::string after = "") {
    return {"\n Mode " + std::to_string(mode) +
                " could not be normalised to disk 1: disk 1 barely moves, and some components "
                "are too large to print \n",
            std::move(after)};
}

struct dialogue_case {
    const char* name;
    std::string input;
    std::vector<note> notes;
};

void PrintTo(const dialogue_case& c, std::ostream* os) {
    *os << c.name;
}

const dialogue_case dialogue_cases[] = {
    {"TypicalRun", "r.txt 2 1000 4 3000 1\n", {}},
    {"InputEndsRightAfterTheLastValue", "r.txt 2 1000 4 3000 1", {}},
    // The value before the comma is told, then the comma stays in the input
    // and fails every later read.
    {"CommaAsDecimalPoint",
     "r.txt 1,5 1 1 1 1",
     {inertia_cut(1, "1"), stiffness_not_a_number(1), inertia_not_a_number(2),
      stiffness_not_a_number(2), inertia_not_a_number(3), no_real_frequencies, mode_unsolved(1)}},
    {"UnitAfterTheSecondValue",
     "r.txt 2 1000Nm 4 3000 1\n",
     {stiffness_cut(1, "1000"), inertia_not_a_number(2), stiffness_not_a_number(2),
      inertia_not_a_number(3), no_real_frequencies, mode_not_finite(1), mode_not_finite(2),
      mode_not_finite(3)}},
    // A second point starts the next value, which every later one follows.
    {"TwoPointsInANumber", "r.txt 1.2.3 1 1 1 1\n", {inertia_cut(1, "1.2")}},
    // The characters after the limit are the next value.
    {"NumberLongerThanTheLimit",
     "r.txt 0." + std::string(347, '0') + "25 1 1 1 1\n",
     {inertia_cut(1, "0", true), no_real_frequencies}},
    // A stiffness typed 0 leaves disk 3 uncoupled where modes 1 and 2 are
    // normalised.
    {"StiffnessTypedZero",
     "r.txt 1 1 1 0 1\n",
     {mode_not_finite(1, " Hz\n\n"), mode_not_finite(2)}},
    {"NegativeStiffness", "r.txt 1 -5 1 1 1", {stiffness_negative(1, "-5"), no_real_frequencies}},
    // A sign typed by mistake still gives real roots: only its note tells.
    {"NegativeInertia", "r.txt 2 1000 -4 3000 1\n", {inertia_negative(2, "-4")}},
    {"NegativeValuesEachTold",
     "r.txt -2.5e-3 1 1 -1e-320 -7\n",
     {inertia_negative(1, "-0.0025"), stiffness_read_as(2, "-1e-320", too_small),
      inertia_negative(3, "-7"), no_real_frequencies}},
    // Negative zero is not below 0; a value with another note gets only that one.
    {"NegativeZero", "r.txt -0 1 1 1 1\n", {no_real_frequencies}},
    {"NegativeCutShort",
     "r.txt 1 1 -2,5 1 1\n",
     {inertia_cut(2, "-2"), stiffness_not_a_number(2), inertia_not_a_number(3), no_real_frequencies,
      mode_not_finite(1), mode_not_finite(2), mode_not_finite(3)}},

    // Values the reader changes: beyond the range of doubles, below the
    // normal ones, or with an e that has no exponent after it.
    {"TooLargeForADouble",
     "r.txt 1e400 1000 4 3000 1\n",
     {inertia_read_as(1, "1.#IO", beyond_range), no_real_frequencies}},
    {"TooLargeNegative",
     "r.txt 2 -1e400 4 3000 1\n",
     {stiffness_read_as(1, "-1.#IO", beyond_range), no_real_frequencies, mode_unsolved(1)}},
    {"TooSmallForADouble",
     "r.txt 2 1000 4 3000 1e-400\n",
     {inertia_read_as(3, "0", beyond_range), no_real_frequencies}},
    {"TooSmallToKeepItsDigits",
     "r.txt 2 1.001e-322 4 3000 1\n",
     {stiffness_read_as(1, "9.881e-323", too_small), mode_too_large(3, " Hz\n\n")}},
    {"ExponentMissing", "r.txt 2 1000 4e 3000 1\n", {inertia_read_as(2, "4", exponent_missing)}},
    {"ExponentMissingAfterASign",
     "r.txt 2 1000e+ 4 3000 1\n",
     {stiffness_read_as(1, "1000", exponent_missing)}},
    // One note per value: the missing exponent before the character after it,
    // the cut at the limit before all.
    {"ExponentMissingBeforeACut",
     "r.txt 2 1000 4 3000 1e+x\n",
     {inertia_read_as(3, "1", exponent_missing)}},
    // The characters after the limit are the next value.
    {"CutAtTheLimitBeforeTheRange",
     "r.txt " + std::string(350, '9') + " 4 3000 1\n",
     {inertia_read_as(1, "1.#IO", cut_at_limit), no_real_frequencies}},

    // Positive chains: no note while every printed number fits, one for each
    // number that does not.
    {"PositiveChainFarApart", "r.txt 1e-200 1 1e200 1 1\n", {}},
    {"FrequenciesTooLarge",
     "r.txt 1.7e308 1.7e308 5e-324 1.7e308 5e-324\n",
     {inertia_read_as(2, "4.941e-324", too_small), inertia_read_as(3, "4.941e-324", too_small),
      too_large_to_print("omega2", " Hz\n\n"), too_large_to_print("omega3"),
      too_large_to_print("f2"), too_large_to_print("f3"), mode_too_large(2), mode_too_large(3)}},
    {"FrequenciesTooSmall",
     "r.txt 1e308 5e-324 1e308 5e-324 1e308\n",
     {stiffness_read_as(1, "4.941e-324", too_small), stiffness_read_as(2, "4.941e-324", too_small),
      too_small_to_print("omega2", "2.223e-316", " Hz\n\n"),
      too_small_to_print("omega3", "3.85e-316"), too_small_to_print("f2", "3.538e-317"),
      too_small_to_print("f3", "6.127e-317")}},
    // f2, 1.4998e-308, lies between half the smallest normal double and the
    // smallest normal double; the other frequencies are normal.
    {"FrequencyJustBelowTheNormalRange",
     "r.txt 1e308 8.88e-307 1e308 8.88e-307 1e308\n",
     {too_small_to_print("f2", "1.5e-308", " Hz\n\n")}},
    {"ShapeTooLarge", "r.txt 1 1e-300 1 1e300 1\n", {mode_too_large(3, " Hz\n\n")}},
    // Disk 3 alone is beyond the largest double: 1, 7.756e-017, -1.#IO.
    {"LastComponentTooLarge", "r.txt 1 1e300 1e300 1 1e-300\n", {mode_too_large(2, " Hz\n\n")}},
    // The notes follow the exact values: f2 just below the smallest normal
    // double, and an exact 0 that is no number beyond the range.
    {"FrequencyAtTheEdgeOfTheNormalRange",
     "r.txt 1e+308 1.9545581675353954e-306 1e+308 1.9545581675353954e-306 1e+308\n",
     {too_small_to_print("f2", "2.225e-308", " Hz\n\n")}},
    {"ExactZeroInAModeOfTinyValues",
     "r.txt 1 1e-310 1 1e-310 1\n",
     {stiffness_read_as(1, "1e-310", too_small), stiffness_read_as(2, "1e-310", too_small)}},

    // The end of input is told once, before the first value it takes.
    {"EndsBeforeInertia1",
     "r.txt\n",
     {ended_before_inertia(1), no_real_frequencies, mode_unsolved(1)}},
    {"EndsBeforeStiffness1",
     "r.txt 2\n",
     {ended_before_stiffness(1), no_real_frequencies, mode_unsolved(1)}},
    {"EndsBeforeInertia2",
     "r.txt 2 1000",
     {ended_before_inertia(2), no_real_frequencies, mode_not_finite(1), mode_not_finite(2),
      mode_not_finite(3)}},
    {"EndsBeforeStiffness2",
     "r.txt 2 1000 4 \n\n",
     {ended_before_stiffness(2), no_real_frequencies, mode_not_finite(1), mode_not_finite(2),
      mode_not_finite(3)}},
    {"EndsBeforeInertia3", "r.txt 2 1000 4 3000\n", {ended_before_inertia(3), no_real_frequencies}},

    // A sign or point alone is not a number; only the read after it meets the end.
    {"LoneMinusBeforeTheEnd",
     "r.txt 2 1000 4 -",
     {stiffness_not_a_number(2), ended_before_inertia(3), no_real_frequencies, mode_not_finite(1),
      mode_not_finite(2), mode_not_finite(3)}},
    {"LonePointAtTheLastValue",
     "r.txt 2 1000 4 3000 .\n",
     {inertia_not_a_number(3), no_real_frequencies}},
    // Followed by a line break it fails that read alone; the next reads go on.
    {"LoneMinusOnItsOwnLine",
     "r.txt 2 -\n1000 4 3000 1\n",
     {stiffness_not_a_number(1), mode_not_finite(1, " Hz\n\n"), mode_not_finite(2),
      mode_not_finite(3)}},
};

class NotesOnErrors : public testing::TestWithParam<dialogue_case> {};

// Types the whole input at once, ends it, and waits for the tool to end.
void run_to_end(piped_tool& tool, const std::string& input) {
    ASSERT_TRUE(tool.started());
    ASSERT_TRUE(tool.type(input));
    tool.close_input();
    EXPECT_TRUE(tool_run::exited_with(tool.wait_for_end(), 1));
}

TEST_P(NotesOnErrors, ComeWhereTheyHappen) {
    const dialogue_case& c = GetParam();

    temp_folder folder;
    piped_tool separate(folder.path(), error_stream::separate);
    run_to_end(separate, c.input);

    std::string errors;
    for (const note& n : c.notes)
        errors += with_cr_lf(n.text);
    EXPECT_EQ(separate.err(), errors);

    // The same run with both streams in one pipe: each note follows its
    // console text, and the console bytes are those of the separate run.
    temp_folder other_folder;
    piped_tool merged(other_folder.path(), error_stream::merged);
    run_to_end(merged, c.input);

    std::string expected = separate.out();
    std::size_t from = 0;
    for (const note& n : c.notes) {
        const std::string after = with_cr_lf(n.after);
        std::size_t at = expected.find(after, from);
        ASSERT_NE(at, std::string::npos) << "no \"" << n.after << "\" for \"" << n.text << "\"";
        from = at + after.size();
        expected.insert(from, with_cr_lf(n.text));
        from += with_cr_lf(n.text).size();
    }
    EXPECT_EQ(merged.out(), expected);

    // Notes never go into the report.
    std::string report = tool_run::read_file(folder.path() / "r.txt").value_or("");
    for (const note& n : c.notes)
        EXPECT_EQ(report.find(with_cr_lf(n.text)), std::string::npos) << n.text;
}

INSTANTIATE_TEST_SUITE_P(Dialogues, NotesOnErrors, testing::ValuesIn(dialogue_cases),
                         [](const testing::TestParamInfo<dialogue_case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
