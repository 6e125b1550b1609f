#include "speeds/free_places.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace speeds {

namespace {

// Room kept between a plate and what it must not touch.
constexpr double clearance = 1.5;
// Candidate places stand this far apart.
constexpr double step = 2;
// A plate further than this from its markers gets a leader back to them.
constexpr double leader_from = 4;
// Half the side of a marker's middle, which no other's leader passes.
constexpr double core = 2.5;
// A place beside the markers, on their line, counts as this much further.
constexpr double beside_penalty = 8;

place_box grown(const place_box& b, double by) {
    return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

bool inside(const place_box& b, const place_box& room) {
    return b.left >= room.left && b.top >= room.top && b.right <= room.right &&
           b.bottom <= room.bottom;
}

// Where the segment from a to b enters the box, as a fraction along it
// (Liang-Barsky), or none.
std::optional<double> entry(double ax, double ay, double bx, double by, const place_box& box) {
    const double dx = bx - ax, dy = by - ay;
    double lo = 0, hi = 1;
    const std::array<std::array<double, 2>, 4> sides{
        {{-dx, ax - box.left}, {dx, box.right - ax}, {-dy, ay - box.top}, {dy, box.bottom - ay}}};
    for (const auto& [p, q] : sides) {
        if (p == 0) {
            if (q < 0)
                return std::nullopt;
        } else if (p < 0) {
            lo = std::max(lo, q / p);
        } else {
            hi = std::min(hi, q / p);
        }
    }
    if (lo > hi)
        return std::nullopt;
    return lo;
}

bool plate_free(const drawn_marks& marks, const place_box& plate, bool strict) {
    if (!inside(plate, marks.room))
        return false;
    const place_box g = grown(plate, clearance);
    for (const place_box& t : marks.texts)
        if (boxes_meet(g, t))
            return false;
    for (const place_box& m : marks.markers)
        if (boxes_meet(g, m))
            return false;
    if (strict)
        for (const place_segment& s : marks.leaders)
            if (segment_meets_box(s, g))
                return false;
    return true;
}

bool leader_free(const drawn_marks& marks, const place_segment& s, const place_box& own,
                 bool strict) {
    for (const place_box& t : marks.texts)
        if (segment_meets_box(s, grown(t, clearance)))
            return false;
    if (strict)
        for (const place_box& m : marks.markers) {
            const double cx = (m.left + m.right) / 2, cy = (m.top + m.bottom) / 2;
            if ((cx != (own.left + own.right) / 2 || cy != (own.top + own.bottom) / 2) &&
                segment_meets_box(s, {cx - core, cy - core, cx + core, cy + core}))
                return false;
        }
    return true;
}

// The leader from the group's marker nearest the plate, from the marker's
// edge toward the plate's middle, ending where it meets the plate; none
// when the plate is that close.
std::optional<std::pair<place_segment, place_box>> leader_of(const std::vector<place_box>& group,
                                                             const place_box& plate) {
    const double px = (plate.left + plate.right) / 2, py = (plate.top + plate.bottom) / 2;
    const place_box* nearest = nullptr;
    double best = 0;
    for (const place_box& m : group) {
        const double cx = (m.left + m.right) / 2, cy = (m.top + m.bottom) / 2;
        const double dx = std::max({plate.left - cx, 0.0, cx - plate.right});
        const double dy = std::max({plate.top - cy, 0.0, cy - plate.bottom});
        if (!nearest || dx * dx + dy * dy < best) {
            nearest = &m;
            best = dx * dx + dy * dy;
        }
    }
    const double cx = (nearest->left + nearest->right) / 2;
    const double cy = (nearest->top + nearest->bottom) / 2;
    const double reach = (nearest->right - nearest->left) / 2;
    const std::optional<double> t = entry(cx, cy, px, py, plate);
    const double length = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
    if (!t || *t * length <= reach + leader_from)
        return std::nullopt;
    const double ux = (px - cx) / length, uy = (py - cy) / length;
    return std::pair{place_segment{cx + ux * (reach + 0.5), cy + uy * (reach + 0.5),
                                   cx + (px - cx) * *t, cy + (py - cy) * *t, 0.3},
                     *nearest};
}

} // namespace

bool boxes_meet(const place_box& a, const place_box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Liang-Barsky clipping of the segment against the box grown by its half width.
bool segment_meets_box(const place_segment& s, const place_box& box) {
    return entry(s.x1, s.y1, s.x2, s.y2, grown(box, s.half_width)).has_value();
}

std::optional<plate_place> plate_near(const drawn_marks& marks, const std::vector<place_box>& group,
                                      double width, double height, double reach, bool strict) {
    place_box own = group.front();
    for (const place_box& m : group)
        own = {std::min(own.left, m.left), std::min(own.top, m.top), std::max(own.right, m.right),
               std::max(own.bottom, m.bottom)};
    const double gx = (own.left + own.right) / 2, gy = (own.top + own.bottom) / 2;
    const double half_w = (own.right - own.left + width) / 2;
    const double half_h = (own.bottom - own.top + height) / 2;
    // The plate's middles: rows above the markers from the one just clear
    // of them up, then below them down, then those across their line.
    const double above = own.top - clearance - height / 2,
                 below = own.bottom + clearance + height / 2;
    std::vector<double> rows;
    for (double d = 0; d <= reach; d += step) {
        rows.push_back(above - d);
        rows.push_back(below + d);
    }
    for (double y = above + step; y < below; y += step)
        rows.push_back(y);
    std::vector<double> columns{gx};
    for (double d = step; d <= half_w + reach; d += step) {
        columns.push_back(gx - d);
        columns.push_back(gx + d);
    }
    struct candidate {
        double x, y, key;
    };
    std::vector<candidate> all;
    for (double y : rows)
        for (double x : columns) {
            const double dx = std::max(0.0, std::abs(x - gx) - half_w);
            const double dy = std::max(0.0, std::abs(y - gy) - half_h);
            const bool beside = y - height / 2 < gy && gy < y + height / 2;
            const double gap = std::sqrt(dx * dx + dy * dy) + (beside ? beside_penalty : 0);
            if (gap <= reach)
                all.push_back({x, y, gap});
        }
    std::stable_sort(all.begin(), all.end(),
                     [](const candidate& a, const candidate& b) { return a.key < b.key; });
    for (const candidate& c : all) {
        const place_box plate{c.x - width / 2, c.y - height / 2, c.x + width / 2, c.y + height / 2};
        if (!plate_free(marks, plate, strict))
            continue;
        const auto leader = leader_of(group, plate);
        if (!leader)
            return plate_place{plate, std::nullopt};
        if (leader_free(marks, leader->first, leader->second, strict))
            return plate_place{plate, leader->first};
    }
    return std::nullopt;
}

} // namespace speeds
