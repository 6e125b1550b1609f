#pragma once

#include <array>

// The five values of a chain as read, in the order quelmar asks for them:
// J1 k1 J2 k2 J3 (kg m^2 and N m/rad). A design check takes chains whose
// values are all positive and finite.
enum class chain_value { j1, k1, j2, k2, j3 };

inline constexpr int chain_value_count = 5;

struct chain_values {
    std::array<double, chain_value_count> value{};

    double& operator[](chain_value name) { return value[static_cast<int>(name)]; }
    double operator[](chain_value name) const { return value[static_cast<int>(name)]; }
};

// Every value positive and finite: the chains a design check is for.
bool is_design_chain(const chain_values& chain);

// Inertias are swept down the frequencies, stiffnesses up (Rayleigh: a
// stiffer shaft raises every eigenvalue, a heavier disk lowers them).
inline bool is_stiffness(chain_value name) {
    return name == chain_value::k1 || name == chain_value::k2;
}
