#pragma once

#include "platform/system_stream.h"

namespace platform {

// Writes nothing; waits for one key going down on the console the tool was
// started from, read unbuffered and unechoed, and puts the console's input
// mode back afterwards, also when the tool is ended meanwhile. Returns at once
// when `console` is not a console or there is no console to read from.
void wait_for_key(stream console);

} // namespace platform
