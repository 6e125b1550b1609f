// The name of the file made for a name given, as the tool shows it: Windows
// drops the blanks and dots that end a name's last part; Linux keeps them.

#include "platform/made_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct made_case {
    const char* name;
    std::string given;
    std::string made; // on Windows
};

void PrintTo(const made_case& c, std::ostream* os) {
    *os << c.name;
}

class WindowsMadeName : public testing::TestWithParam<made_case> {};

TEST_P(WindowsMadeName, DropsWhatWindowsDrops) {
    const made_case& c = GetParam();
    EXPECT_EQ(platform::without_dropped_ends(c.given, "/\\:"), c.made);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsMadeName,
    testing::Values(made_case{"TrailingBlank", "trail.txt ", "trail.txt"},
                    made_case{"TrailingDot", "trail.txt.", "trail.txt"},
                    made_case{"BlanksAndDotsMixed", "trail.txt. . ", "trail.txt"},
                    made_case{"LeadingAndInnerBlanksStay", "  my report .txt", "  my report .txt"},
                    made_case{"OnlyTheLastPart", "a. \\b .\\r.txt ", "a. \\b .\\r.txt"},
                    made_case{"AfterAForwardSlash", "a b/r.txt ..", "a b/r.txt"},
                    made_case{"AfterADriveColon", "C:r.txt.", "C:r.txt"},
                    // A tab is no blank Windows drops: it refuses the name.
                    made_case{"TabStays", "r.txt\t", "r.txt\t"},
                    // Characters before the ends stay whole: \xe9 (ANSI), and UTF-8 é.
                    made_case{"NotUtf8Byte", "r\xe9. ", "r\xe9"},
                    made_case{"Utf8Character", "caf\xc3\xa9 ", "caf\xc3\xa9"},
                    // No file is made for these: the name as given says what was asked.
                    made_case{"DotsAlone", "...", "..."},
                    made_case{"ParentFolder", "a\\..", "a\\.."},
                    made_case{"FolderThenBlanks", "a\\  ", "a\\  "},
                    made_case{"EndsInASeparator", "a\\", "a\\"}, made_case{"Empty", "", ""},
                    // These prefixes take the name to the file system as it is.
                    made_case{"LongPathPrefix", "\\\\?\\C:\\r.txt ", "\\\\?\\C:\\r.txt "},
                    made_case{"ObjectPrefix", "\\??\\C:\\r.txt.", "\\??\\C:\\r.txt."},
                    made_case{"DevicePrefixIsNormalised", "\\\\.\\C:\\r.txt ", "\\\\.\\C:\\r.txt"}),
    [](const testing::TestParamInfo<made_case>& info) { return std::string(info.param.name); });

// Blanks and dots that end a name are part of a Linux name.
TEST(MadeName, IsTheNameAsGivenOnThisSystem) {
    for (const char* given : {"trail.txt ", "trail.txt.", "a b/r.txt . "})
        EXPECT_EQ(platform::made_name(given), given);
}

} // namespace
