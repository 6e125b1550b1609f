#include "platform/process.h"

#include <windows.h>

namespace platform {

void start_process() {
    // A report named on a drive without a medium is told as a failed create,
    // not asked about in a dialog box that a console user may never see.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

void end_process() {
    ExitProcess(1);
}

} // namespace platform
