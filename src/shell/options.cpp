/*
 * Reads a command line word by word into a command_line and builds the usage-error texts. Words
 * after "--", "-" alone and words not starting with "-" become operands. Long options are looked
 * up in the program's table, and their values are checked against its choices. Help, version and
 * any usage error return at once, dropping whatever was read before them. Every word of the
 * command line that a message quotes goes through shown.
 */
#include "shell/options.h"

#include "shell/shown_word.h"

namespace shell {

namespace {

// A word of the command line as a message quotes it.
std::string quoted(std::string_view word) {
    return "'" + shown(word) + "'";
}

} // namespace

std::string invalid_argument(std::string_view value, std::string_view option_name) {
    // The name gets its "--" before quoting, so the message shows the option as typed: "invalid
    // argument 'x' for '--mode'".
    return "invalid argument " + quoted(value) + " for " + quoted("--" + std::string(option_name));
}

std::string missing_operand(std::string_view what) {
    return "missing " + std::string(what) + " operand";
}

std::string extra_operand(std::string_view operand) {
    return "extra operand " + quoted(operand);
}

namespace {

command_line asked(request r) {
    command_line c;
    c.asked = r;
    return c;
}

command_line usage_error(std::string message) {
    // Built on asked, so its options and operands stay empty.
    command_line c = asked(request::usage_error);
    c.message = std::move(message);
    return c;
}

// The first character of `text`: its first byte, with the UTF-8
// continuation bytes after it, so that a letter is shown whole.
std::string_view first_character(std::string_view text) {
    // Needs a non-empty text; read_command_line passes the word after its "-", which is never
    // empty since "-" alone is an operand. At most three continuation bytes follow the first,
    // matching UTF-8's four-byte limit.
    std::size_t end = 1;
    while (end < text.size() && end < 4 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
        ++end;
    return text.substr(0, end);
}

bool among(std::span<const std::string_view> choices, std::string_view value) {
    // An option without choices accepts any value, including the empty value of an option that
    // takes none.
    if (choices.empty())
        return true;
    for (std::string_view choice : choices)
        if (choice == value)
            return true;
    return false;
}

// "a, b or c".
std::string listed(std::span<const std::string_view> choices) {
    std::string s;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // For {a, b, c}: i=1 adds ", " and i=2 adds " or ", giving "a, b or c". A single choice
        // gets no separator.
        if (i > 0)
            s += i + 1 == choices.size() ? " or " : ", ";
        s += choices[i];
    }
    return s;
}

const option* find(std::span<const option> options, std::string_view name) {
    for (const option& o : options)
        if (o.name == name)
            return &o;
    return nullptr;
}

// A word that reads as a negative number: -, then a digit or a point.
bool negative_number(std::string_view a) {
    return a.size() >= 2 && a[0] == '-' && ((a[1] >= '0' && a[1] <= '9') || a[1] == '.');
}

} // namespace

command_line read_command_line(const std::vector<std::string>& arguments,
                               std::span<const option> options, bool slash_question_is_help,
                               bool numbers_are_operands) {
    command_line c;
    bool reading_options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Windows programs take -? as they take /?.
        if (reading_options && slash_question_is_help && (a == "/?" || a == "-?"))
            return asked(request::help);
        if (!reading_options || a == "-" || !a.starts_with("-") ||
            (numbers_are_operands && negative_number(a))) {
            c.operands.push_back(a);
            continue;
        }
        // "--" itself is not kept, and every later word, "--help" too, becomes an operand.
        if (a == "--") {
            reading_options = false;
        } else if (a == "--help") {
            return asked(request::help);
        } else if (a == "--version") {
            return asked(request::version);
        } else if (a.starts_with("--")) {
            // For "--mode=fast", equals is 6 and the name is substr(2, 4), "mode". Without "=" the
            // name is everything after "--".
            const std::size_t equals = a.find('=');
            const bool joined = equals != std::string::npos;
            const option* o =
                find(options, std::string_view(a).substr(2, joined ? equals - 2 : a.npos));
            // An unknown name and a value joined to an option that takes none both count as
            // unrecognized, and the whole word is quoted.
            if (o == nullptr || (joined && !o->takes_value))
                return usage_error("unrecognized option " + quoted(a));
            given_option given{o->name, {}};
            if (joined)
                given.value = a.substr(equals + 1);
            else if (o->takes_value && i + 1 == arguments.size())
                return usage_error("option " + quoted("--" + std::string(o->name)) +
                                   " requires an argument");
            else if (o->takes_value)
                given.value = arguments[++i];
            if (!among(o->choices, given.value))
                return usage_error(invalid_argument(given.value, o->name) + " (" +
                                   listed(o->choices) + ")");
            c.options.push_back(std::move(given));
        } else {
            // Any single-dash word with more after it, such as "-xyz", is told by its first
            // character only: "invalid option -- 'x'".
            return usage_error("invalid option -- " + quoted(first_character(a.substr(1))));
        }
    }
    // An option given more than once is kept each time, in order.
    return c;
}

} // namespace shell
