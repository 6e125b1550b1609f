#pragma once

#include <optional>
#include <vector>

// What a chart has drawn, kept to find where a text may still stand: the
// boxes of texts and markers, which nothing may touch, and the lines, which
// no text may lie on.
namespace speeds {

struct place_box {
    double left, top, right, bottom;
};

struct place_segment {
    double x1, y1, x2, y2;
    double half_width;
};

bool boxes_meet(const place_box& a, const place_box& b);
bool segment_meets_box(const place_segment& s, const place_box& b);

struct drawn_marks {
    place_box room;                   // where texts may stand
    std::vector<place_box> texts;     // what no line may cross
    std::vector<place_box> markers;   // what no text or leader may touch
    std::vector<place_segment> lines; // what no text may lie on

    // A text's box there: inside the room, clear of everything drawn.
    bool free_for_text(const place_box& b) const;
    // A leader line there: through no text and, when strict, by the middle
    // of no marker outside its own (which may hold several).
    bool free_for_leader(const place_segment& s, const place_box& own_marker, bool strict) const;
};

// A text of `width` by `height` placed near the point (x, y), beside a
// marker of the box `marker`: the middle of the nearest free place, found
// on rings about the point, else anywhere in the room; with the leader
// from the marker's edge to the text's edge when the text stands off the
// marker. None when no place is free.
struct text_place {
    double x, y; // the text box's middle
    std::optional<place_segment> leader;
};
std::optional<text_place> place_near(const drawn_marks& marks, double x, double y,
                                     const place_box& marker, double width, double height);

} // namespace speeds
