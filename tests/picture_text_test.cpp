// The picture layer's text: SVG coordinates and escaping, and text made to
// fit a width.

#include "picture/svg_text.h"
#include "picture/text_extent.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

struct num_case {
    double v;
    const char* text;
};

class Coordinates : public testing::TestWithParam<num_case> {};

TEST_P(Coordinates, HaveAtMostTwoDecimals) {
    EXPECT_EQ(svg::num(GetParam().v), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, Coordinates,
                         testing::Values(num_case{0, "0"}, num_case{-0.0, "0"},
                                         num_case{-0.004, "0"}, num_case{160, "160"},
                                         num_case{12.5, "12.5"}, num_case{-4.5, "-4.5"},
                                         num_case{0.125, "0.13"}, num_case{190.05, "190.05"},
                                         num_case{1.999, "2"}, num_case{-1234.567, "-1234.57"}));

TEST(SvgText, EscapesWhatXmlReserves) {
    EXPECT_EQ(svg::escaped("a<b & \"c\">"), "a&lt;b &amp; &quot;c&quot;&gt;");
}

// A report's name may be any bytes; the picture that carries it in its title
// must still be XML, so that every viewer opens it.
TEST(SvgText, KeepsAnyNameXml) {
    const std::pair<std::string, std::string> cases[] = {
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80.txt",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80.txt"},
        {"caf\xe9.txt", "caf&lt;E9&gt;.txt"}, // Latin-1, not UTF-8
        {"a\x1b[2J\tb\x7f", "a^[[2J^Ib^?"},   // controls
        {"\xc0\xaf\xed\xa0\x80",
         "&lt;C0&gt;&lt;AF&gt;&lt;ED&gt;&lt;A0&gt;&lt;80&gt;"}, // overlong, surrogate
        {"\xef\xbf\xbe\xf4\x90\x80\x80",
         "&lt;EF&gt;&lt;BF&gt;&lt;BE&gt;&lt;F4&gt;&lt;90&gt;&lt;80&gt;&lt;80&gt;"},
        {"cut \xe2\x82", "cut &lt;E2&gt;&lt;82&gt;"}, // a character cut at the end
        // The controls of the text's direction, as the terminal form shows
        // them; the characters beside their ranges stay.
        {"report\xe2\x80\xaetxt.ltr", "report&lt;U+202E&gt;txt.ltr"},
        {"\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\xaa\xe2\x81\xa6\xe2\x81\xa9",
         "&lt;U+200E&gt;&lt;U+200F&gt;&lt;U+202A&gt;&lt;U+2066&gt;&lt;U+2069&gt;"},
        {"\xe2\x80\x8d\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\xe2\x80\x8d\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(svg::escaped(name), shown) << name;
}

struct fitted_case {
    const char* fault;
    std::string text;
    double width;
    std::string kept_end; // what the fitted text must end with
};

class FittedText : public testing::TestWithParam<fitted_case> {};

// Shortened at the start, whole characters only, and no wider than asked.
TEST_P(FittedText, KeepsItsEndWithinTheWidth) {
    const fitted_case& c = GetParam();
    std::string got = picture::fitted(c.text, 13, c.width);
    EXPECT_LE(picture::text_width(got, {13}), c.width) << c.fault;
    EXPECT_TRUE(got.ends_with(c.kept_end)) << c.fault << ": " << got;
    // No UTF-8 sequence cut after the dots.
    std::string rest = got.starts_with("...") ? got.substr(3) : got;
    EXPECT_FALSE(!rest.empty() && (static_cast<unsigned char>(rest.front()) & 0xc0) == 0x80)
        << c.fault << ": " << got;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FittedText,
    testing::Values(fitted_case{"shortened though it fits", "r.txt", 200, "r.txt"},
                    fitted_case{"cut at its end", std::string(200, 'x') + "run.txt", 150,
                                "run.txt"},
                    fitted_case{"cut inside a character",
                                [] {
                                    std::string s;
                                    for (int i = 0; i < 80; ++i)
                                        s += "\xc3\xa9";
                                    return s + ".txt";
                                }(),
                                120, ".txt"}));

} // namespace
