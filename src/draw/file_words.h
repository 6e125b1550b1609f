#pragma once

#include "draw/report_encoding.h"
#include "platform/whole_file.h"

#include <string>

// Why the report cannot be read or the picture written, in the tool's words
// where the tool has them. Part of the program, not of the drawer's
// library: it sees the platform and the tool's texts.
namespace draw {

std::string read_failure_reason(const platform::read_file& read);
std::string encoding_reason(report_encoding encoding);
std::string write_failure_reason(const platform::written_file& written);

} // namespace draw
