#include "blocks/displacement_block.h"

#include "analysis/model.h"
#include "report/texts.h"

output_texts displacement_blocks(const chain_results& results) {
    output_texts texts;
    for (int mode = 1; mode <= results.shapes_solved; ++mode) {
        const printed_shape& shape = results.shape[mode - 1];
        std::string block = displacement_heading(mode);
        for (int i = 0; i < disk_count; ++i)
            block += displacement_component(shape.x[i]);
        block += text::block_end;
        texts.push_back({destination::report_file, block});
        if (shape.not_finite)
            texts.push_back({destination::errors, mode_not_finite_note(mode)});
        if (shape.above_range)
            texts.push_back({destination::errors, mode_too_large_note(mode)});
    }
    if (results.zero_pivot_row) {
        texts.push_back({destination::console, zero_pivot_message(*results.zero_pivot_row)});
        texts.push_back({destination::errors, mode_unsolved_note(results.shapes_solved + 1)});
    }
    return texts;
}
