#pragma once

#include "analysis/positive/exact_chain.h"
#include "design/chain_values.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// quelmar-speeds' command line, read by the program shell (shell/options.h):
// the chain, the rule it is checked by and what is written.
namespace speeds {

enum class command_action {
    check,
    help,
    version,
    usage_error, // `message` says what is wrong
};

// A number as typed, with its exact value: a CSV row gives the text back.
struct typed_number {
    std::string text;
    exact_rational exact;
};

struct swept_range {
    chain_value name = chain_value::k1;
    double from = 0;
    double to = 0;
    std::string from_text, to_text; // as typed
};

struct command {
    command_action action = command_action::check;
    chain_values values;                                    // as typed, or from the report
    std::array<std::string, chain_value_count> value_texts; // as typed, or as printed
    std::string report; // --report: the chain from a quelmar report
    std::optional<typed_number> min_rpm, max_rpm;
    std::vector<typed_number> orders;
    std::vector<typed_number> fixed_hz;
    typed_number margin{"10", 10};
    std::optional<swept_range> sweep;
    std::uint64_t steps = 101;
    bool geometric = false;
    std::string csv;       // empty: none; - standard output
    std::string intervals; // empty: none; - standard output
    std::string svg;       // the chart; empty: none; - standard output
    std::string message;   // every word of the command line in it in caret form
};

// `arguments` without the program's name; `slash_question_is_help` as
// platform::slash_question_is_help() has it.
command read_command_line(const std::vector<std::string>& arguments,
                          bool slash_question_is_help = false);

std::string help_text(bool manual_is_html_page = false);
std::string version_text();

} // namespace speeds
