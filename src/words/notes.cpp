/*
 * Builds the shared sentences by joining fixed wording with values already turned into text. Each
 * public function returns one whole sentence or sentence end, without any program's frame around
 * it.
 */
#include "words/notes.h"

namespace words {

namespace {

// Appends the pieces in the order given, so an empty list yields an empty string.
std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string s;
    for (std::string_view piece : pieces)
        s += piece;
    return s;
}

// The mode number is printed in decimal and `rest` follows it directly, so `rest` must begin with
// its own space: mode 2 gives "Mode 2 cannot be solved…".
std::string mode_sentence(int mode, std::string_view rest) {
    return joined({"Mode ", std::to_string(mode), rest});
}

constexpr std::string_view no_real_chain = "describe no real chain";

} // namespace

// Any kind other than inertia reads as a shaft's stiffness: (stiffness, 1) gives "Stiffness of
// shaft 1".
std::string value_named(typed_value kind, int number) {
    return joined({kind == typed_value::inertia ? "Inertia of disk " : "Stiffness of shaft ",
                   std::to_string(number)});
}

std::string negative_fault(std::string_view named, std::string_view shown) {
    return joined({named, " is negative (", shown, ")"});
}
std::string zero_fault(std::string_view named) {
    return joined({named, " is zero"});
}
std::string not_finite_fault(std::string_view named, std::string_view shown) {
    // Uses the header's `not_finite`, so this wording matches the `what` passed to
    // unprintable_result.
    return joined({named, " is ", not_finite, " (", shown, ")"});
}

// For example, true gives ": the results below are computed with them as typed and describe no
// real chain".
std::string computed_as_typed_end(bool several) {
    return joined({": the results below are computed with ", several ? "them" : "it",
                   " as typed and ", no_real_chain});
}
std::string no_real_chain_end() {
    return joined({": the results below ", no_real_chain});
}

std::string values_of_no_real_chain_end() {
    return joined({": these values ", no_real_chain});
}

std::string unprintable_result(std::string_view name, std::string_view what,
                               std::string_view printed) {
    return joined({name, " is ", what, ": it prints as ", printed});
}

std::string mode_unsolved(int mode) {
    return mode_sentence(
        mode, " cannot be solved: a pivot is zero or not a number; the report ends before it");
}
std::string mode_not_finite(int mode) {
    return mode_sentence(mode, " could not be normalised to disk 1: some of its components are "
                               "not finite");
}
std::string mode_too_large(int mode) {
    return mode_sentence(mode, " could not be normalised to disk 1: disk 1 barely moves, and "
                               "some components are too large to print");
}

} // namespace words
