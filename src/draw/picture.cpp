#include "draw/picture.h"

#include "draw/chain_picture.h"
#include "draw/modes_picture.h"
#include "draw/svg_text.h"

namespace draw {

std::string draw_picture(const report_contents& c, picture_part part) {
    std::string chain = chain_in_words(c);
    switch (part) {
    case picture_part::chain:
        return svg::document(chain_width, chain_height,
                             "The torsional chain: disk 1, shaft 1, disk 2, shaft 2, disk 3, both "
                             "ends free",
                             chain_description(c), chain_body(c, 0));
    case picture_part::modes:
        return svg::document(modes_width, modes_height(c),
                             "The three mode shapes of the chain " + chain, modes_description(c),
                             modes_body(c, 0));
    case picture_part::whole:
        break;
    }
    std::vector<std::string> body = chain_body(c, 0);
    body.push_back(svg::element("line", {{"x1", "20"},
                                         {"y1", svg::num(chain_height)},
                                         {"x2", svg::num(chain_width - 20)},
                                         {"y2", svg::num(chain_height)},
                                         {"stroke", "black"}}));
    for (std::string& e : modes_body(c, chain_height))
        body.push_back(std::move(e));
    return svg::document(chain_width, chain_height + modes_height(c),
                         "The chain " + chain + " and its three mode shapes",
                         chain_description(c) + " " + modes_description(c), body);
}

} // namespace draw
