// The drawer's own reading of names and bytes before any file is touched:
// the default output's name, /? on Windows, and what a report file's first
// bytes say about its encoding.

#include "draw/command_line.h"
#include "draw/report_encoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using draw::default_output;
using draw::report_encoding;

struct output_case {
    std::string report;
    std::string posix;   // the default output on POSIX
    std::string windows; // and on Windows
};

class DefaultOutput : public testing::TestWithParam<output_case> {};

// std::filesystem gives the names POSIX users have had so far; on Windows it
// would take the name through the ANSI code page, so the drawer does not.
TEST_P(DefaultOutput, ReplacesTheExtensionOfTheLastPart) {
    const output_case& c = GetParam();
    EXPECT_EQ(default_output(c.report), c.posix);
    EXPECT_EQ(std::filesystem::path(c.report).replace_extension(".svg").string(), c.posix);
    EXPECT_EQ(default_output(c.report, "/\\:"), c.windows);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DefaultOutput,
    testing::Values(output_case{"r.txt", "r.svg", "r.svg"},
                    output_case{"run", "run.svg", "run.svg"},
                    output_case{"a.b/run", "a.b/run.svg", "a.b/run.svg"},
                    output_case{"run.v1.txt", "run.v1.svg", "run.v1.svg"},
                    output_case{".report", ".report.svg", ".report.svg"},
                    output_case{".", "..svg", "..svg"}, output_case{"..", "...svg", "...svg"},
                    output_case{"dir/", "dir/.svg", "dir/.svg"},
                    output_case{"a.b\\run", "a.svg", "a.b\\run.svg"},
                    output_case{"C:run", "C:run.svg", "C:run.svg"},
                    output_case{"c.d:run", "c.svg", "c.d:run.svg"},
                    output_case{"caf\xc3\xa9_\xe6\x97\xa5\xe6\x9c\xac_\xf0\x9f\x98\x80.txt",
                                "caf\xc3\xa9_\xe6\x97\xa5\xe6\x9c\xac_\xf0\x9f\x98\x80.svg",
                                "caf\xc3\xa9_\xe6\x97\xa5\xe6\x9c\xac_\xf0\x9f\x98\x80.svg"}));

TEST(SlashQuestionMark, IsHelpOnWindowsOnly) {
    const draw::conventions windows{true, "/\\:", true};
    EXPECT_EQ(draw::read_command_line({"/?"}, windows).action, draw::command_action::help);
    EXPECT_EQ(draw::read_command_line({"r.txt", "/?"}, windows).action, draw::command_action::help);
    const draw::command posix = draw::read_command_line({"/?"});
    EXPECT_EQ(posix.action, draw::command_action::draw);
    EXPECT_EQ(posix.report, "/?");
    // After "--" it is a name on Windows too.
    EXPECT_EQ(draw::read_command_line({"--", "/?"}, windows).action, draw::command_action::draw);
}

// Windows programs take -? as /?; on Linux it is an option the drawer lacks.
TEST(DashQuestionMark, IsHelpOnWindowsOnly) {
    const draw::conventions windows{true, "/\\:", true};
    EXPECT_EQ(draw::read_command_line({"-?"}, windows).action, draw::command_action::help);
    EXPECT_EQ(draw::read_command_line({"r.txt", "-?"}, windows).action, draw::command_action::help);
    const draw::command posix = draw::read_command_line({"-?"});
    EXPECT_EQ(posix.action, draw::command_action::usage_error);
    EXPECT_EQ(posix.message, "invalid option -- '?'");
    const draw::command after_dashes = draw::read_command_line({"--", "-?"}, windows);
    EXPECT_EQ(after_dashes.action, draw::command_action::draw);
    EXPECT_EQ(after_dashes.report, "-?");
}

TEST(HelpText, NamesTheManualAsTheSystemHasIt) {
    EXPECT_TRUE(draw::help_text().ends_with("See quelmar-draw(1).\n"));
    EXPECT_TRUE(draw::help_text(true).ends_with("See quelmar-draw.html.\n"));
}

struct encoding_case {
    const char* name;
    std::string bytes;
    report_encoding encoding;
    std::string text; // when UTF-8
};

class ReportEncoding : public testing::TestWithParam<encoding_case> {};

TEST_P(ReportEncoding, IsToldBeforeTheReportIsRead) {
    const draw::report_text got = draw::report_text_of(GetParam().bytes);
    EXPECT_EQ(got.encoding, GetParam().encoding);
    if (GetParam().encoding == report_encoding::utf8) {
        EXPECT_EQ(got.text, GetParam().text);
    }
}

using std::string_literals::operator""s;

INSTANTIATE_TEST_SUITE_P(
    Bytes, ReportEncoding,
    testing::Values(
        encoding_case{"Plain", "\n\n\n quelmar\n", report_encoding::utf8, "\n\n\n quelmar\n"},
        encoding_case{"CrLf", "a\r\nb\r\n", report_encoding::utf8, "a\r\nb\r\n"},
        encoding_case{"Empty", "", report_encoding::utf8, ""},
        encoding_case{"Utf8Mark", "\xef\xbb\xbf\n q\n", report_encoding::utf8, "\n q\n"},
        encoding_case{"Utf8MarkOnly", "\xef\xbb\xbf", report_encoding::utf8, ""},
        // Only one mark is taken: a second is text, which the reader refuses.
        encoding_case{"TwoUtf8Marks", "\xef\xbb\xbf\xef\xbb\xbf\n", report_encoding::utf8,
                      "\xef\xbb\xbf\n"},
        encoding_case{"Utf16LittleEndian", "\xff\xfe\n\0"s, report_encoding::utf16, ""},
        encoding_case{"Utf16BigEndian", "\xfe\xff\0\n"s, report_encoding::utf16, ""},
        encoding_case{"Utf32LittleEndian", "\xff\xfe\0\0\n\0\0\0"s, report_encoding::utf32, ""},
        encoding_case{"Utf32BigEndian", "\0\0\xfe\xff\0\0\0\n"s, report_encoding::utf32, ""},
        encoding_case{"CarriageReturnsAlone", "\r\r\r quelmar\r", report_encoding::cr_only, ""},
        encoding_case{"CarriageReturnsAloneAfterAMark", "\xef\xbb\xbf\r\r a\r",
                      report_encoding::cr_only, ""},
        // One line feed makes it a text the reader judges line by line.
        encoding_case{"CarriageReturnsAndALineFeed", "\r\r a\n", report_encoding::utf8,
                      "\r\r a\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
