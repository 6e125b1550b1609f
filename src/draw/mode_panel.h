#pragma once

#include "draw/report_contents.h"

#include <string>
#include <vector>

// One mode's panel: its heading, then its shape on its own scale with its
// nodes and printed components, or the reason the report gives no shape.
namespace draw {

// How a panel is laid out, and so how tall it is.
struct panel_form {
    bool shape;         // a shape to draw; without one, two lines say why
    bool mark_row;      // under the heading: an elastic mode of a chain not physical
    bool off_scale_row; // under the printed components: why one is off the scale
    double plot_h;      // the plot's height
};

// The forms of the panels of `modes`, as tall together as `room` allows.
// Each panel of a report has the same rows: one more when the chain is not
// physical, another when a component is off the scale or cut off. Where
// they take more than `room`, each panel keeps only the rows it uses, then
// the plots grow shorter, down to a floor; a panel without a shape is short
// in any case.
std::vector<panel_form> panel_forms(const report_contents& c, const std::vector<int>& modes,
                                    double room);

double panel_height(const panel_form& form);

// The panel of `mode` (from 1), `top` pixels down the page.
void panel(std::vector<std::string>& out, const report_contents& c, int mode, double top,
           const panel_form& form);

} // namespace draw
