#include "dialogue/model_input.h"

#include "analysis/real.h"
#include "analysis/scaled_chain.h"
#include "report/texts.h"
#include "streams/number_reader.h"

namespace {

// Reads one value. A failed read keeps the value and says why on the error
// stream, and so does a value read that is not the one typed; an ended input is told only once,
// for this value and all later ones.
void read_value(run_streams& r, real& value, typed_value kind, int number, bool& end_noted) {
    double typed = value.raw();
    number_change change = number_change::none;
    read_outcome outcome = read_number(r.input, typed, change);
    value = real{typed};
    if (change != number_change::none) {
        put_error(r, read_as_note(kind, number, typed, change));
    } else if (outcome == read_outcome::not_a_number) {
        put_error(r, not_a_number_note(kind, number));
    } else if (outcome == read_outcome::ended && !end_noted) {
        end_noted = true;
        put_error(r, input_ended_note(kind, number));
    } else if (outcome == read_outcome::read && typed < 0) {
        put_error(r, negative_note(kind, number, typed));
    }
}

} // namespace

void read_model(disk_shaft_model& model, run_streams& r) {
    put_text(r.report_file, text::boundary_conditions);
    bool end_noted = false;
    for (int i = 1; i <= disk_count - 1; ++i) {
        put_text(r.console, inertia_prompt(i));
        read_value(r, model.inertia[i], typed_value::inertia, i, end_noted);
        put_text(r.report_file, inertia_echo(i, model.inertia[i].raw()));
        put_text(r.console, stiffness_prompt(i));
        read_value(r, model.stiffness[i], typed_value::stiffness, i, end_noted);
        put_text(r.report_file, stiffness_echo(i, model.stiffness[i].raw()));
    }
    int last = disk_count;
    put_text(r.console, inertia_prompt(last));
    read_value(r, model.inertia[last], typed_value::inertia, last, end_noted);
    put_text(r.report_file, last_inertia_echo(last, model.inertia[last].raw()));
    find_maxima(model);
}
