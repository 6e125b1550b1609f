#include "analysis/disk_chain.h"

namespace {

// Only strictly greater values replace the maximum, so it stays 0 when no
// value is positive, and a NaN never becomes one.
template <int n> real largest(const real (&values)[n]) {
    real m{0};
    for (real v : values)
        if (v > m)
            m = v;
    return m;
}

} // namespace

disk_chain::disk_chain(real j1, real k1, real j2, real k2, real j3)
    : typed_inertia_{j1, j2, j3}, typed_stiffness_{k1, k2}, max_inertia_(largest(typed_inertia_)),
      max_stiffness_(largest(typed_stiffness_)), scaled_inertia_{j1 / max_inertia_,
                                                                 j2 / max_inertia_,
                                                                 j3 / max_inertia_},
      scaled_stiffness_{k1 / max_stiffness_, k2 / max_stiffness_} {}
