#include "speeds/end_labels.h"

#include "picture/label_placement.h"
#include "picture/page.h"
#include "picture/page_text.h"
#include "picture/svg_text.h"
#include "picture/text_extent.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace speeds {

namespace {

// An upright line of small text is as wide as its figures are tall.
constexpr double ink_width = 0.73 * picture::small_size;
constexpr double pitch = 16;           // between the middles of a band's labels
constexpr double mark_drop = 4;        // a leader's straight start under the lowest mark
constexpr double least_fan = 14;       // the height its slanted part takes at least
constexpr double most_fan = 80;        // and at most
constexpr double leader_clearance = 3; // from a leader's end to its label's ink
constexpr double band_gap = 8;         // between the first band's labels and the second's
constexpr const char* leader_colour = "#777777";

struct label {
    std::string text;
    double wanted; // the middle of its ticks
    bool first;
    double middle = 0;
    std::size_t band = 0;
};

// Labels of one size, in the order of their wanted places, `apart` from
// each other, as near those places as the others allow: the mean of pushing
// them apart to the right and to the left, which centres a crowd on the
// ticks it labels.
std::vector<double> spread(const std::vector<double>& wanted, double apart, double least,
                           double most) {
    const std::vector<double> right = picture::places_apart(wanted, apart, least, most);
    std::vector<double> mirrored;
    for (auto i = wanted.rbegin(); i != wanted.rend(); ++i)
        mirrored.push_back(-*i);
    const std::vector<double> left = picture::places_apart(mirrored, apart, -most, -least);
    std::vector<double> out;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        out.push_back((right[i] - left[wanted.size() - 1 - i]) / 2);
    return out;
}

// Labels laid out in bands under the marks.
struct layout {
    std::vector<label> shown; // from the left
    std::vector<double> tops; // of each band
    double fan_top = 0;       // where the leaders leave their ticks' line
    double bottom = 0;        // under the last band's longest label
    std::size_t left_out = 0;
};

constexpr double least_middle = picture::side_margin + ink_width / 2;
constexpr double most_middle = picture::page_width - picture::side_margin - ink_width / 2;

// How many labels `apart` find room across the page.
std::size_t room(double apart) {
    return static_cast<std::size_t>(std::floor((most_middle - least_middle) / apart)) + 1;
}

// The labels (in the order they are labelled in when room is short) in
// `bands` bands under `top`, at most `fan` under it with the leaders'
// slanted parts: one band at the full pitch, or two at half of it between
// them, the second's leaders passing between the first's labels.
layout laid_out(std::vector<label> labels, std::size_t bands, double top, double fan) {
    layout out;
    const double apart = pitch / static_cast<double>(bands);
    out.left_out = labels.size() - std::min(labels.size(), room(apart));
    labels.resize(labels.size() - out.left_out);
    std::stable_sort(labels.begin(), labels.end(),
                     [](const label& a, const label& b) { return a.wanted < b.wanted; });
    std::vector<double> wanted;
    for (const label& l : labels)
        wanted.push_back(l.wanted);
    const std::vector<double> middles = spread(wanted, apart, least_middle, most_middle);
    double farthest = 0;
    std::vector<double> depth(bands, 0);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i].middle = middles[i];
        labels[i].band = i % bands;
        farthest = std::max(farthest, std::fabs(middles[i] - labels[i].wanted));
        depth[labels[i].band] = std::max(
            depth[labels[i].band], picture::text_width(labels[i].text, {picture::small_size}));
    }
    // The leaders fan out under the marks, steeper the farther they go.
    out.fan_top = top + mark_drop;
    out.tops = {out.fan_top + std::clamp(farthest / 2, least_fan, fan)};
    if (bands == 2)
        out.tops.push_back(out.tops[0] + depth[0] + band_gap);
    out.bottom = out.tops.back() + depth.back();
    if (out.left_out > 0)
        out.bottom += picture::row_pitch;
    out.shown = std::move(labels);
    return out;
}

std::string upright_text(double middle, double top, const std::string& words) {
    // Turned a quarter to the left about its anchor, the text's end stands
    // at `top` and its figures lie left of the anchor.
    const double x = middle + ink_width / 2;
    return svg::text(x, top, words,
                     {{"text-anchor", "end"},
                      {"font-size", svg::num(picture::small_size)},
                      {"transform", "rotate(-90 " + svg::num(x) + " " + svg::num(top) + ")"}});
}

} // namespace

end_labels_drawn end_labels(const std::vector<end_tick>& ticks, double top, double most) {
    end_labels_drawn out;
    out.bottom = top;
    if (ticks.empty())
        return out;

    // One label a value printed, wanted amid its ticks.
    std::vector<label> labels;
    for (const end_tick& t : ticks) {
        auto same = std::find_if(labels.begin(), labels.end(),
                                 [&](const label& l) { return l.text == t.text; });
        if (same == labels.end())
            labels.push_back({t.text, t.x, t.first});
        else
            same->first = same->first || t.first;
    }
    for (label& l : labels) {
        double lo = 0, hi = 0;
        bool any = false;
        for (const end_tick& t : ticks)
            if (t.text == l.text) {
                lo = any ? std::min(lo, t.x) : t.x;
                hi = any ? std::max(hi, t.x) : t.x;
                any = true;
            }
        l.wanted = (lo + hi) / 2;
    }

    // As many bands as the labels need, with the fan as steep as it may
    // be; when the page is short, a flatter fan, then fewer bands, then the
    // count alone. Labels left out are the others before the shading's ends.
    std::stable_sort(labels.begin(), labels.end(), [](const label& a, const label& b) {
        return a.first != b.first ? a.first : a.wanted < b.wanted;
    });
    const std::size_t needed = labels.size() <= room(pitch) ? 1 : 2;
    const layout l = [&] {
        for (std::size_t bands = needed; bands > 0; --bands)
            for (double fan : {most_fan, least_fan}) {
                layout tried = laid_out(labels, bands, top, fan);
                if (tried.bottom <= most)
                    return tried;
            }
        layout none;
        none.left_out = labels.size();
        none.bottom = top + picture::row_pitch;
        return none;
    }();

    const svg::attributes stroke = {{"stroke", leader_colour}, {"stroke-width", "0.8"}};
    for (const end_tick& t : ticks) {
        const auto at = std::find_if(l.shown.begin(), l.shown.end(),
                                     [&](const label& x) { return x.text == t.text; });
        if (at == l.shown.end())
            continue;
        const double end = l.tops[at->band] - leader_clearance;
        if (svg::num(at->middle) == svg::num(t.x))
            out.elements.push_back(svg::line(t.x, t.bottom, t.x, end, stroke));
        else if (at->band == 0)
            out.elements.push_back(
                svg::polyline({{t.x, t.bottom}, {t.x, l.fan_top}, {at->middle, end}}, stroke));
        else
            out.elements.push_back(svg::polyline({{t.x, t.bottom},
                                                  {t.x, l.fan_top},
                                                  {at->middle, l.tops[0] - leader_clearance},
                                                  {at->middle, end}},
                                                 stroke));
    }
    for (const label& shown : l.shown)
        out.elements.push_back(upright_text(shown.middle, l.tops[shown.band], shown.text));
    out.bottom = l.bottom;
    if (l.left_out > 0)
        out.elements.push_back(picture::small_text(
            picture::page_width / 2.0, l.bottom,
            std::to_string(l.left_out) +
                " more ends: the intervals' CSV file (--intervals) lists them all",
            "middle"));
    return out;
}

} // namespace speeds
