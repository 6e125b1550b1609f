#include "analysis/run_analysis.h"

#include "analysis/blocks/displacement_block.h"
#include "analysis/blocks/frequency_block.h"
#include "analysis/general/mode_shapes.h"
#include "analysis/general/natural_frequencies.h"
#include "analysis/model_input.h"
#include "analysis/positive/positive_chain.h"
#include "analysis/scaled_chain.h"
#include "report/texts.h"

namespace {

// A chain of positive finite values takes the positive path, whose every
// printed digit is the exact value's; any other chain the general matrix
// path. Each writes its frequencies, then its mode shapes.
void solve_chain(const disk_shaft_model& model, const system_matrices& matrices, run_streams& r) {
    if (is_positive_chain(model)) {
        positive_chain_modes modes = solve_positive_chain(model);
        write_positive_chain_frequencies(modes, r);
        write_positive_chain_shapes(modes, model.disk_count, r);
        return;
    }
    modal_result result = compute_natural_frequencies(model, matrices);
    write_frequency_block(result, r);
    if (!result.real_roots)
        put_error(r, text::frequencies_not_computed_note);
    solve_mode_shapes(model, matrices, result, r);
}

} // namespace

void run_analysis(disk_shaft_model& model, run_streams& r) {
    read_model(model, r);
    scale_model(model);
    system_matrices matrices = assemble_matrices(model);
    solve_chain(model, matrices, r);
}
