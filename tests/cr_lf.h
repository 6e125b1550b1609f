#pragma once

#include <string>
#include <string_view>

// The text with each line break as the output sinks write it: CR LF.
inline std::string with_cr_lf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}
