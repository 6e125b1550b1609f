/*
 * Turns the platform's read and write refusals, and a report that is not UTF-8, into the reasons
 * printed after "cannot read it:" or "cannot write the picture:".
 */
#include "draw/file_words.h"

#include "platform/report_file.h"
#include "report/refusal_words.h"
#include "report/texts.h"

namespace draw {

std::string read_failure_reason(const platform::read_file& read) {
    // A folder named as the report is told what was looked for.
    if (read.outcome == platform::refusal::folder)
        return "it is a folder, not a report";
    return refusal_reason(read.outcome, platform::error_text(read.error));
}

std::string encoding_reason(report_encoding encoding) {
    switch (encoding) {
    case report_encoding::utf16:
        return std::string(utf16_input_reason);
    case report_encoding::utf32:
        return std::string(utf32_input_reason);
    case report_encoding::cr_only:
        return "its lines end in a carriage return alone; save it with LF or CR LF line ends";
    // UTF-8 is no failure, so it falls through to an empty reason; main asks for a reason only
    // when the encoding is not UTF-8.
    case report_encoding::utf8:
        break;
    }
    return {};
}

std::string write_failure_reason(const platform::written_file& written) {
    return refusal_reason(written.outcome, platform::error_text(written.error));
}

} // namespace draw
