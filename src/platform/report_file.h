#pragma once

#include "platform/refusal.h"
#include "platform/system_stream.h"

#include <string>
#include <string_view>

// Creating, locking, cutting and closing the report file.
namespace platform {

struct created_file {
    refusal outcome = refusal::system_error;
    stream file = no_stream; // open only when created
    error_code error = 0;
};

// Opens the file at `name` (the bytes as typed; UTF-8 on Windows) for writing, creating it
// when missing. A regular file is locked against other processes until it is
// closed and then emptied; one that is also a standard stream of the tool is
// refused first and left as it is. Other files (devices, FIFOs) are written as
// they are. On Linux, a name that another user may have planted in a sticky,
// world-writable folder (a link anywhere on its way, an existing file or
// FIFO) is refused before anything is opened or made.
created_file create_report_file(std::string_view name);

// The name as create_report_file reads it, as UTF-8 text to show: the bytes
// as typed on Linux; on Windows a name that is not UTF-8 is read in the ANSI
// code page, and shown so.
std::string name_as_text(std::string_view name);

struct closed_file {
    error_code error = 0; // of the cut or the close
    bool deleted = false; // the file has no name left: deleted while written
};

// Cuts a regular file to the bytes written into it (whatever another program
// wrote beyond them), then closes it. Everything is written before.
closed_file close_report_file(stream file);

} // namespace platform
