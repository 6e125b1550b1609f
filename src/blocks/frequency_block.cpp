#include "blocks/frequency_block.h"

#include "report/report_layout.h"
#include "report/texts.h"

output_texts frequency_block(const chain_results& results) {
    const printed_number* values = results.frequency;
    std::string block(text::frequency_heading);
    block += omega1_line(0);
    block += omega2_line(values[0].value);
    block += omega3_line(values[1].value);
    block += f1_line(0);
    block += f2_line(values[2].value);
    block += f3_line(values[3].value);
    output_texts texts{{destination::console, block}, {destination::report_file, block}};
    if (results.frequencies_not_computed)
        texts.push_back({destination::errors, std::string(text::frequencies_not_computed_note)});
    // Named as the report's lines name them.
    const std::string names[4] = {report_layout::counted_label(report_layout::omega, 2),
                                  report_layout::counted_label(report_layout::omega, 3),
                                  report_layout::counted_label(report_layout::hertz, 2),
                                  report_layout::counted_label(report_layout::hertz, 3)};
    for (int i = 0; i < 4; ++i) {
        if (values[i].above_range)
            texts.push_back({destination::errors, too_large_to_print_note(names[i])});
        else if (values[i].below_normal)
            texts.push_back(
                {destination::errors, too_small_to_print_note(names[i], values[i].value)});
    }
    return texts;
}
