#include "draw/elastic_roots.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace draw {

namespace {

using boost::multiprecision::cpp_int;

// A product of printed values: mantissa times ten to the exponent.
struct exact_term {
    cpp_int mantissa;
    int exponent;
};

exact_term product(std::initializer_list<const report_value*> factors) {
    exact_term t{1, 0};
    for (const report_value* v : factors) {
        t.mantissa *= v->mantissa;
        t.exponent += v->exponent;
    }
    return t;
}

// Exact, whatever the exponents: each term brought to the smallest one.
bool sums_to_zero(const std::vector<exact_term>& terms) {
    int least = terms.front().exponent;
    for (const exact_term& t : terms)
        least = std::min(least, t.exponent);
    cpp_int sum = 0;
    for (const exact_term& t : terms)
        sum += t.mantissa *
               boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(t.exponent - least));
    return sum == 0;
}

} // namespace

bool elastic_roots_both_zero(const report_contents& c) {
    // The tool divides the inertias by the largest of them, the stiffnesses
    // likewise: with no value above 0 to divide by, it has no roots at all.
    bool inertia_above_zero = false;
    bool stiffness_above_zero = false;
    for (const report_value& v : c.inertia) {
        if (v.kind != number_kind::finite || v.mantissa == 0)
            return false;
        inertia_above_zero = inertia_above_zero || v.mantissa > 0;
    }
    for (const report_value& v : c.stiffness) {
        if (v.kind != number_kind::finite)
            return false;
        stiffness_above_zero = stiffness_above_zero || v.mantissa > 0;
    }
    if (!inertia_above_zero || !stiffness_above_zero)
        return false;
    const report_value *j1 = &c.inertia[0], *j2 = &c.inertia[1], *j3 = &c.inertia[2];
    const report_value *k1 = &c.stiffness[0], *k2 = &c.stiffness[1];
    const bool no_product = k1->mantissa == 0 || k2->mantissa == 0 ||
                            sums_to_zero({product({j1}), product({j2}), product({j3})});
    return no_product && sums_to_zero({product({k1, j3, j1}), product({k1, j3, j2}),
                                       product({k2, j1, j2}), product({k2, j1, j3})});
}

} // namespace draw
