#include "analysis/analyse_chain.h"
#include "analysis/scaled_chain.h"
#include "blocks/displacement_block.h"
#include "blocks/frequency_block.h"
#include "blocks/input_block.h"
#include "chain_cases.h"
#include "dialogue/model_input.h"
#include "main/write_texts.h"
#include "read_all.h"
#include "report/number_format.h"
#include "typed_input.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// The analysis run on typed input: what it printed, and where it stopped.
struct analysis_output {
    chain_cases::printed_fields printed;
    std::optional<int> stop_row;
    std::string console;
    std::string file;
};

// Typed input from memory; console and report file into memory files.
void open_memory_streams(run_streams& r, const std::string& typed) {
    open_text_input(r.input, typed);
    open_sink(r.console, memfd_create("console", 0), false);
    open_sink(r.report_file, memfd_create("report", 0), false);
}

analysis_output run_on(const std::string& typed) {
    run_streams r;
    open_memory_streams(r, typed);

    analysis_output out;
    const disk_chain chain = read_model(r.input, r.console, r.errors).chain;
    put_text(r.report_file, input_block(chain));
    const chain_results results = analyse_chain(chain);
    write_texts(r, frequency_block(results));
    write_texts(r, displacement_blocks(results));
    out.stop_row = results.zero_pivot_row;
    flush_sink(r.console);
    flush_sink(r.report_file);
    out.console = rewound_contents(static_cast<int>(r.console.handle));
    out.file = rewound_contents(static_cast<int>(r.report_file.handle));

    out.printed = chain_cases::read_printed_fields(out.console, out.file);
    return out;
}

TEST(Analysis, PrintsFrequenciesAndModeShapesOfEachChain) {
    for (const chain_cases::chain_case& c : chain_cases::every_case()) {
        analysis_output out = run_on(c.typed);
        EXPECT_EQ(out.printed.frequencies, c.frequencies) << c.typed;
        EXPECT_EQ(out.printed.vectors, c.vectors) << c.typed;
        EXPECT_EQ(out.stop_row, c.stop_row) << c.typed;
        EXPECT_EQ(out.printed.stop_row, c.stop_row) << c.typed;
    }
}

// The chain as typed, read with its prompts into a memory file.
disk_chain model_of(const std::string& typed) {
    run_streams r;
    open_memory_streams(r, typed);
    const disk_chain chain = read_model(r.input, r.console, r.errors).chain;
    close(static_cast<int>(r.console.handle));
    close(static_cast<int>(r.report_file.handle));
    return chain;
}

// The chain as typed, analysed: the results value alone, before any block
// is written.
chain_results results_of(const std::string& typed) {
    return analyse_chain(model_of(typed));
}

TEST(Analysis, ResultsHoldEveryPrintedNumberOfEachChain) {
    for (const chain_cases::chain_case& c : chain_cases::every_case()) {
        const chain_results results = results_of(c.typed);
        std::vector<std::string> frequencies;
        for (const printed_number& f : results.frequency)
            frequencies.push_back(chain_cases::trimmed(format_number(f.value)));
        std::vector<std::string> vectors;
        for (int mode = 0; mode < results.shapes_solved; ++mode) {
            std::string v;
            for (int i = 0; i < 3; ++i)
                v +=
                    (i ? ", " : "") + chain_cases::trimmed(format_number(results.shape[mode].x[i]));
            vectors.push_back(v);
        }
        EXPECT_EQ(frequencies, c.frequencies) << c.typed;
        EXPECT_EQ(vectors, c.vectors) << c.typed;
        EXPECT_EQ(results.zero_pivot_row, c.stop_row) << c.typed;
    }
}

TEST(Analysis, EchoesTypedValuesBeforeScaling) {
    analysis_output out = run_on("2 12346 4 0.00001 -1");
    EXPECT_NE(out.file.find("\r\n\r\n Inertia of disk  1 =            2\r\n"), std::string::npos);
    EXPECT_NE(out.file.find("\r\n\r\n Stiffness of disk  1 =   1.235e+004\r\n"), std::string::npos);
    EXPECT_NE(out.file.find("\r\n\r\n Stiffness of disk  2 =       1e-005\r\n"), std::string::npos);
    EXPECT_NE(out.file.find("\r\n\r\n Inertia of disk  3 =           -1\r\n\r\n\r\n"),
              std::string::npos);
}

// The example chain 2 1000 4 3000 1 scaled by its largest inertia (4) and
// stiffness (3000): the values are literal, so that they carry to any type
// that holds the scaled chain. 1000 / 3000 is 1/3 rounded to the nearest
// double, 0x1.5555555555555p-2; k1 + k2 on the diagonal, 4/3, rounds to
// 0x1.5555555555555p+0 both from the exact sum and from the rounded 1/3.
TEST(Analysis, ScalesByTheLargestValuesAndAssemblesTheChain) {
    const disk_chain chain(real{2}, real{1000}, real{4}, real{3000}, real{1});
    EXPECT_EQ(chain.scaled_inertia(1).raw(), 0.5);
    EXPECT_EQ(chain.scaled_inertia(2).raw(), 1.0);
    EXPECT_EQ(chain.scaled_inertia(3).raw(), 0.25);
    EXPECT_EQ(chain.scaled_stiffness(1).raw(), 0x1.5555555555555p-2);
    EXPECT_EQ(chain.scaled_stiffness(2).raw(), 1.0);
    EXPECT_EQ(chain.max_inertia().raw(), 4.0);
    EXPECT_EQ(chain.max_stiffness().raw(), 3000.0);
    // The typed values stay as typed beside the scaled ones.
    EXPECT_EQ(chain.typed_inertia(1).raw(), 2.0);
    EXPECT_EQ(chain.typed_inertia(3).raw(), 1.0);
    EXPECT_EQ(chain.typed_stiffness(1).raw(), 1000.0);

    system_matrices m = assemble_matrices(chain);
    const double k[3][3] = {{0x1.5555555555555p-2, -0x1.5555555555555p-2, 0},
                            {-0x1.5555555555555p-2, 0x1.5555555555555p+0, -1},
                            {0, -1, 1}};
    const double j[3][3] = {{0.5, 0, 0}, {0, 1, 0}, {0, 0, 0.25}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(m.stiffness_matrix[r][c].raw(), k[r][c]) << "stiffness " << r << c;
            EXPECT_EQ(m.mass_matrix[r][c].raw(), j[r][c]) << "mass " << r << c;
        }
}

TEST(Analysis, MaximaTakeOnlyStrictlyGreaterPositiveValues) {
    const disk_chain chain = model_of("-3 -5 -2 1 -1");
    EXPECT_EQ(chain.max_inertia().raw(), 0.0);
    EXPECT_EQ(chain.max_stiffness().raw(), 1.0);
    EXPECT_EQ(chain.scaled_stiffness(1).raw(), -5.0);
    EXPECT_EQ(chain.scaled_inertia(1).raw(), -std::numeric_limits<double>::infinity());
}

// A chain made straight from its five values, as a sweep makes it, has its
// maxima: without them the scale back to Hz is lost and f2 prints as 1.#IO.
TEST(Analysis, ChainMadeFromItsValuesHasItsMaxima) {
    const chain_results results =
        analyse_chain(disk_chain(real{2}, real{-1000}, real{3}, real{2000}, real{4}));
    EXPECT_EQ(format_number(results.frequency[2].value), format_number(0));
    EXPECT_EQ(results.frequency[2].value, 0.0);
}

} // namespace
