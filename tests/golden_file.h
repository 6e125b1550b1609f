#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

// A stored expected output, byte for byte; a missing or empty one fails the
// test.
inline std::string golden_file(std::string_view name) {
    const std::filesystem::path path = std::filesystem::path(QUELMAR_GOLDEN_DIR) / name;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    if (all.str().empty())
        ADD_FAILURE() << "missing golden file " << path;
    return all.str();
}
