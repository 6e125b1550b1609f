/*
 * Turns a command's typed engine orders and fixed frequencies into excitations, orders first, and
 * names and ranks the verdicts checks give.
 */
#include "speeds/excitations.h"

namespace speeds {

std::vector<excitation> excitations_of(const command& c) {
    std::vector<excitation> all;
    // Orders need the running range, so they are built only when a minimum speed was given; fixed
    // frequencies need only the margin.
    if (c.min_rpm) {
        const separation_rule rule{c.min_rpm->exact, c.max_rpm->exact, c.margin.exact};
        for (const typed_number& n : c.orders) {
            excitation e;
            e.typed = n.text;
            e.order = order_excitation_of(n.exact, rule);
            all.push_back(std::move(e));
        }
    }
    for (const typed_number& hz : c.fixed_hz) {
        excitation e;
        e.is_order = false;
        e.typed = hz.text;
        e.fixed = fixed_excitation_of(hz.exact, c.margin.exact);
        all.push_back(std::move(e));
    }
    return all;
}

std::string_view verdict_word(verdict v) {
    switch (v) {
    case verdict::clear:
        return "clear";
    case verdict::near:
        return "near";
    case verdict::inside:
        return "inside";
    }
    // Only a value outside the three named verdicts gets here, and it gets an empty word.
    return {};
}

verdict worse(verdict a, verdict b) {
    auto rank = [](verdict v) { return v == verdict::inside ? 2 : v == verdict::near ? 1 : 0; };
    // On equal rank the first argument is returned.
    return rank(a) >= rank(b) ? a : b;
}

} // namespace speeds
