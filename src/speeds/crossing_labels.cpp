#include "speeds/crossing_labels.h"

#include "picture/page.h"
#include "picture/page_text.h"
#include "picture/svg_text.h"
#include "picture/text_extent.h"

#include <algorithm>
#include <cstdlib>

namespace speeds {

namespace {

// Room between two markers or two numbers' plates.
constexpr double apart = 1.5;
// A plate's edges from its text: figures' ink reaches 12.1 px over the
// baseline and a comma's 1.5 under it, and lies inside the width the
// table gives; the plate stands 3 px beyond, to hide a line's whole stroke.
constexpr double plate_over = 15;
constexpr double plate_under = 4.5;
constexpr double plate_beside = 3;
constexpr double plate_height = plate_over + plate_under;
// How far from its markers a plate is first looked for.
constexpr double near_reach = 80;
const char* const en_dash = "\xE2\x80\x93";
const char* const leader_colour = "#707070";

double plate_width(const std::string& label) {
    // An en dash is as wide as a low line; the table counts other
    // characters as an em.
    std::string measured = label;
    for (std::size_t at; (at = measured.find(en_dash)) != std::string::npos;)
        measured.replace(at, 3, "_");
    return picture::text_width(measured, {picture::small_size}) + 2 * plate_beside;
}

} // namespace

std::string group_label(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    const std::string first = std::to_string(numbers.front());
    const std::string last = std::to_string(numbers.back());
    if (numbers.size() == 1)
        return first;
    return first + (numbers.size() == 2 ? ", " : en_dash) + last;
}

std::vector<std::vector<std::size_t>> crossing_groups(const std::vector<crossing_mark>& marks,
                                                      double reach) {
    std::vector<std::size_t> along(marks.size());
    for (std::size_t i = 0; i < along.size(); ++i)
        along[i] = i;
    std::stable_sort(along.begin(), along.end(), [&](std::size_t a, std::size_t b) {
        return marks[a].y != marks[b].y ? marks[a].y < marks[b].y : marks[a].x < marks[b].x;
    });
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i : along) {
        if (!groups.empty()) {
            std::vector<std::size_t>& g = groups.back();
            const crossing_mark &last = marks[g.back()], &k = marks[i];
            const int step = k.number - last.number;
            const bool next =
                std::abs(step) == 1 &&
                (g.size() == 1 || step == last.number - marks[g[g.size() - 2]].number);
            const double numbers_apart =
                (plate_width(std::to_string(last.number)) + plate_width(std::to_string(k.number))) /
                2;
            if (last.y == k.y && next &&
                k.x - last.x < std::max(2 * reach, numbers_apart) + apart) {
                g.push_back(i);
                continue;
            }
        }
        groups.push_back({i});
    }
    return groups;
}

std::vector<std::string> crossing_label_elements(const std::vector<crossing_mark>& marks,
                                                 double reach, const place_box& room) {
    drawn_marks drawn;
    drawn.room = room;
    for (const crossing_mark& k : marks)
        drawn.markers.push_back({k.x - reach, k.y - reach, k.x + reach, k.y + reach});
    std::vector<std::vector<std::size_t>> groups = crossing_groups(marks, reach);
    // The largest groups first, which need the most room; then in the table's order.
    auto least_number = [&](const std::vector<std::size_t>& g) {
        int n = marks[g.front()].number;
        for (std::size_t i : g)
            n = std::min(n, marks[i].number);
        return n;
    };
    std::stable_sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() > b.size() : least_number(a) < least_number(b);
    });
    std::vector<std::string> out;
    for (const std::vector<std::size_t>& g : groups) {
        std::vector<int> numbers;
        std::vector<place_box> own;
        for (std::size_t i : g) {
            numbers.push_back(marks[i].number);
            own.push_back(drawn.markers[i]);
        }
        const std::string label = group_label(numbers);
        const double width = plate_width(label);
        // Near and keeping clear of leaders; then anywhere it covers no
        // marker and no text.
        std::optional<plate_place> p =
            plate_near(drawn, own, width, plate_height, near_reach, true);
        if (!p)
            p = plate_near(drawn, own, width, plate_height, near_reach, false);
        if (!p)
            p = plate_near(drawn, own, width, plate_height, room.right - room.left, false);
        if (!p) { // nowhere free: over the markers all the same
            const double x = (own.front().left + own.back().right) / 2;
            const double bottom = own.front().top - apart;
            p = plate_place{{x - width / 2, bottom - plate_height, x + width / 2, bottom},
                            std::nullopt};
        }
        const place_box& b = p->plate;
        if (p->leader) {
            const place_segment& s = *p->leader;
            out.push_back(svg::line(s.x1, s.y1, s.x2, s.y2,
                                    {{"stroke", leader_colour}, {"stroke-width", "0.6"}}));
            drawn.leaders.push_back(s);
        }
        out.push_back(svg::element("rect", {{"class", "plate"},
                                            {"x", svg::num(b.left)},
                                            {"y", svg::num(b.top)},
                                            {"width", svg::num(b.right - b.left)},
                                            {"height", svg::num(b.bottom - b.top)},
                                            {"fill", "white"}}));
        out.push_back(picture::small_text((b.left + b.right) / 2, b.bottom - plate_under, label,
                                          "middle", false));
        drawn.texts.push_back(b);
    }
    return out;
}

} // namespace speeds
