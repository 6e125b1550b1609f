#pragma once

// The records the analysis passes from stage to stage: the chain, its
// matrices and its modes. The stages that fill them are declared in their
// own headers: dialogue/model_input.h, which reads the chain, then
// scaled_chain.h and positive/positive_chain.h or general/natural_frequencies.h
// and general/mode_shapes.h, which analyse_chain.h calls to give the results
// (chain_results.h) that blocks/ turns into texts.

#include "analysis/real.h"

// The chain's disks; its shafts are one fewer.
inline constexpr int disk_count = 3;

// The disk chain. Indexed as the dialogue numbers them: disks 1 to 3, shafts
// 1 and 2 (shaft i joins disks i and i + 1); slot 0 is unused.
struct disk_shaft_model {
    // As read until scale_model, divided by the largest values after it: the
    // matrices and the general path read the scaled chain.
    real inertia[4] = {};
    real stiffness[3] = {};
    // The physical largest values, which carry the scale back to Hz.
    real max_inertia;
    real max_stiffness;
    // The values as read, kept by scale_model for the positive path and its
    // exact decisions, which work on the chain as typed.
    real typed_inertia[4] = {};
    real typed_stiffness[3] = {};
};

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
