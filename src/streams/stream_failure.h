#pragma once

#include "platform/system_stream.h"

#include <functional>

// Why a stream failed, as the stream knows it: the words are the run's.
enum class failure_cause {
    system_error, // the system's error is in `error`
    utf16_input,  // the input starts with a UTF-16 byte-order mark
    utf32_input,  // the input starts with a UTF-32 byte-order mark
};

struct stream_failure {
    failure_cause cause = failure_cause::system_error;
    platform::error_code error = 0;
};

// Called with a stream's first failure; unset, the failure goes untold.
using failure_listener = std::function<void(const stream_failure&)>;
