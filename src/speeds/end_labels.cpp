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

end_labels_drawn end_labels(const std::vector<end_tick>& ticks, double top) {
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

    // One band at the full pitch, or two at half of it between them, the
    // second's leaders passing between the first's labels; past that, the
    // shading's ends first, then the others from the left.
    const double least = picture::side_margin + ink_width / 2;
    const double most = picture::page_width - picture::side_margin - ink_width / 2;
    const auto room = [&](double apart) {
        return static_cast<std::size_t>(std::floor((most - least) / apart)) + 1;
    };
    const std::size_t bands = labels.size() <= room(pitch) ? 1 : 2;
    const double apart = pitch / static_cast<double>(bands);
    std::stable_sort(labels.begin(), labels.end(), [](const label& a, const label& b) {
        return a.first != b.first ? a.first : a.wanted < b.wanted;
    });
    const std::size_t left_out = labels.size() - std::min(labels.size(), room(apart));
    labels.resize(labels.size() - left_out);
    std::stable_sort(labels.begin(), labels.end(),
                     [](const label& a, const label& b) { return a.wanted < b.wanted; });
    std::vector<double> wanted;
    for (const label& l : labels)
        wanted.push_back(l.wanted);
    const std::vector<double> middles = spread(wanted, apart, least, most);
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
    const double fan_top = top + mark_drop;
    const double band_top = fan_top + std::clamp(farthest / 2, least_fan, most_fan);
    std::vector<double> tops = {band_top};
    if (bands == 2)
        tops.push_back(band_top + depth[0] + band_gap);
    const svg::attributes stroke = {{"stroke", leader_colour}, {"stroke-width", "0.8"}};
    for (const end_tick& t : ticks) {
        const auto l = std::find_if(labels.begin(), labels.end(),
                                    [&](const label& x) { return x.text == t.text; });
        if (l == labels.end())
            continue;
        const double end = tops[l->band] - leader_clearance;
        if (svg::num(l->middle) == svg::num(t.x))
            out.elements.push_back(svg::line(t.x, t.bottom, t.x, end, stroke));
        else if (l->band == 0)
            out.elements.push_back(
                svg::polyline({{t.x, t.bottom}, {t.x, fan_top}, {l->middle, end}}, stroke));
        else
            out.elements.push_back(svg::polyline({{t.x, t.bottom},
                                                  {t.x, fan_top},
                                                  {l->middle, band_top - leader_clearance},
                                                  {l->middle, end}},
                                                 stroke));
    }
    for (const label& l : labels)
        out.elements.push_back(upright_text(l.middle, tops[l.band], l.text));
    out.bottom = tops.back() + depth[bands - 1];
    if (left_out > 0) {
        out.bottom += picture::row_pitch;
        out.elements.push_back(picture::small_text(
            picture::page_width / 2.0, out.bottom,
            std::to_string(left_out) +
                " more ends: the intervals' CSV file (--intervals) lists them all",
            "middle"));
    }
    return out;
}

} // namespace speeds
