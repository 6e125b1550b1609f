#pragma once

#include "draw/report_contents.h"

#include <string>
#include <vector>

// One mode's panel: its heading, then its shape on its own scale with its
// nodes and printed components, or the reason the report gives no shape.
namespace draw {

// Every panel of a report is this tall: a row more when the chain is not
// physical, another when a component is off the scale or cut off.
double panel_height(const report_contents& c);

// The panel of `mode` (from 1), `top` pixels down the page.
void panel(std::vector<std::string>& out, const report_contents& c, int mode, double top);

} // namespace draw
