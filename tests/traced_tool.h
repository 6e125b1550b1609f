#pragma once

// Helpers for tests that run the tool under strace, which injects faults and
// delays into its system calls.

#include "tool_run.h"

#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace traced_tool {

// The path of the built tool as the tests start it, for a program that
// starts it itself; empty when another build runs through a runner.
inline std::string tool_path() {
    if (std::getenv("QUELMAR_TOOL_RUNNER") != nullptr)
        return {};
    const char* tool = std::getenv("QUELMAR_TOOL");
    return tool != nullptr && *tool != '\0' ? tool : QUELMAR_BINARY;
}

// Empty when strace runs and traces here, else why not.
inline std::string strace_missing() {
    tool_run::temp_folder io;
    int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    const tool_run::tool_command probe(tool_run::tool_command::words_only{},
                                       {"strace", "-o", "/dev/null", "true"});
    std::optional<int> status = tool_run::wait_for_exit(
        tool_run::start_program(io.path(), {null, null, null}, probe, RLIM_INFINITY));
    close(null);
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        return "strace cannot trace a program here";
    return {};
}

// Empty when this machine's own build of the tool can run under strace
// here, else why not: the reason a test skips.
inline std::string why_not_traced() {
    if (tool_path().empty())
        return "strace runs the tool only when it is this machine's own build";
    return strace_missing();
}

} // namespace traced_tool
