#include "draw/warnings.h"

#include "report/report_layout.h"

namespace draw {

namespace {

// The tool's note on a value below 0 ends so; zero and values that are not
// finite get the same ending.
constexpr std::string_view no_real_chain = "describe no real chain";

// What is wrong with one value, without the sentence's end; empty when
// nothing is.
std::string value_fault(const std::string& named, const report_value& v) {
    if (v.kind != number_kind::finite)
        return named + " is not finite (" + v.text + ")";
    if (sign_of(v) < 0)
        return named + " is negative (" + v.text + ")";
    if (sign_of(v) == 0)
        return named + " is zero";
    return "";
}

// One sentence for the values' faults: the tool's note for one value, or
// the faults in a row with the note's end once, so that a chain of five
// wrong values still leaves the picture room.
std::string values_warning(const std::vector<std::string>& faults, bool negative) {
    if (faults.empty())
        return "";
    std::string out;
    for (const std::string& f : faults)
        out += (out.empty() ? "" : "; ") + f;
    if (!negative)
        return out + ": the results below " + std::string(no_real_chain);
    return out + ": the results below are computed with " + (faults.size() == 1 ? "it" : "them") +
           " as typed and " + std::string(no_real_chain);
}

std::string frequency_warning(const std::string& name, const report_value& v, bool physical) {
    if (v.kind == number_kind::finite)
        return "";
    return name + " is " + std::string(value_word(v, physical)) + ": it prints as " + v.text;
}

} // namespace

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
        return physical ? "too large to print" : "not finite";
    case number_kind::not_a_number:
        return "not a number";
    case number_kind::finite:
        break;
    }
    return {};
}

std::vector<std::string> warnings_of(const report_contents& c) {
    std::vector<std::string> out;
    auto add = [&out](std::string s) {
        if (!s.empty())
            out.push_back(std::move(s));
    };
    std::vector<std::string> faults;
    bool negative = false;
    for (int i = 0; i < 5; ++i) {
        const report_value& v = i % 2 == 0 ? c.inertia[i / 2] : c.stiffness[i / 2];
        std::string fault = value_fault((i % 2 == 0 ? "Inertia of disk " : "Stiffness of shaft ") +
                                            std::to_string(i / 2 + 1),
                                        v);
        if (fault.empty())
            continue;
        faults.push_back(fault);
        negative = negative || (v.kind == number_kind::finite && sign_of(v) < 0);
    }
    add(values_warning(faults, negative));
    bool physical = is_physical(c);
    if (c.frequencies && physical) {
        for (int m = 0; m < 3; ++m)
            add(frequency_warning(report_layout::counted_label(report_layout::omega, m + 1),
                                  (*c.frequencies)[m].omega, physical));
        for (int m = 0; m < 3; ++m)
            add(frequency_warning(report_layout::counted_label(report_layout::hertz, m + 1),
                                  (*c.frequencies)[m].hertz, physical));
    } else if (c.frequencies) {
        bool finite = true;
        for (const mode_frequency& f : *c.frequencies)
            finite = finite && f.omega.kind == number_kind::finite &&
                     f.hertz.kind == number_kind::finite;
        if (!finite)
            add("The frequencies of modes 2 and 3 cannot be computed from these values: an "
                "inertia or stiffness is zero, negative or not finite");
    }
    for (std::size_t m = 0; m < c.shapes.size(); ++m) {
        bool finite = true;
        for (const report_value& v : c.shapes[m])
            finite = finite && v.kind == number_kind::finite;
        if (finite)
            continue;
        std::string n = std::to_string(m + 1);
        add(physical ? "Mode " + n +
                           " could not be normalised to disk 1: disk 1 barely moves, and some "
                           "components are too large to print"
                     : "Mode " + n +
                           " could not be normalised to disk 1: some of its components are not "
                           "finite");
    }
    if (c.cut) {
        add("The report is cut short: it ends inside a line or a block, so the rest of it is "
            "missing; every whole value is drawn");
    } else if (c.frequencies && c.shapes.size() < 3) {
        add("Mode " + std::to_string(c.shapes.size() + 1) +
            " cannot be solved: a pivot is zero or not a number; the report ends before it");
    }
    return out;
}

} // namespace draw
