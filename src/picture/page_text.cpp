/*
 * Writes a picture's title and its small texts as SVG text elements, with sizes taken from the
 * page's constants.
 */
#include "picture/page_text.h"

#include "picture/page.h"
#include "picture/svg_text.h"

namespace picture {

std::string title_text(std::string_view words, double top) {
    return svg::text(
        page_width / 2.0, top + title_y, words,
        {{"text-anchor", "middle"}, {"font-size", svg::num(title_size)}, {"font-weight", "bold"}});
}

std::string small_text(double x, double y, const std::string& words, const char* anchor,
                       bool italic, const char* colour) {
    // With no fill attribute SVG paints text black; font-style is added only when italic is asked
    // for.
    svg::attributes a{{"text-anchor", anchor}, {"font-size", svg::num(small_size)}};
    if (italic)
        a.push_back({"font-style", "italic"});
    if (colour != nullptr)
        a.push_back({"fill", colour});
    return svg::text(x, y, words, a);
}

} // namespace picture
