#pragma once

// quelmar-speeds run in a new session in a folder, as its whole-run tests
// start it; the test target defines QUELMAR_SPEEDS_BINARY.

#include "draw_run.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace speeds_run {

inline draw_run::run_result run_speeds(const std::filesystem::path& folder,
                                       std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), QUELMAR_SPEEDS_BINARY);
    return draw_run::run_words(folder, std::move(arguments));
}

} // namespace speeds_run
