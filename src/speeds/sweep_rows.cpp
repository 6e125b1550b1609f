/*
 * Turns a sweep into text: a CSV header, one row per step, a CSV of the intervals where a mode is
 * not clear of an excitation, and sentences on each frequency's limits. for_each_step hands each
 * step's swept value and checked chain to the row lambda. The header and the rows must list their
 * columns in the same order, two per order excitation, in the order of all. The swept value's
 * position, s.swept, indexes both name tables.
 */
#include "speeds/sweep_rows.h"

#include "design/rounded_17.h"
#include "design/sweep_intervals.h"
#include "report/number_format.h"

#include <array>

namespace speeds {

namespace {

// Indexed by s.swept and carrying the unit, for the CSV header; value_names below holds the bare
// names used in sentences.
constexpr std::array<std::string_view, chain_value_count> header_names = {
    "J1_kg_m2", "k1_N_m_per_rad", "J2_kg_m2", "k2_N_m_per_rad", "J3_kg_m2"};
constexpr std::array<std::string_view, chain_value_count> value_names = {"J1", "k1", "J2", "k2",
                                                                         "J3"};

// Writes x's 17-digit text into a stack buffer, then appends from it up to the end pointer that
// write_decimal_17 gives back.
void append(std::string& text, const decimal_17& x) {
    char digits[decimal_17_text_size];
    text.append(digits, write_decimal_17(digits, x));
}

std::string digits_17(const decimal_17& x) {
    std::string s;
    append(s, x);
    return s;
}

// The magnitude: a fixed excitation's margin counts by its size, so -12 and 12 judge alike.
decimal_17 size_of(decimal_17 x) {
    x.negative = false;
    return x;
}

// A number in the report's field, without its blanks.
std::string field(const decimal_17& x) {
    std::string s = format_number(shown_value(x));
    // format_number pads to a field width, so trimming both ends leaves the bare number; a field
    // of blanks alone becomes empty.
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string limit_words(const frequency_limit& l) {
    switch (l.kind) {
    case frequency_limit::zero:
        return "0 Hz";
    case frequency_limit::infinite:
        return "infinity";
    case frequency_limit::finite:
        break;
    }
    return field(l.hz) + " Hz";
}

std::string excitation_words(const excitation& e) {
    return (e.is_order ? "order " : "fixed ") + e.typed + (e.is_order ? "" : " Hz");
}

} // namespace

sweep sweep_of(const command& c) {
    return sweep{c.values, c.sweep->name, c.sweep->from, c.sweep->to, c.steps, c.geometric};
}

// Example: excitations order 2 and fixed 50 Hz give
// ...,critical_speed2_order_2_rpm,critical_speed3_order_2_rpm,worst_margin_percent,verdict. The
// fixed one adds no column of its own, only its share in the worst margin.
std::string sweep_header(const sweep& s, const std::vector<excitation>& all) {
    std::string h(header_names[static_cast<std::size_t>(s.swept)]);
    h += ",frequency2_Hz,frequency3_Hz,omega2_rad_s,omega3_rad_s";
    for (const excitation& e : all)
        if (e.is_order)
            h += ",critical_speed2_order_" + e.typed + "_rpm,critical_speed3_order_" + e.typed +
                 "_rpm";
    if (!all.empty())
        h += ",worst_margin_percent,verdict";
    return h + "\n";
}

void append_sweep_rows(const sweep& s, const std::vector<excitation>& all, std::uint64_t first,
                       std::uint64_t end, std::string& text) {
    for_each_step(s, first, end, [&](std::uint64_t, double v, checked_chain& chain) {
        append(text, decimal_of(v));
        for (int mode = 2; mode <= 3; ++mode) {
            text += ',';
            append(text, chain.frequency(mode));
        }
        for (int mode = 2; mode <= 3; ++mode) {
            text += ',';
            append(text, chain.omega(mode));
        }
        // Left unset until judged. Each excitation judges twice, so it is set whenever all is
        // non-empty, which is the only case that writes it.
        decimal_17 worst_margin;
        verdict worst = verdict::clear;
        bool first_margin = true;
        // Keeps the lowest margin seen and, through worse, the worst verdict.
        auto judge = [&](const decimal_17& margin, verdict v) {
            if (first_margin || is_less(margin, worst_margin))
                worst_margin = margin;
            first_margin = false;
            worst = worse(worst, v);
        };
        // Order columns come first, in header order; the fixed excitations below add only to
        // worst_margin and worst.
        for (const excitation& e : all) {
            if (!e.is_order)
                continue;
            for (int mode = 2; mode <= 3; ++mode) {
                const order_check c = checked_order(chain, mode, e.order);
                text += ',';
                append(text, c.critical_speed_rpm);
                judge(c.margin_percent, c.verdict);
            }
        }
        for (const excitation& e : all) {
            if (e.is_order)
                continue;
            for (int mode = 2; mode <= 3; ++mode) {
                const fixed_check c = checked_fixed(chain, mode, e.fixed);
                judge(size_of(c.margin_percent), c.verdict);
            }
        }
        if (!all.empty()) {
            text += ',';
            append(text, worst_margin);
            text += ',';
            text += verdict_word(worst);
        }
        text += '\n';
    });
}

// Mode by mode, then excitation by excitation; a pair with no unclear interval gives no row, and
// ends are written as 17 digits.
std::string intervals_csv(const sweep& s, const std::vector<excitation>& all) {
    std::string t = "mode,excitation,value,from,to\n";
    for (int mode = 2; mode <= 3; ++mode) {
        for (const excitation& e : all) {
            const unclear_interval i = unclear_interval_of(s, mode, e.unclear());
            if (!i.any)
                continue;
            t += std::to_string(mode) + (e.is_order ? ",order," : ",fixed,") + e.typed + "," +
                 digits_17(i.from) + "," + digits_17(i.to) + "\n";
        }
    }
    return t;
}

std::string limits_text(const sweep& s, const std::vector<excitation>& all) {
    const std::string name(value_names[static_cast<std::size_t>(s.swept)]);
    const sweep_limits l = limits_of(s.base, s.swept);
    std::string t;
    for (int m = 0; m < 2; ++m)
        t += "f" + std::to_string(m + 2) + " tends to " + limit_words(l.at_zero[m]) + " as " +
             name + " goes to 0 and to " + limit_words(l.at_infinity[m]) + " as " + name +
             " goes to infinity.\n";
    // A frequency rises with a stiffness and falls with an inertia: its
    // highest value is its limit at one end, its lowest at the other.
    const bool rises = is_stiffness(s.swept);
    for (int mode = 2; mode <= 3; ++mode) {
        for (const excitation& e : all) {
            const frequency_band& band = e.unclear();
            // A band whose low end is above its high end holds nothing and gets no sentence.
            if (band.low.exact > band.high.exact)
                continue;
            const std::string which = "f" + std::to_string(mode) + " ";
            const std::string words =
                excitation_words(e) + " (" +
                field(decimal_of(band.low.exact.convert_to<double>())) + " to " +
                field(decimal_of(band.high.exact.convert_to<double>())) + " Hz)";
            // The exact band ends decide; the doubles above serve only the text. A band that fails
            // both tests gets no sentence.
            if (compare_limit(s.base, s.swept, rises, mode, band.high.exact) <= 0)
                t += which + "stays below the top of the band of " + words + " whatever " + name +
                     " is.\n";
            else if (compare_limit(s.base, s.swept, !rises, mode, band.low.exact) >= 0)
                t += which + "stays above the bottom of the band of " + words + " whatever " +
                     name + " is.\n";
        }
    }
    return t;
}

} // namespace speeds
