#pragma once

#include "streams/input_stream.h"

#include <string>

// How reading the report file name ended.
enum class name_read {
    read,           // `name` holds it
    none,           // the input ended first, or the quotes held nothing or blanks alone
    too_long,       // longer than file_name_limit
    unclosed_quote, // a line end or the input's end inside double quotes
};

// Skips blank space and reads the name up to the next blank space, which stays
// in the input. With `quoted` (where a name cannot hold a double quote), each
// double quote opens or closes a stretch whose blanks and tabs belong to the
// name, and the quotes themselves do not: "C:\Jane Doe\r.txt" is
// C:\Jane Doe\r.txt.
name_read read_file_name(input_stream& in, std::string& name, bool quoted);
