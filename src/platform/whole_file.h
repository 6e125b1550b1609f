#pragma once

#include "platform/refusal.h"
#include "platform/system_stream.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Reading a file whole, and writing one whole or not at all, under the same
// rules as the report file (platform/report_file.h): names as typed (UTF-8
// on Windows), and on Linux no name another user may have planted in a
// sticky, world-writable folder.
namespace platform {

// Which file a name led to, to tell two names of one file.
struct file_identity {
    std::uint64_t volume = 0;
    std::uint64_t number[2] = {0, 0};
    bool known = false;
};

struct read_file {
    refusal outcome = refusal::system_error;
    std::string bytes;
    error_code error = 0;
    file_identity identity;
};

// The bytes of the file at `name`, at most `limit` of them.
read_file read_whole_file(std::string_view name, std::size_t limit);

struct written_file {
    refusal outcome = refusal::system_error;
    error_code error = 0;
    // The bytes went to the file that standard output writes to: the caller
    // says nothing more there.
    bool to_standard_output = false;
};

// Puts `bytes` in the place of the file at `name`. A new or regular file is
// written whole or not at all: into a file of its own in the same folder,
// made so that no other user can foresee or open it, which then takes the
// name; an existing one keeps its permissions and, where the system lets,
// its owner. A symbolic link stays, and its target is replaced. An existing
// file with other names (hard links), or in a folder this user may not
// write, or that a sticky folder does not let this user replace, is written
// in place: it keeps its old bytes when nothing could be written; on Linux
// it is locked meanwhile, and a signal that can be caught leaves it whole.
// A name that another writer took or replaced meanwhile is found again. A
// file that is not a regular file (a device, a FIFO, a console) is written
// as it is. The file read (`read_from`) is never written.
written_file write_whole_file(std::string_view name, std::string_view bytes,
                              const file_identity& read_from);

// A file's bytes given piece by piece and never held whole: source(put)
// calls put with each piece in order, and stops early once put says false
// (the file cannot take more).
using piece_put = std::function<bool(std::string_view piece)>;
using piece_source = std::function<void(const piece_put& put)>;

// write_whole_file for the bytes that `source` gives, under the same rules:
// a new or regular file gets them whole or not at all, and a file written
// in place keeps its lock, with the stopping signals held, until the last
// piece. `source` runs again from its start when the name was taken by
// another writer meanwhile.
written_file write_whole_file_in_pieces(std::string_view name, const piece_source& source,
                                        const file_identity& read_from);

// Writes `bytes` to standard output, all of them or until a failure.
written_file write_standard_output(std::string_view bytes);

} // namespace platform
