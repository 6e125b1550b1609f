#include "speeds/free_places.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace speeds {

namespace {

// Room kept between a text and what it must not touch.
constexpr double clearance = 1.5;
// Distances from the point to a text's near edge, tried in turn.
constexpr std::array<double, 24> rings{7,  9,  11, 14,  17,  21,  25,  30,  36,  43,  51,  60,
                                       70, 82, 96, 112, 130, 150, 175, 205, 240, 280, 330, 390};
// Half the side of a marker's middle, which no other's leader passes.
constexpr double core = 2.5;
// From this far on the text gets a leader back to its marker.
constexpr double leader_from = 12;
// Directions, above first, then beside, then below: unit vectors as
// literals, the same on every build.
struct direction {
    double x, y;
};
constexpr std::array<direction, 16> directions{{
    {0.70710678118654757, -0.70710678118654746},
    {-0.70710678118654746, -0.70710678118654757},
    {0, -1},
    {0.38268343236508984, -0.92387953251128674},
    {-0.38268343236508973, -0.92387953251128674},
    {0.92387953251128674, -0.38268343236508978},
    {-0.92387953251128674, -0.38268343236508989},
    {1, 0},
    {-1, 0},
    {0.92387953251128674, 0.38268343236508978},
    {-0.92387953251128674, 0.38268343236508989},
    {0.70710678118654757, 0.70710678118654746},
    {-0.70710678118654746, 0.70710678118654757},
    {0.38268343236508984, 0.92387953251128674},
    {-0.38268343236508973, 0.92387953251128674},
    {0, 1},
}};

double sign(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

place_box grown(const place_box& b, double by) {
    return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

} // namespace

bool boxes_meet(const place_box& a, const place_box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Liang-Barsky clipping of the segment against the box grown by its half width.
bool segment_meets_box(const place_segment& s, const place_box& box) {
    const place_box b = grown(box, s.half_width);
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    double lo = 0, hi = 1;
    const std::array<std::array<double, 2>, 4> sides{
        {{-dx, s.x1 - b.left}, {dx, b.right - s.x1}, {-dy, s.y1 - b.top}, {dy, b.bottom - s.y1}}};
    for (const auto& [p, q] : sides) {
        if (p == 0) {
            if (q < 0)
                return false;
        } else if (p < 0) {
            lo = std::max(lo, q / p);
        } else {
            hi = std::min(hi, q / p);
        }
    }
    return lo <= hi;
}

bool drawn_marks::free_for_text(const place_box& b) const {
    if (b.left < room.left || b.top < room.top || b.right > room.right || b.bottom > room.bottom)
        return false;
    const place_box g = grown(b, clearance);
    for (const place_box& t : texts)
        if (boxes_meet(g, t))
            return false;
    for (const place_box& m : markers)
        if (boxes_meet(g, m))
            return false;
    for (const place_segment& s : lines)
        if (segment_meets_box(s, g))
            return false;
    return true;
}

bool drawn_marks::free_for_leader(const place_segment& s, const place_box& own_marker,
                                  bool strict) const {
    for (const place_box& t : texts)
        if (segment_meets_box(s, grown(t, clearance)))
            return false;
    // It may graze another marker, not pass by its middle, which it would seem to point at.
    for (const place_box& m : markers) {
        const bool own = m.left >= own_marker.left && m.top >= own_marker.top &&
                         m.right <= own_marker.right && m.bottom <= own_marker.bottom;
        const double cx = (m.left + m.right) / 2, cy = (m.top + m.bottom) / 2;
        if (strict && !own && segment_meets_box(s, {cx - core, cy - core, cx + core, cy + core}))
            return false;
    }
    return true;
}

std::optional<text_place> place_near(const drawn_marks& marks, double x, double y,
                                     const place_box& marker, double width, double height) {
    const double marker_reach = (marker.right - marker.left) / 2;
    // A leader from the marker's edge toward the text's middle, ending short of its box.
    auto leader_to = [&](double mx, double my) {
        const double dx = mx - x, dy = my - y;
        const double length = std::sqrt(dx * dx + dy * dy);
        const double ux = dx / length, uy = dy / length;
        const double to_edge = std::min(ux == 0 ? 1e9 : width / 2 / std::abs(ux),
                                        uy == 0 ? 1e9 : height / 2 / std::abs(uy));
        return place_segment{x + ux * (marker_reach + 1), y + uy * (marker_reach + 1),
                             mx - ux * (to_edge + 2), my - uy * (to_edge + 2), 0.3};
    };
    // Near the marker: rings about it, first with leaders that pass by no
    // other marker's middle, then with any leader.
    for (bool strict : {true, false}) {
        for (double r : rings) {
            for (const direction& dir : directions) {
                // The text's near corner, or near edge's middle, r from the point.
                const double mx = x + dir.x * r + sign(dir.x) * width / 2;
                const double my = y + dir.y * r + sign(dir.y) * height / 2;
                const place_box b{mx - width / 2, my - height / 2, mx + width / 2, my + height / 2};
                if (!marks.free_for_text(b))
                    continue;
                if (r < leader_from)
                    return text_place{mx, my, std::nullopt};
                const place_segment leader = leader_to(mx, my);
                if (marks.free_for_leader(leader, marker, strict))
                    return text_place{mx, my, leader};
            }
        }
    }
    // Anywhere in the room, the nearest free place first.
    std::vector<std::pair<double, text_place>> far;
    for (double my = marks.room.top + height / 2; my <= marks.room.bottom - height / 2; my += 4)
        for (double mx = marks.room.left + width / 2; mx <= marks.room.right - width / 2; mx += 4)
            far.push_back({(mx - x) * (mx - x) + (my - y) * (my - y), {mx, my, std::nullopt}});
    std::stable_sort(far.begin(), far.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [distance, p] : far) {
        if (!marks.free_for_text(
                {p.x - width / 2, p.y - height / 2, p.x + width / 2, p.y + height / 2}))
            continue;
        const place_segment leader = leader_to(p.x, p.y);
        if (marks.free_for_leader(leader, marker, false)) {
            p.leader = leader;
            return p;
        }
    }
    return std::nullopt;
}

} // namespace speeds
