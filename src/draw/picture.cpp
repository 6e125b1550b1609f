#include "draw/picture.h"

#include "draw/chain_picture.h"
#include "draw/modes_picture.h"
#include "draw/page.h"
#include "picture/svg_text.h"

namespace draw {

namespace {

std::string title(const picture_choice& choice, const std::string& what) {
    return choice.report_name.empty() ? what : choice.report_name + ": " + what;
}

void append(std::vector<std::string>& to, std::vector<std::string> more) {
    for (std::string& e : more)
        to.push_back(std::move(e));
}

} // namespace

std::string draw_picture(const report_contents& c, const picture_choice& choice) {
    std::string chain = chain_in_words(c);
    modes_choice modes{choice.part == picture_part::modes, choice.rigid_mode, choice.report_name};
    std::vector<std::string> body;
    switch (choice.part) {
    case picture_part::chain: {
        // The results are not drawn: the warnings speak of the values.
        body = chain_body(c, choice.report_name, 0);
        append(body, warnings_body(c, chain_height, false));
        return svg::document(page_width, chain_height + warnings_height(c, false),
                             title(choice, "The torsional chain: disk 1, shaft 1, disk 2, shaft 2, "
                                           "disk 3, both ends free"),
                             chain_description(c, false), body);
    }
    case picture_part::modes:
        // Under the title, as under the chain.
        modes.with_warnings = true;
        return svg::document(page_width, modes_height(c, modes),
                             title(choice, "The mode shapes of the chain " + chain),
                             chain_description(c) + " " + modes_description(c, modes),
                             modes_body(c, modes, 0));
    case picture_part::whole:
        break;
    }
    body = chain_body(c, choice.report_name, 0);
    append(body, warnings_body(c, chain_height));
    double modes_top = chain_height + warnings_height(c);
    modes.room = page_height_limit - modes_top;
    body.push_back(svg::line(side_margin, modes_top, page_width - side_margin, modes_top,
                             {{"stroke", "black"}}));
    append(body, modes_body(c, modes, modes_top));
    return svg::document(page_width, static_cast<int>(modes_top) + modes_height(c, modes),
                         title(choice, "The chain " + chain + " and its mode shapes"),
                         chain_description(c) + " " + modes_description(c, modes), body);
}

} // namespace draw
