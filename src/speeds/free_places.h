#pragma once

#include <optional>
#include <vector>

// What a chart has drawn, kept to find where a label's plate may still
// stand: the boxes of texts and plates and of markers, which no plate may
// touch, and the leaders drawn so far. Lines may pass under a plate: it is
// opaque and drawn after them.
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
    place_box room;                 // where plates may stand
    std::vector<place_box> texts;   // texts and plates: no plate meets them, no leader crosses
    std::vector<place_box> markers; // no plate meets them, no other's leader passes their middle
    std::vector<place_segment> leaders; // no plate hides them
};

// A plate of `width` by `height` near a group of markers: the nearest
// free place around them, no more than `reach` from their boxes, above or
// below the line they stand on before beside them on it; with a leader
// from the nearest marker's edge to the plate's edge when the plate stands
// off. Always inside the room, meeting no text, plate or marker; when
// `strict` also hiding no leader, with a leader that passes no other
// marker's middle. None when nothing is free.
struct plate_place {
    place_box plate;
    std::optional<place_segment> leader;
};
std::optional<plate_place> plate_near(const drawn_marks& marks, const std::vector<place_box>& group,
                                      double width, double height, double reach, bool strict);

} // namespace speeds
