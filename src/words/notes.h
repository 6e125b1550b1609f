#pragma once

#include <string>
#include <string_view>

// The sentences that more than one program says: the tool's notes on
// standard error, which the drawer draws as its warnings, and the prompt
// and message both programs end with. Each is written here once, without
// the frame a program puts around it (the tool's "\n " and " \n", the
// drawer's "PROGRAM: "); values come as the text they are shown as.
namespace words {

// Which typed value a sentence is about: the inertia of disk `number` or
// the stiffness of shaft `number`.
enum class typed_value { inertia, stiffness };

// The value as a sentence starts with it: "Inertia of disk 2".
std::string value_named(typed_value kind, int number);

// What is wrong with one typed value, without the sentence's end:
// "<named> is negative (<shown>)", "<named> is zero",
// "<named> is not finite (<shown>)".
std::string negative_fault(std::string_view named, std::string_view shown);
std::string zero_fault(std::string_view named);
std::string not_finite_fault(std::string_view named, std::string_view shown);

// The end of a sentence of faults: with a negative value among them the
// results are computed with it (`several`: with them) as typed; either way
// they describe no real chain.
std::string computed_as_typed_end(bool several);
std::string no_real_chain_end();
// The drawer's end of the same sentence under a chain drawn without its
// results: ": these values describe no real chain".
std::string values_of_no_real_chain_end();

// A result (named as in the report: omega2, f3) that does not print as a
// number: "<name> is <what>: it prints as <printed>", where `what` is one
// of the three below.
std::string unprintable_result(std::string_view name, std::string_view what,
                               std::string_view printed);
inline constexpr std::string_view too_large_to_print = "too large to print";
inline constexpr std::string_view not_finite = "not finite";
inline constexpr std::string_view not_a_number = "not a number";

inline constexpr std::string_view frequencies_not_computed =
    "The frequencies of modes 2 and 3 cannot be computed from these values: an inertia or "
    "stiffness is zero, negative or not finite";

// A mode that has no shape the report can hold.
std::string mode_unsolved(int mode);
std::string mode_not_finite(int mode);
std::string mode_too_large(int mode);

// The copyright line each companion's --version ends with.
inline constexpr std::string_view copyright_line =
    "Copyright the quelmar developers. No licence is granted yet.";

// Said where a console of the program's own would close with it.
inline constexpr std::string_view key_prompt = "Press any key to exit.";

// A write to standard output failed; the reason follows.
inline constexpr std::string_view cannot_write_standard_output = "cannot write to standard output";

} // namespace words
