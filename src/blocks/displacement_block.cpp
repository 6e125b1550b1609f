#include "dialogue/displacement_block.h"

#include "analysis/model.h"
#include "report/texts.h"

void write_displacement_blocks(const chain_results& results, run_streams& r) {
    for (int mode = 1; mode <= results.shapes_solved; ++mode) {
        const printed_shape& shape = results.shape[mode - 1];
        std::string block = displacement_heading(mode);
        for (int i = 0; i < disk_count; ++i)
            block += displacement_component(shape.x[i]);
        block += text::block_end;
        put_text(r.report_file, block);
        if (shape.not_finite)
            put_error(r, mode_not_finite_note(mode));
        if (shape.above_range)
            put_error(r, mode_too_large_note(mode));
    }
    if (results.zero_pivot_row) {
        put_text(r.console, zero_pivot_message(*results.zero_pivot_row));
        put_error(r, mode_unsolved_note(results.shapes_solved + 1));
    }
}
