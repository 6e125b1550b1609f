#include "dialogue/model_input.h"

#include "report/texts.h"
#include "streams/number_reader.h"

#include <optional>
#include <utility>

namespace {

// Reads one value into `value`, and what the read says of it: a failed read
// keeps the value, a value read that is not the one typed or is negative is
// taken, and an ended input is told only once, for this value and all later
// ones.
std::optional<std::string> read_value(input_stream& input, real& value, typed_value kind,
                                      int number, bool& end_noted) {
    double typed = value.raw();
    number_change change = number_change::none;
    read_outcome outcome = read_number(input, typed, change);
    value = real{typed};
    if (change != number_change::none)
        return read_as_note(kind, number, typed, change);
    if (outcome == read_outcome::not_a_number)
        return not_a_number_note(kind, number);
    if (outcome == read_outcome::ended && !end_noted) {
        end_noted = true;
        return input_ended_note(kind, number);
    }
    if (outcome == read_outcome::read && typed < 0)
        return negative_note(kind, number, typed);
    return std::nullopt;
}

} // namespace

model_as_read read_model(input_stream& input, output_sink& console, output_sink& errors) {
    std::vector<std::string> notes;
    bool end_noted = false;
    auto ask = [&](std::string_view prompt, real& value, typed_value kind, int number) {
        put_text(console, prompt);
        if (std::optional<std::string> note = read_value(input, value, kind, number, end_noted)) {
            put_note(console, errors, *note);
            notes.push_back(std::move(*note));
        }
    };
    // A value whose read fails stays 0.
    real inertia[disk_count + 1] = {};
    real stiffness[disk_count] = {};
    for (int i = 1; i <= disk_count - 1; ++i) {
        ask(inertia_prompt(i), inertia[i], typed_value::inertia, i);
        ask(stiffness_prompt(i), stiffness[i], typed_value::stiffness, i);
    }
    ask(inertia_prompt(disk_count), inertia[disk_count], typed_value::inertia, disk_count);
    return {disk_chain(inertia[1], stiffness[1], inertia[2], stiffness[2], inertia[3]),
            std::move(notes)};
}
