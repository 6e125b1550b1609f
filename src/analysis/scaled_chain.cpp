#include "analysis/scaled_chain.h"

#include <algorithm>

void find_maxima(disk_shaft_model& model) {
    // Only strictly greater values replace a maximum, so it stays 0 when no
    // value of its kind is positive, and a NaN never becomes one.
    for (int j = 1; j <= disk_count; ++j)
        if (model.inertia[j] > model.max_inertia)
            model.max_inertia = model.inertia[j];
    for (int j = 1; j <= disk_count - 1; ++j)
        if (model.stiffness[j] > model.max_stiffness)
            model.max_stiffness = model.stiffness[j];
}

void scale_model(disk_shaft_model& model) {
    std::copy(model.inertia, model.inertia + 4, model.typed_inertia);
    std::copy(model.stiffness, model.stiffness + 3, model.typed_stiffness);
    for (int j = 1; j <= disk_count; ++j)
        model.inertia[j] = model.inertia[j] / model.max_inertia;
    for (int j = 1; j <= disk_count - 1; ++j)
        model.stiffness[j] = model.stiffness[j] / model.max_stiffness;
}

system_matrices assemble_matrices(const disk_shaft_model& model) {
    const real k1 = model.stiffness[1];
    const real k2 = model.stiffness[2];
    const real zero{0};
    system_matrices m = {
        .stiffness_matrix = {{k1, -k1, zero}, {-k1, k1 + k2, -k2}, {zero, -k2, k2}},
        .mass_matrix = {},
    };
    for (int i = 0; i < 3; ++i)
        m.mass_matrix[i][i] = model.inertia[i + 1];
    return m;
}
