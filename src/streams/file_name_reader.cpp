/*
 * Reads the report file name from the shared input one byte at a time, peeking before taking, so
 * the blank that ends the name stays for the next read.
 */
#include "streams/file_name_reader.h"

#include "streams/input_limits.h"

namespace {

bool ends_line(int c) {
    return c == '\n' || c == '\r' || c == end_of_input;
}

} // namespace

name_read read_file_name(input_stream& in, std::string& name, bool quoted) {
    skip_blank_space(in);
    name.clear();
    int c = peek_byte(in);
    if (c == end_of_input)
        return name_read::none;
    bool in_quotes = false;
    // Inside quotes only a line end or the input's end stops the loop, leaving in_quotes set;
    // outside quotes, any blank space does.
    for (; in_quotes ? !ends_line(c) : c != end_of_input && !is_blank_space(c); c = peek_byte(in)) {
        take_byte(in);
        if (quoted && c == '"') {
            in_quotes = !in_quotes;
            continue;
        }
        if (name.size() == file_name_limit)
            return name_read::too_long;
        name += static_cast<char>(c);
    }
    if (in_quotes)
        return name_read::unclosed_quote;
    // Quotes around blanks alone, as around nothing, give no name.
    return name.find_first_not_of(" \t") == std::string::npos ? name_read::none : name_read::read;
}
