/*
 * Turns the argument list into a command. The shell first splits it into options and operands
 * using the option table, where the true entries take a value. Each option is then read into its
 * field, the operands into the five chain values, and finally combinations of options are checked.
 * The first problem found stops reading and returns a usage_error command that carries the
 * message. A repeated option overwrites its earlier value, except --orders and --hz, whose lists
 * accumulate.
 */
#include "speeds/command_line.h"

#include "shell/options.h"
#include "shell/shown_word.h"
#include "speeds/typed_numbers.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace speeds {

namespace {

// --log is the one bare switch; every other option takes a value.
constexpr shell::option options[] = {
    {"report", true}, {"rpm", true},       {"orders", true}, {"hz", true},
    {"margin", true}, {"sweep", true},     {"steps", true},  {"log"},
    {"csv", true},    {"intervals", true}, {"svg", true},
};

// Kept in the order of chain_value and of the operands: value_named turns a position here into the
// enum value.
constexpr std::array<std::string_view, chain_value_count> value_names = {"J1", "k1", "J2", "k2",
                                                                         "J3"};
constexpr std::uint64_t most_steps = 1'000'000'000;

// Every field except action and message keeps its default.
command usage_error(std::string message) {
    command c;
    c.action = command_action::usage_error;
    c.message = std::move(message);
    return c;
}

// "invalid argument 'X' for '--NAME': <what is accepted>".
std::string wrong_value(const shell::given_option& o, std::string_view accepted) {
    return shell::invalid_argument(o.value, o.name) + ": " + std::string(accepted);
}

// Accepts only a whole string of decimal digits from 2 to most_steps: "101" passes, "1e3" fails
// (end short of the text), "1" fails (n < 2).
std::optional<std::uint64_t> step_count(std::string_view text) {
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < 2 ||
        n > most_steps)
        return std::nullopt;
    return n;
}

// Exact, case-sensitive match: "j1" is not a name.
std::optional<chain_value> value_named(std::string_view name) {
    for (int i = 0; i < chain_value_count; ++i)
        if (value_names[static_cast<std::size_t>(i)] == name)
            return static_cast<chain_value>(i);
    return std::nullopt;
}

// MIN:MAX into the command; the problem in words, or empty.
std::string read_rpm(std::string_view text, command& c) {
    // Only the first colon splits the text; everything after it must read as MAX.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return "MIN:MAX, with a colon between two speeds above 0";
    std::optional<typed_number> min = positive_number(text.substr(0, colon));
    std::optional<typed_number> max = positive_number(text.substr(colon + 1));
    if (!min || !max)
        return "MIN:MAX, two speeds above 0";
    // Compared as exact values, so two texts of one value count as equal and are refused.
    if (min->exact >= max->exact)
        return "MIN:MAX, with MIN below MAX";
    // Both are set only once both pass, so min_rpm being set implies max_rpm is set; check_table
    // relies on this.
    c.min_rpm = std::move(*min);
    c.max_rpm = std::move(*max);
    return {};
}

std::string read_sweep(std::string_view text, command& c) {
    constexpr std::string_view accepted =
        "NAME=FROM:TO, NAME one of J1 k1 J2 k2 J3, FROM and TO two different values above 0";
    const std::size_t equals = text.find('=');
    const std::size_t colon = text.find(':');
    // A colon before the equals sign, as in "k1:1=2", is refused.
    if (equals == std::string_view::npos || colon == std::string_view::npos || colon < equals)
        return std::string(accepted);
    const std::optional<chain_value> name = value_named(text.substr(0, equals));
    const std::optional<typed_number> from =
        positive_number(text.substr(equals + 1, colon - equals - 1));
    const std::optional<typed_number> to = positive_number(text.substr(colon + 1));
    if (!name || !from || !to || from->exact == to->exact)
        return std::string(accepted);
    c.sweep = swept_range{*name, *nearest_double(from->text), *nearest_double(to->text), from->text,
                          to->text};
    // Two exactly different values can round to the same double, which would leave the sweep no
    // span, so that is refused too.
    if (c.sweep->from == c.sweep->to)
        return std::string(accepted);
    return {};
}

