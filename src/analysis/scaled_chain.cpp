#include "analysis/scaled_chain.h"

system_matrices assemble_matrices(const disk_chain& chain) {
    const real k1 = chain.scaled_stiffness(1);
    const real k2 = chain.scaled_stiffness(2);
    const real zero{0};
    system_matrices m = {
        .stiffness_matrix = {{k1, -k1, zero}, {-k1, k1 + k2, -k2}, {zero, -k2, k2}},
        .mass_matrix = {},
    };
    for (int i = 0; i < 3; ++i)
        m.mass_matrix[i][i] = chain.scaled_inertia(i + 1);
    return m;
}
