#include "analysis/positive/positive_solution.h"

#include "analysis/positive/bounded_printing.h"
#include "analysis/positive/exact_chain.h"
#include "analysis/positive/exact_printing.h"
#include "analysis/positive/fused_multiply_add.h"

#include <utility>

using boost::multiprecision::cpp_int;

namespace {

// Integers up to 2^53 are doubles exactly.
constexpr std::uint64_t largest_exact_integer = std::uint64_t{1} << 53;

// An integer as a double: exact up to 2^53, within half a unit in the last
// place beyond, which is 2^-53 of it, within rounding_bound of the double.
bounded bounded_integer(std::uint64_t n) {
    return {to_xdouble(static_cast<double>(n)), n <= largest_exact_integer ? 0 : rounding_bound};
}

// q as a double with its bound: 0 where the quotient is exact, as for 60 / 12
// or 60 / 0.5, else that of the rounded division. Both ends lie within
// 2^-64 and 2^64, so no quotient or residual leaves the normal range.
bounded bounded_factor(rational_factor q) {
    const bounded n = bounded_integer(q.numerator);
    const bounded d = bounded_integer(q.denominator);
    const bounded quotient = n / d;
    const double qd = to_double(quotient.v);
    const double nd = to_double(n.v);
    const double dd = to_double(d.v);
    if (n.r == 0 && d.r == 0 && fused_multiply_add(qd, dd, -nd) == 0)
        return exactly(quotient.v);
    return quotient;
}

// t / q, for q > 0.
exact_fraction divided(const exact_fraction& t, rational_factor q) {
    return {t.n * cpp_int(q.denominator), t.d * cpp_int(q.numerator)};
}

} // namespace

positive_solution::positive_solution(const disk_chain& chain, bool use_bounds)
    : chain_(chain), use_bounds_(use_bounds), bounded_(computed_modes(chain)) {}

positive_solution::positive_solution(positive_solution&&) noexcept = default;
positive_solution& positive_solution::operator=(positive_solution&&) noexcept = default;
positive_solution::~positive_solution() = default;

const exact_chain& positive_solution::exact() {
    if (!exact_)
        exact_ = std::make_unique<exact_chain>(exact_chain_of(chain_));
    return *exact_;
}

namespace {

// Within the bound where it decides and use_bounds allows, else exactly,
// the computed value serving the exact decision as an estimate.
template <class Compare>
printed_number decided(const bounded& x, bool use_bounds, Compare compare) {
    printed_number p;
    if (use_bounds && printed_within_bound(x, p))
        return p;
    return printed_exactly(compare, x.v);
}

} // namespace

printed_number positive_solution::omega(int mode) {
    return decided(bounded_.omega[mode - 2], use_bounds_,
                   [&](const exact_fraction& t) { return compare_omega(exact(), mode, t); });
}

printed_number positive_solution::frequency(int mode) {
    return decided(bounded_.f_hz[mode - 2], use_bounds_,
                   [&](const exact_fraction& t) { return compare_frequency(exact(), mode, t); });
}

printed_number positive_solution::shape(int mode, int disk) {
    if (mode == 1)
        return {1.0, false, false};
    return decided(bounded_.shape[mode - 1][disk - 1], use_bounds_,
                   [&](const exact_fraction& t) { return compare_shape(exact(), mode, disk, t); });
}

// q > 0, so q f lies above t exactly where f lies above t / q.
printed_number positive_solution::frequency_multiple(int mode, rational_factor q) {
    const bounded product = bounded_factor(q) * bounded_.f_hz[mode - 2];
    return decided(product, use_bounds_, [&](const exact_fraction& t) {
        return compare_frequency(exact(), mode, divided(t, q));
    });
}
