#pragma once

// The records the analysis passes from stage to stage: the matrices and the
// modes of a chain (disk_chain.h). The stages that fill them are declared in
// their own headers: dialogue/model_input.h, which reads the chain, then
// scaled_chain.h and positive/positive_chain.h or general/natural_frequencies.h
// and general/mode_shapes.h, which analyse_chain.h calls to give the results
// (chain_results.h) that blocks/ turns into texts.

#include "analysis/disk_chain.h"
#include "analysis/real.h"

// Scaled stiffness and mass matrices, row-major, indexed from 0.
struct system_matrices {
    real stiffness_matrix[3][3] = {};
    real mass_matrix[3][3] = {};
};

// The elastic modes: scaled circular frequencies and physical frequencies in Hz.
struct modal_result {
    real omega2_scaled;
    real omega3_scaled;
    real f2_hz;
    real f3_hz;
    bool real_roots = false; // both elastic roots real and not negative
};

// One mode shape, disk 1 first, normalised to disk 1.
struct mode_shape {
    bool stopped = false; // a pivot vanished
    int pivot_row = 0;    // the row where it did
    real x[3] = {};
};
