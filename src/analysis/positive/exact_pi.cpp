#include "analysis/positive/exact_pi.h"

#include <vector>

using boost::multiprecision::cpp_int;

namespace {

// atan(1 / x) 2^scale from its alternating series, each term truncated
// toward zero: off by less than 2 units per term used, and by less than one
// more for the tail after them.
struct scaled_arctangent {
    cpp_int value;
    cpp_int error_units;
};

scaled_arctangent arctangent_of_inverse(unsigned x, unsigned scale) {
    const cpp_int x_squared = cpp_int(x) * x;
    cpp_int power = (cpp_int(1) << scale) / x; // 2^scale / x^(2n + 1)
    scaled_arctangent a{0, 1};
    for (unsigned n = 0; power != 0; ++n) {
        cpp_int term = power / (2 * n + 1);
        a.value += n % 2 == 0 ? term : cpp_int(-term);
        a.error_units += 2;
        power /= x_squared;
    }
    return a;
}

} // namespace

namespace {

pi_bounds computed_pi_within(unsigned bits) {
    // Machin: pi = 16 atan(1/5) - 4 atan(1/239), with guard bits that the
    // truncation errors stay far below.
    const unsigned guard = 32;
    const unsigned scale = bits + guard;
    scaled_arctangent a = arctangent_of_inverse(5, scale);
    scaled_arctangent b = arctangent_of_inverse(239, scale);
    cpp_int pi = 16 * a.value - 4 * b.value;
    cpp_int error = 16 * a.error_units + 4 * b.error_units;
    pi_bounds p;
    p.bits = bits;
    p.lo = (pi - error) >> guard;
    p.hi = ((pi + error) >> guard) + 1;
    return p;
}

} // namespace

// Kept once computed: each comparison of a frequency asks again.
pi_bounds pi_within(unsigned bits) {
    static thread_local std::vector<pi_bounds> known;
    for (const pi_bounds& p : known)
        if (p.bits == bits)
            return p;
    known.push_back(computed_pi_within(bits));
    return known.back();
}
