#include "dialogue/frequency_block.h"

#include "report/texts.h"

void write_frequency_block(const chain_results& results, run_streams& r) {
    const printed_number* values = results.frequency;
    std::string block(text::frequency_heading);
    block += omega1_line(0);
    block += omega2_line(values[0].value);
    block += omega3_line(values[1].value);
    block += f1_line(0);
    block += f2_line(values[2].value);
    block += f3_line(values[3].value);
    put_text(r.console, block);
    put_text(r.report_file, block);
    if (results.frequencies_not_computed)
        put_error(r, text::frequencies_not_computed_note);
    const char* const names[4] = {"omega2", "omega3", "f2", "f3"};
    for (int i = 0; i < 4; ++i) {
        if (values[i].above_range)
            put_error(r, too_large_to_print_note(names[i]));
        else if (values[i].below_normal)
            put_error(r, too_small_to_print_note(names[i], values[i].value));
    }
}
