#include "analysis/blocks/displacement_block.h"

#include "report/texts.h"

#include <algorithm>

namespace {

// The block alone.
void put_displacement_block(int mode, const real x[3], int disk_count, run_streams& r) {
    std::string block = displacement_heading(mode);
    for (int i = 0; i < disk_count; ++i)
        block += displacement_component(x[i].raw());
    block += text::block_end;
    put_text(r.report_file, block);
}

} // namespace

void write_displacement_block(int mode, const real x[3], int disk_count, run_streams& r) {
    put_displacement_block(mode, x, disk_count, r);
    if (!std::all_of(x, x + disk_count, is_finite))
        put_error(r, mode_not_finite_note(mode));
}

void write_positive_chain_shapes(const positive_chain_modes& modes, int disk_count,
                                 run_streams& r) {
    for (int mode = 1; mode <= 3; ++mode) {
        const printed_number* shape = modes.shape[mode - 1];
        real x[3];
        for (int i = 0; i < 3; ++i)
            x[i] = real{shape[i].value};
        put_displacement_block(mode, x, disk_count, r);
        if (std::any_of(shape, shape + disk_count,
                        [](const printed_number& p) { return p.above_range; }))
            put_error(r, mode_too_large_note(mode));
    }
}
