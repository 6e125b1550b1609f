#pragma once

// Chains with what the run prints for them, shared by the in-process analysis
// test and the whole-run test that also checks cross builds of the tool.

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace chain_cases {

struct chain_case {
    const char* typed; // inertia 1, stiffness 1, inertia 2, stiffness 2, inertia 3
    std::vector<std::string> frequencies;
    std::vector<std::string> vectors;
    std::optional<int> stop_row = std::nullopt;
};

inline const std::string nan_vector = "1.#QO, 1.#QO, -1.#IO";
inline const std::vector<std::string> zeros = {"0", "0", "0", "0"};
inline const std::vector<std::string> not_a_number = {"-1.#IO", "-1.#IO", "-1.#IO", "-1.#IO"};

inline const chain_case cases[] = {
    {"1 1 1 1 1", {"1", "1.732", "0.1592", "0.2757"}, {"1, 1, 1", "1, 0, -1", "1, -2, 1"}},
    {"2 1000 4 3000 1",
     {"26.24", "61.74", "4.177", "9.825"},
     {"1, 1, 1", "1, -0.3775, -0.49", "1, -6.622, 24.49"}},
    {"0.5 20000 0.25 50000 0.1",
     {"306", "852.3", "48.7", "135.6"},
     {"1, 1, 1", "1, -1.34, -1.649", "1, -17.16, 37.9"}},
    // No real non-negative roots: every mode is solved with frequency 0.
    {"1 -5 1 1 1", zeros, {"1, 1, 1", "1, 1, 1", "1, 1, 1"}},
    {"0 1 1 1 1", zeros, {"1, 1, 1", "1, 1, 1", "1, 1, 1"}},
    // A zero root passes; the uncoupled last disk leaves a zero last pivot.
    {"1 1 1 0 1", {"0", "1.414", "0", "0.2251"}, {nan_vector, nan_vector, "1, -1, 0"}},
    {"1 0 1 1 1", {"0", "1.414", "0", "0.2251"}, {nan_vector, nan_vector, nan_vector}},
    // A weak shaft is a real coupling, not rounding noise: it survives the
    // elimination.
    {"1 1 1 1e-11 1",
     {"3.873e-006", "1.414", "6.164e-007", "0.2251"},
     {"1, 1, 1", "1, 1, -2", "1, -1, 5e-012"}},
    {"1 1 1 1e-10 1",
     {"1.225e-005", "1.414", "1.949e-006", "0.2251"},
     {"1, 1, 1", "1, 1, -2", "1, -1, 5e-011"}},
    // Disk 1 barely moves in mode 3: elimination would cancel to rounding
    // level there, the chain's own equations do not.
    {"1 1e-11 1 1 1",
     {"3.873e-006", "1.414", "6.164e-007", "0.2251"},
     {"1, 1, 1", "1, -0.5, -0.5", "1, -2e+011, 2e+011"}},
    {"2155.168881833831 1.979582283345612 8563.723695055764 454.4447845162705 "
     "2.679880700780888",
     {"0.03391", "13.02", "0.005396", "2.073"},
     {"1, 1, 1", "1, -0.2516, -0.2516", "1, -1.847e+005, 5.901e+008"}},
    // Stiffnesses 1e15 apart still turn as one body in mode 1.
    {"1 1 1 1e-15 1",
     {"3.873e-008", "1.414", "6.164e-009", "0.2251"},
     {"1, 1, 1", "1, 1, -2", "1, -1, 5e-016"}},
    // A heavy middle disk between like ends: the elastic roots nearly or
    // wholly coincide.
    {"0.01 100 10000 100 0.01",
     {"100", "100", "15.92", "15.92"},
     {"1, 1, 1", "1, 0, -1", "1, -2e-006, 1"}},
    {"1 1 1e8 1 1", {"1", "1", "0.1592", "0.1592"}, {"1, 1, 1", "1, 0, -1", "1, -2e-008, 1"}},
    {"1 1 1e9 1 1", {"1", "1", "0.1592", "0.1592"}, {"1, 1, 1", "1, 0, -1", "1, -2e-009, 1"}},
    // The quotient of the largest stiffness and inertia leaves the range of
    // a double although the frequency scale does not.
    {"2e200 1e-200 4e200 3e-200 1e200",
     {"8.299e-201", "1.952e-200", "1.321e-201", "3.107e-201"},
     {"1, 1, 1", "1, -0.3775, -0.49", "1, -6.622, 24.49"}},
    {"2e-9 1e300 4e-9 3e300 1e-9",
     {"2.624e+154", "6.174e+154", "4.177e+153", "9.825e+153"},
     {"1, 1, 1", "1, -0.3775, -0.49", "1, -6.622, 24.49"}},
    // An ordinary chain whose mode 3 leaves disk 1 nearly still: the last
    // pivot is small but exact.
    {"66.19 7.591 691.2 354.6 1.834",
     {"0.3545", "13.92", "0.05641", "2.216"},
     {"1, 1, 1", "1, -0.09551, -0.09557", "1, -1689, 6.367e+005"}},
    {"1 1 1 2e-10 1",
     {"1.732e-005", "1.414", "2.757e-006", "0.2251"},
     {"1, 1, 1", "1, 1, -2", "1, -1, 1e-010"}},
    // Components far below disk 1's print their true small values.
    {"2 1000 4e17 3000 1",
     {"22.36", "54.77", "3.559", "8.717"},
     {"1, 1, 1", "1, -5e-018, -6e-018", "1, -5, 2e+018"}},
    // Values whose products or rates leave the range of a double.
    {"1 1 1e155 1 1", {"1", "1", "0.1592", "0.1592"}, {"1, 1, 1", "1, 0, -1", "1, -2e-155, 1"}},
    {"1e-200 1 1e200 1 1",
     {"1", "1e+100", "0.1592", "1.592e+099"},
     {"1, 1, 1", "1, 1, -1e+200", "1, 0, 0"}},
    {"1 1e-160 1e-160 1e-160 1",
     {"1e-080", "1.414", "1.592e-081", "0.2251"},
     {"1, 1, 1", "1, 0, -1", "1, -2e+160, 1"}},
    {"0.5 1e-11 3.15408 3.220609e5 1e-300",
     {"4.814e-006", "5.675e+152", "7.661e-007", "9.032e+151"},
     {"1, 1, 1", "1, -0.1585, -0.1585", "1, -1.#IO, 1.#IO"}},
    // Printed frequencies below the normal range, and beyond the largest double.
    {"1e308 5e-324 1e308 5e-324 1e308",
     {"2.223e-316", "3.85e-316", "3.538e-317", "6.127e-317"},
     {"1, 1, 1", "1, 0, -1", "1, -2, 1"}},
    {"1.7e308 1.7e308 5e-324 1.7e308 5e-324",
     {"1.#IO", "1.#IO", "1.#IO", "1.#IO"},
     {"1, 1, 1", "1, -1.#IO, -1.#IO", "1, -1.#IO, 1.#IO"}},
    // Matched end rates: only the low parts of the exact products k1 J3 and
    // k2 J1 tell the elastic roots apart, so these digits show that the
    // products are exact on the build.
    {"0.96762730972752475 0.6427589518325052 118.25366733179145 0.9653345658941026 "
     "1.4532416644218265",
     {"0.815", "0.8233", "0.1297", "0.131"},
     {"1, 1, 1", "1, -1.761e-017, -0.6658", "1, -0.02047, 1"}},
    // A light end disk on a very weak shaft, tuned to the other disks' rate:
    // only u + v - delta in double-double gets mode 2's disk 3 right.
    {"0.26318629157382617 0.22531505372501168 15.628719757681365 1.3641691957901869e-27 "
     "1.5670711288542438e-27",
     {"0.933", "0.933", "0.1485", "0.1485"},
     {"1, 1, 1", "1, -0.01684, -1.344e+013", "1, -0.01684, 1.27e+013"}},
    // Exact values on a tie of the format round half away from zero: 1/64,
    // 25/16, -9/32, -7/32, omega2 = 27/16 and -401/400.
    {"0.25 3 0.25 3 10",
     {"2.191", "5.612", "0.3487", "0.8933"},
     {"1, 1, 1", "1, 0.6, -0.04", "1, -1.625, 0.01563"}},
    {"100 5 100 1 16",
     {"0.2449", "0.3354", "0.03898", "0.05338"},
     {"1, 1, 1", "1, -0.2, -5", "1, -1.25, 1.563"}},
    {"1.25 2 5 1 4",
     {"0.6325", "1.432", "0.1007", "0.2279"},
     {"1, 1, 1", "1, 0.75, -1.25", "1, -0.2813, 0.03906"}},
    {"0.75 4 2 5 0.5",
     {"2.55", "3.651", "0.4058", "0.5812"},
     {"1, 1, 1", "1, -0.2188, -0.625", "1, -1.5, 4.5"}},
    {"1 2.84765625 1 2.84765625 1",
     {"1.688", "2.923", "0.2686", "0.4652"},
     {"1, 1, 1", "1, 0, -1", "1, -2, 1"}},
    {"0.25 5 100 2000 100",
     {"4.472", "6.329", "0.7118", "1.007"},
     {"1, 1, 1", "1, 0, -0.0025", "1, -1.003, 1"}},
    // omega2 is 4.17650000000000008...: no double carries those digits.
    {"1 17.44315225 1 17.44315225 1",
     {"4.177", "7.234", "0.6647", "1.151"},
     {"1, 1, 1", "1, 0, -1", "1, -2, 1"}},
    // An exact 0 beside values far below the normal range.
    {"1 1e-310 1 1e-310 1",
     {"1e-155", "1.732e-155", "1.592e-156", "2.757e-156"},
     {"1, 1, 1", "1, 0, -1", "1, -2, 1"}},
    // f2 lies just below the smallest normal double.
    {"1e+308 1.9545581675353954e-306 1e+308 1.9545581675353954e-306 1e+308",
     {"1.398e-307", "2.422e-307", "2.225e-308", "3.854e-308"},
     {"1, 1, 1", "1, 0, -1", "1, -2, 1"}},
    // Every inertia 0: the scale is infinite and 0 times it is not a number.
    {"0 1 0 1 0", not_a_number, {"1, 0, -1", "1, 0, -1", "1, 0, -1"}},
    {"1 0 1 0 1", zeros, {}, 0},
    {"1 -1 1 -1 1", zeros, {}, 1},
    {"0 0 0 0 0", not_a_number, {}, 0},
    {"x 1 1 1 1", not_a_number, {}, 0},
    // An infinite largest inertia scales to a NaN and the others to 0.
    {"1e400 1 1 1 1", zeros, {"1, 1, 1", "1, 1, 1", "1, 1, 1"}},
};

// What a run printed, picked apart.
struct printed_fields {
    std::vector<std::string> frequencies; // omega2, omega3, f2, f3 as printed
    std::vector<std::string> vectors;     // each "a, b, c"
    std::optional<int> stop_row;          // from "diagonal term  N N equals zero"
};

inline std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

inline std::string field_after(const std::string& text, const std::string& label) {
    std::size_t at = text.find(label);
    if (at == std::string::npos)
        return "<missing>";
    return trimmed(text.substr(at + label.size(), 12));
}

inline printed_fields read_printed_fields(const std::string& console, const std::string& file) {
    printed_fields out;
    for (const char* label : {"omega2 = ", "omega3 = ", "f2 = ", "f3 = "})
        out.frequencies.push_back(field_after(console, label));
    // Each component stands on its own line: CR LF, a blank, a 12-character field.
    for (std::size_t at = 0; (at = file.find("Displacement Vector", at)) != std::string::npos;) {
        std::string v;
        for (int i = 0; i < 3; ++i) {
            at = file.find("\r\n ", at + 1);
            v += (i ? ", " : "") + trimmed(file.substr(at + 3, 12));
        }
        out.vectors.push_back(v);
    }
    for (int row = 0; row < 3; ++row) {
        std::string r = std::to_string(row);
        if (console.find("\r\n diagonal term  " + r + " " + r + " equals zero ") !=
            std::string::npos)
            out.stop_row = row;
    }
    return out;
}

// Chains whose numbers lie where a wide floating type cannot tell the
// truth: the rates coincide exactly far apart, or a component lies
// 1e-304 (relative) beyond the largest double. Only the exact references
// judge them.
inline const chain_case exact_only_cases[] = {
    // Equal rates k1 / J1 = k2 / J2 far apart: the shifted sum of the rates
    // comes out 0 with every term that tells it from 0 dropped. Typed both
    // ways, and two chains of like rates at wide spreads.
    {"1e150 1 1 1e-300 1e-300",
     {"1", "1", "0.1592", "0.1592"},
     {"1, 1, 1", "1, -1e+150, -1.618e+300", "1, -1e+150, 6.18e+299"}},
    {"1e-300 1e-300 1 1 1e150",
     {"1", "1", "0.1592", "0.1592"},
     {"1, 1, 1", "1, 6.18e-151, -6.18e-301", "1, -1.618e-150, 1.618e-300"}},
    {"1.5034709811715034e-266 2.4632868555513912e-262 0.0078125 128.0 1.2731474852090538e+89",
     {"128", "128", "20.37", "20.37"},
     {"1, 1, 1", "1, 3.136e-173, -1.924e-264", "1, -6.136e-092, 3.765e-183"}},
    {"6.243497100631985e+144 4096.0 256.0 3.0581182251113476e-297 1.9113238906945923e-298",
     {"4", "4", "0.6366", "0.6366"},
     {"1, 1, 1", "1, -2.439e+142, -1.339e+300", "1, -2.439e+142, 5.948e+284"}},
    // A negative component just beyond the largest double: 1.#IO and its
    // note, from one decision.
    {"1.7976931348623157e308 1.7976931348623157e308 1 26059.563464 1e-20",
     {"1.614e+012", "1.341e+154", "2.569e+011", "2.134e+153"},
     {"1, 1, 1", "1, -2.606e+024, -1.#IO", "1, -1.#IO, 2.606e+024"}},
};

// Both tables, for the tests that judge by the printed strings alone.
inline std::vector<chain_case> every_case() {
    std::vector<chain_case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(exact_only_cases), std::end(exact_only_cases));
    return all;
}

} // namespace chain_cases
