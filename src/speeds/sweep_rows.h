#pragma once

#include "design/sweep.h"
#include "speeds/excitations.h"

#include <cstdint>
#include <string>
#include <vector>

// A sweep's CSV file, a row a step, and what a sweep cannot change.
namespace speeds {

sweep sweep_of(const command& c);

// NAME_UNIT,frequency2_Hz,frequency3_Hz,omega2_rad_s,omega3_rad_s, then for
// each order the critical speeds of modes 2 and 3, and with any excitation
// the worst margin (a fixed excitation's by its size) and the verdict.
std::string sweep_header(const sweep& s, const std::vector<excitation>& all);

// The rows of steps first to end - 1, appended to text.
void append_sweep_rows(const sweep& s, const std::vector<excitation>& all, std::uint64_t first,
                       std::uint64_t end, std::string& text);

// mode,excitation,value,from,to: where each mode is not clear of each
// excitation, its ends exact.
std::string intervals_csv(const sweep& s, const std::vector<excitation>& all);

// What each frequency tends to as the swept value goes to 0 and to
// infinity, and which bands the sweep cannot leave for that.
std::string limits_text(const sweep& s, const std::vector<excitation>& all);

} // namespace speeds
