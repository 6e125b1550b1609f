// The chain read with its notes: each read's note names its own value, an
// ended input is told once, and what the error stream shows is the notes the
// reading gives, in order.

#include "cr_lf.h"
#include "dialogue/model_input.h"
#include "read_all.h"
#include "report/texts.h"
#include "typed_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/mman.h>
#include <vector>

namespace {

// One case of the suite: the text typed and the notes, in order, that reading the chain from it
// must give.
struct notes_case {
    const char* name;
    const char* typed;
    std::vector<std::string> notes;
};

// Lets a failing case show its name instead of its bytes.
void PrintTo(const notes_case& c, std::ostream* os) {
    *os << c.name;
}

class ModelInputNotes : public testing::TestWithParam<notes_case> {};

TEST_P(ModelInputNotes, NameTheirValueAndAreWrittenAsRead) {
    input_stream input;
    open_text_input(input, GetParam().typed);
    output_sink console;
    output_sink errors;
    open_sink(console, memfd_create("console", 0), false);
    // Both sinks write into anonymous memory files, so the bytes written can be read back after
    // the read.
    open_sink(errors, memfd_create("errors", 0), true);

    // The read returns its notes and also writes them to the error sink.
    const model_as_read read = read_model(input, console, errors);
    flush_sink(console);
    rewound_contents(static_cast<int>(console.handle));

    // The returned notes must match the case, and the error file must hold exactly those notes,
    // each passed through with_cr_lf, in order.
    EXPECT_EQ(read.notes, GetParam().notes);
    std::string written;
    for (const std::string& note : read.notes)
        written += with_cr_lf(note);
    EXPECT_EQ(rewound_contents(static_cast<int>(errors.handle)), written);
}

using typed_value::inertia;
using typed_value::stiffness;

// "EndedOnce" stops after stiffness 1, and only inertia 2 is told, not the values after it; empty
// input tells inertia 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelInputNotes,
    testing::Values(
        notes_case{"AsTyped", "2 1000 4 3000 1", {}},
        notes_case{"NegativeStiffness", "2 -1000 4 3000 1", {negative_note(stiffness, 1, -1000)}},
        notes_case{"ChangedThenNotANumber",
                   "2 1e 4 x",
                   {read_as_note(stiffness, 1, 1, number_change::exponent_missing),
                    not_a_number_note(stiffness, 2), not_a_number_note(inertia, 3)}},
        notes_case{"EndedOnce", "2 1000", {input_ended_note(inertia, 2)}},
        notes_case{"EndedAtOnce", "", {input_ended_note(inertia, 1)}}),
    [](const testing::TestParamInfo<notes_case>& info) { return std::string(info.param.name); });

} // namespace
