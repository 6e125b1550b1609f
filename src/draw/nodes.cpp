#include "draw/nodes.h"

namespace draw {

namespace {

// Beyond a millionth the point is told as lying against the disk.
constexpr int most_decimals = 6;

} // namespace

std::string fraction_text(const report_value& a, const report_value& b) {
    std::int64_t span = 100;
    for (int decimals = 2; decimals <= most_decimals; ++decimals, span *= 10) {
        std::int64_t q = zero_crossing(a, b, span);
        if (q == 0 || q == span)
            continue;
        std::string digits = std::to_string(q);
        digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
        while (digits.size() > 2 && digits.back() == '0')
            digits.pop_back();
        return "0." + digits;
    }
    // Rounded onto a disk even at a millionth: said so, never as 0 or 1.
    return zero_crossing(a, b, span / 10) == 0 ? "<0.000001" : ">0.999999";
}

std::vector<node> nodes_of(const report_shape& shape) {
    std::vector<node> out;
    bool any = false;
    for (const report_value& v : shape)
        any = any || (v.kind == number_kind::finite && sign_of(v) != 0);
    if (!any)
        return out;
    for (int d = 0; d < 3; ++d) {
        const report_value& v = shape[d];
        if (v.kind == number_kind::finite && sign_of(v) == 0)
            out.push_back({steps_per_shaft * d, true, d + 1, "at disk " + std::to_string(d + 1)});
        if (d == 2)
            break;
        const report_value& w = shape[d + 1];
        if (v.kind == number_kind::finite && w.kind == number_kind::finite &&
            sign_of(v) * sign_of(w) < 0)
            out.push_back({steps_per_shaft * d + zero_crossing(v, w, steps_per_shaft), false, d + 1,
                           fraction_text(v, w) + " along shaft " + std::to_string(d + 1)});
    }
    return out;
}

} // namespace draw