// One option into the command: what is wrong with its value, or empty.
std::string read_option(const shell::given_option& o, command& c) {
    if (o.name == "report") {
        c.report = o.value;
    } else if (o.name == "rpm") {
        std::string wrong = read_rpm(o.value, c);
        if (!wrong.empty())
            return wrong_value(o, wrong);
    } else if (o.name == "orders" || o.name == "hz") {
        const bool orders = o.name == "orders";
        // Orders also accept FROM:TO:STEP and engine-type words; frequencies only a comma list.
        number_list list = orders ? order_list(o.value) : positive_list(o.value);
        if (!list.wrong.empty())
            return wrong_value(o, (orders ? "a comma list of orders above 0, FROM:TO:STEP, "
                                            "four-stroke or two-stroke; not "
                                          : "a comma list of frequencies above 0; not ") +
                                      list.wrong);
        // Appended, not replaced, so --orders=1,2 --orders=3 gives three orders.
        std::vector<typed_number>& into = orders ? c.orders : c.fixed_hz;
        into.insert(into.end(), list.numbers.begin(), list.numbers.end());
    } else if (o.name == "margin") {
        std::optional<exact_rational> m = whole_decimal(o.value);
        if (!m || *m < 0 || *m >= 100)
            return wrong_value(o, "a percentage of at least 0 and below 100");
        // The typed text is kept for the table's margin sentence; the exact value is kept beside
        // it.
        c.margin = {o.value, *m};
    } else if (o.name == "sweep") {
        std::string wrong = read_sweep(o.value, c);
        if (!wrong.empty())
            return wrong_value(o, wrong);
    } else if (o.name == "steps") {
        std::optional<std::uint64_t> n = step_count(o.value);
        if (!n)
            return wrong_value(o, "a whole number of at least 2 and at most 1000000000");
        c.steps = *n;
    } else if (o.name == "log") {
        c.geometric = true;
    } else if (o.name == "csv") {
        c.csv = o.value;
    } else if (o.name == "svg") {
        c.svg = o.value;
    } else {
        // Only --intervals is left in the option table by this point.
        c.intervals = o.value;
    }
    return {};
}

std::string read_chain(const std::vector<std::string>& operands, command& c) {
    // With --report the chain comes from the report, so any operand is extra.
    if (!c.report.empty())
        return operands.empty() ? std::string() : shell::extra_operand(operands[0]);
    // Names the first value missing: three operands report k2.
    if (operands.size() < chain_value_count)
        return shell::missing_operand(std::string(value_names[operands.size()])) +
               ": give J1 k1 J2 k2 J3, or --report=FILE";
    if (operands.size() > chain_value_count)
        return shell::extra_operand(operands[chain_value_count]) +
               ": a chain is five values, J1 k1 J2 k2 J3";
    for (std::size_t i = 0; i < operands.size(); ++i) {
        if (!positive_number(operands[i]))
            return "invalid " + std::string(value_names[i]) + " '" + shell::shown(operands[i]) +
                   "': a number above 0 and finite (" + (i % 2 == 0 ? "kg m^2" : "N m/rad") + ")";
        // positive_number has already accepted the text, so nearest_double is expected to yield a
        // value.
        c.values.value[i] = *nearest_double(operands[i]);
        c.value_texts[i] = operands[i];
    }
    return {};
}

// What the options ask together that none asks alone.
std::string check_together(const command& c) {
    // --orders and --rpm are required together: each is useless without the other.
    if (!c.orders.empty() && !c.min_rpm)
        return "--orders needs --rpm=MIN:MAX, the running range its critical speeds are "
               "judged against";
    if (c.min_rpm && c.orders.empty())
        return "--rpm needs --orders=LIST, the engine orders whose critical speeds it judges";
    if (!c.intervals.empty() && !c.sweep)
        return "--intervals needs --sweep=NAME=FROM:TO";
    if (c.sweep && c.geometric && (c.sweep->from <= 0 || c.sweep->to <= 0))
        return "--log needs FROM and TO above 0";
    // At most one output may go to standard output.
    if (c.csv == "-" && c.intervals == "-")
        return "--csv and --intervals cannot both be standard output";
    if (c.svg == "-" && (c.csv == "-" || c.intervals == "-"))
        return std::string("--svg and ") + (c.csv == "-" ? "--csv" : "--intervals") +
               " cannot both be standard output";
    if (!c.svg.empty() && !c.sweep && !c.min_rpm)
        return "--svg needs --rpm=MIN:MAX, the running range the chart is drawn over, or "
               "--sweep=NAME=FROM:TO";
    return {};
}

} // namespace

command read_command_line(const std::vector<std::string>& arguments, bool slash_question_is_help) {
    const shell::command_line line =
        shell::read_command_line(arguments, options, slash_question_is_help, true);
    command c;
    // Help, version and shell errors return at once, before any option's value is read.
    switch (line.asked) {
    case shell::request::help:
        c.action = command_action::help;
        return c;
    case shell::request::version:
        c.action = command_action::version;
        return c;
    case shell::request::usage_error:
        return usage_error(line.message);
    case shell::request::run:
        break;
    }
    // Options are read first, because read_chain needs to know whether --report was given.
    for (const shell::given_option& o : line.options)
        if (std::string wrong = read_option(o, c); !wrong.empty())
            return usage_error(wrong);
    if (std::string wrong = read_chain(line.operands, c); !wrong.empty())
        return usage_error(wrong);
    if (std::string wrong = check_together(c); !wrong.empty())
        return usage_error(wrong);
    return c;
}

} // namespace speeds
