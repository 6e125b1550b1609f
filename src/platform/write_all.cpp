#include "platform/system_stream.h"

namespace platform {

error_code write_all(stream s, std::string_view bytes) {
    while (!bytes.empty()) {
        const transfer t = write_some(s, bytes.data(), bytes.size());
        if (t.error != 0)
            return t.error;
        if (t.count == 0)
            return nothing_written;
        bytes.remove_prefix(t.count);
    }
    return 0;
}

} // namespace platform
