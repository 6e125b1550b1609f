#pragma once

#include "speeds/check_rows.h"

#include <string>
#include <vector>

// The interference (Campbell) chart of one chain: engine speed across,
// frequency up, a line through the origin for each engine order, the two
// modes' frequencies and the fixed excitations across, the running range
// and its margin shaded, and each crossing in the drawn range marked and
// numbered as the table's rows go.
namespace speeds {

struct interference_chart {
    std::string svg;
    std::vector<int> keys; // each row's crossing number, 0 for none drawn
};

interference_chart interference_chart_of(const command& c, checked_chain& chain,
                                         const std::vector<check_row>& rows);

} // namespace speeds
