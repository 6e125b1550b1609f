#pragma once

#include "design/separation.h"
#include "speeds/command_line.h"

#include <string>
#include <vector>

// The excitations a command asks the chain to be checked against, prepared
// once: engine orders against the running range, then fixed frequencies.
namespace speeds {

struct excitation {
    bool is_order = true;
    std::string typed; // the order or the Hz as typed
    order_excitation order;
    fixed_excitation fixed;

    const frequency_band& unclear() const { return is_order ? order.unclear : fixed.unclear; }
};

std::vector<excitation> excitations_of(const command& c);

std::string_view verdict_word(verdict v);

// The worse of two verdicts: inside, then near, then clear.
verdict worse(verdict a, verdict b);

} // namespace speeds
