#include "analysis/blocks/frequency_block.h"

#include "analysis/two_pi.h"
#include "report/texts.h"

namespace {

// The block from the four printed values, in rad/sec and Hz.
void write_frequency_lines(double omega2, double omega3, double f2, double f3, run_streams& r) {
    std::string block(text::frequency_heading);
    block += omega1_line(0);
    block += omega2_line(omega2);
    block += omega3_line(omega3);
    block += f1_line(0);
    block += f2_line(f2);
    block += f3_line(f3);
    put_text(r.console, block);
    put_text(r.report_file, block);
}

} // namespace

void write_frequency_block(const modal_result& result, run_streams& r) {
    write_frequency_lines((two_pi * result.f2_hz).raw(), (two_pi * result.f3_hz).raw(),
                          result.f2_hz.raw(), result.f3_hz.raw(), r);
}

void write_positive_chain_frequencies(const positive_chain_modes& modes, run_streams& r) {
    const printed_number values[4] = {modes.omega[0], modes.omega[1], modes.f_hz[0], modes.f_hz[1]};
    const char* const names[4] = {"omega2", "omega3", "f2", "f3"};
    write_frequency_lines(values[0].value, values[1].value, values[2].value, values[3].value, r);
    for (int i = 0; i < 4; ++i) {
        if (values[i].above_range)
            put_error(r, too_large_to_print_note(names[i]));
        else if (values[i].below_normal)
            put_error(r, too_small_to_print_note(names[i], values[i].value));
    }
}
