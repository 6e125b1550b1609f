#include "draw/warnings.h"

#include "draw/elastic_roots.h"
#include "report/report_layout.h"
#include "words/notes.h"

namespace draw {

namespace {

// What is wrong with one value, without the sentence's end; empty when
// nothing is.
std::string value_fault(const std::string& named, const report_value& v) {
    if (v.kind != number_kind::finite)
        return words::not_finite_fault(named, v.text);
    if (sign_of(v) < 0)
        return words::negative_fault(named, v.text);
    if (sign_of(v) == 0)
        return words::zero_fault(named);
    return "";
}

// One sentence for the values' faults: the tool's note for one value, or
// the faults in a row with the note's end once, so that a chain of five
// wrong values still leaves the picture room.
// Without the results drawn, the sentence ends on the values alone.
std::string values_warning(const std::vector<std::string>& faults, bool negative,
                           bool results_drawn) {
    if (faults.empty())
        return "";
    std::string out;
    for (const std::string& f : faults)
        out += (out.empty() ? "" : "; ") + f;
    if (!results_drawn)
        return out + words::values_of_no_real_chain_end();
    return out + (negative ? words::computed_as_typed_end(faults.size() > 1)
                           : words::no_real_chain_end());
}

bool finite(const mode_frequency& f) {
    return f.omega.kind == number_kind::finite && f.hertz.kind == number_kind::finite;
}

bool prints_zero(const report_value& v) {
    return v.kind == number_kind::finite && sign_of(v) == 0;
}

std::string frequency_warning(const std::string& name, const report_value& v, bool physical) {
    if (v.kind == number_kind::finite)
        return "";
    return words::unprintable_result(name, value_word(v, physical), v.text);
}

} // namespace

// The tool solves a chain that is not physical by the roots of its elastic
// quadratic; where they are not real and not negative it prints each
// elastic frequency as 0 times its scale: 0, or not finite where the scale
// is not. Real roots print as 0 only where both are exactly 0, which the
// printed values decide (elastic_roots.h).
bool frequencies_not_computed(const report_contents& c) {
    if (!c.frequencies || is_physical(c))
        return false;
    bool zeros = true;
    for (int m = 1; m < 3; ++m) {
        const mode_frequency& f = (*c.frequencies)[m];
        if (!finite(f))
            return true;
        zeros = zeros && prints_zero(f.omega) && prints_zero(f.hertz);
    }
    return zeros && !elastic_roots_both_zero(c);
}

bool is_physical(const report_contents& c) {
    for (const report_value& v : c.inertia)
        if (v.kind != number_kind::finite || sign_of(v) <= 0)
            return false;
    for (const report_value& v : c.stiffness)
        if (v.kind != number_kind::finite || sign_of(v) <= 0)
            return false;
    return true;
}

std::string_view value_word(const report_value& v, bool physical) {
    switch (v.kind) {
    case number_kind::infinite:
    case number_kind::infinite_or_nan:
        // A chain that can exist has finite results: only their printing fails.
        return physical ? words::too_large_to_print : words::not_finite;
    case number_kind::not_a_number:
        return words::not_a_number;
    case number_kind::finite:
        break;
    }
    return {};
}

std::vector<std::string> warnings_of(const report_contents& c, bool results_drawn) {
    std::vector<std::string> out;
    auto add = [&out](std::string s) {
        if (!s.empty())
            out.push_back(std::move(s));
    };
    std::vector<std::string> faults;
    bool negative = false;
    for (int i = 0; i < 5; ++i) {
        const report_value& v = i % 2 == 0 ? c.inertia[i / 2] : c.stiffness[i / 2];
        const words::typed_value kind =
            i % 2 == 0 ? words::typed_value::inertia : words::typed_value::stiffness;
        std::string fault = value_fault(words::value_named(kind, i / 2 + 1), v);
        if (fault.empty())
            continue;
        faults.push_back(fault);
        negative = negative || (v.kind == number_kind::finite && sign_of(v) < 0);
    }
    add(values_warning(faults, negative, results_drawn));
    bool physical = is_physical(c);
    if (c.frequencies && physical) {
        for (int m = 0; m < 3; ++m)
            add(frequency_warning(report_layout::counted_label(report_layout::omega, m + 1),
                                  (*c.frequencies)[m].omega, physical));
        for (int m = 0; m < 3; ++m)
            add(frequency_warning(report_layout::counted_label(report_layout::hertz, m + 1),
                                  (*c.frequencies)[m].hertz, physical));
    } else if (frequencies_not_computed(c)) {
        add(std::string(words::frequencies_not_computed));
    }
    for (std::size_t m = 0; m < c.shapes.size(); ++m) {
        bool finite = true;
        for (const report_value& v : c.shapes[m])
            finite = finite && v.kind == number_kind::finite;
        if (finite)
            continue;
        const int mode = static_cast<int>(m) + 1;
        add(physical ? words::mode_too_large(mode) : words::mode_not_finite(mode));
    }
    if (c.cut) {
        add("The report is cut short: it ends inside a line or a block, so the rest of it is "
            "missing; every whole value is drawn");
    } else if (c.frequencies && c.shapes.size() < 3) {
        add(words::mode_unsolved(static_cast<int>(c.shapes.size()) + 1));
    }
    return out;
}

} // namespace draw
