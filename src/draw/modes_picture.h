#pragma once

#include "draw/nodes.h"
#include "draw/page.h"
#include "draw/report_contents.h"

#include <string>
#include <vector>

// The mode shapes, a panel each on its own scale, told apart by colour,
// line style and marker; the printed components stand in a row under the
// plot, in the disks' columns, and the nodes under the plot with their
// places in words.
namespace draw {

struct modes_choice {
    bool with_title = true; // false under the chain, which names the values
    bool rigid_mode = true; // false: modes 2 and 3 only
    std::string report_name;
    // The chain's warnings under the header: no chain above carries them.
    bool with_warnings = false;
    // The height the header and panels fit in where they can.
    double room = page_height_limit;
};

// The header and a panel for each mode drawn, `top` pixels down the page,
// and their height.
int modes_height(const report_contents& c, const modes_choice& choice);
std::vector<std::string> modes_body(const report_contents& c, const modes_choice& choice,
                                    double top);
std::string modes_description(const report_contents& c, const modes_choice& choice);

} // namespace draw
