#pragma once

#include "draw/report_contents.h"

#include <string>
#include <string_view>
#include <vector>

// What is wrong with a chain or its results, in the words of the tool's own
// notes on standard error (words/notes.h), which the report does not keep.
namespace draw {

// Every inertia and stiffness finite and above 0: a chain that can exist.
bool is_physical(const report_contents& c);

// The word for a printed value that is not finite: "too large to print"
// where a chain that can exist gives it, "not finite" where the chain's own
// values make it so, "not a number". Empty for a finite value.
std::string_view value_word(const report_value& v, bool physical);

// Whether the tool said that it could not compute the elastic frequencies,
// as far as the report tells: see warnings.cpp.
bool frequencies_not_computed(const report_contents& c);

// One sentence for each value that is zero, negative or not finite, each
// frequency or mode that could not be printed, each mode the report ends
// before, and a report cut short; in that order. Without the results drawn
// (the chain alone), the values' sentence speaks of the values.
std::vector<std::string> warnings_of(const report_contents& c, bool results_drawn = true);

} // namespace draw
