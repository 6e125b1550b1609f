#pragma once

// The page every picture is drawn on: its width, margins and font sizes, in
// pixels. At 16 cm, a report's text width, a pixel is 0.709 pt: 13 pixels
// make 9.2 pt, the least a printed picture's text may be.
namespace picture {

inline constexpr int page_width = 640;
inline constexpr double side_margin = 8;
inline constexpr double line_width = page_width - 2 * side_margin; // margin to margin
// The tallest picture that fits an A4 page inside 2.5 cm margins when it is
// 16 cm wide: 24.7 cm of height.
inline constexpr double page_height_limit = page_width * 24.7 / 16;
inline constexpr double title_y = 26; // a picture's title's baseline, from its top
inline constexpr double title_size = 16;
inline constexpr double text_size = 14;
inline constexpr double small_size = 13; // the smallest text of the pictures
inline constexpr double row_pitch = 17;  // between lines of small text
// Small text's baseline under the point its figures are centred on.
inline constexpr double small_centre_drop = 4.5;

} // namespace picture
