#include "draw/mode_scale.h"

#include <algorithm>
#include <cmath>

namespace draw {

scale scale_of(const report_shape& shape, double top, double height) {
    scale s{top, height};
    double largest = 0;
    for (const report_value& v : shape)
        if (v.kind == number_kind::finite)
            largest = std::max(largest, std::fabs(approximate(v)));
    if (largest == 0)
        return s; // zeros only: they lie on the zero line at the bottom
    s.largest = largest;
    s.hi = 0;
    for (const report_value& v : shape)
        if (v.kind == number_kind::finite) {
            // Divided first, so that values near a double's limits stay finite.
            double scaled = approximate(v) / largest;
            s.hi = std::max(s.hi, scaled);
            s.lo = std::min(s.lo, scaled);
        }
    return s;
}

std::vector<tick> ticks_of(const report_shape& shape, const scale& s) {
    std::vector<tick> ticks{{s.y(0.0), 0, "0"}};
    const report_value* most = nullptr;
    const report_value* least = nullptr;
    for (const report_value& v : shape) {
        if (v.kind != number_kind::finite)
            continue;
        if (most == nullptr || approximate(v) > approximate(*most))
            most = &v;
        if (least == nullptr || approximate(v) < approximate(*least))
            least = &v;
    }
    for (const report_value* v : {most, least})
        if (v != nullptr && sign_of(*v) != 0 &&
            std::none_of(ticks.begin(), ticks.end(),
                         [&](const tick& t) { return t.text == v->text; }))
            ticks.push_back({s.y(*v), approximate(*v) / s.largest, v->text});
    std::sort(ticks.begin(), ticks.end(), [](const tick& a, const tick& b) {
        return a.y < b.y || (a.y == b.y && a.value > b.value);
    });
    return ticks;
}

} // namespace draw
