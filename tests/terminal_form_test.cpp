// A file name as a terminal shows it: every control in a visible form, every
// other byte as it is.

#include "report/terminal_form.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct form_case {
    std::string name;
    std::string shown;
};

TEST(TerminalForm, ShowsEveryControlAndKeepsEveryCharacter) {
    const form_case cases[] = {
        {"plain-name_1.txt", "plain-name_1.txt"},
        {std::string("a\0b", 3), "a^@b"},
        {"\x01\x1b[31m\x1f\x7f", "^A^[[31m^_^?"},
        // C1 controls in UTF-8: the first, the one-byte CSI, the last.
        {"\xc2\x80\xc2\x9b\xc2\x9f", "<U+0080><U+009B><U+009F>"},
        // The characters after them stay: U+00A0, é, €, U+FFFF, U+10FFFF.
        {"\xc2\xa0\xc3\xa9\xe2\x82\xac\xef\xbf\xbf\xf4\x8f\xbf\xbf",
         "\xc2\xa0\xc3\xa9\xe2\x82\xac\xef\xbf\xbf\xf4\x8f\xbf\xbf"},
        // Lone bytes 0x80 to 0x9F; those from 0xA0 up control nothing.
        {"\x80\x9b\x9d\x9f", "<80><9B><9D><9F>"},
        {"\xa0\xe9\xff", "\xa0\xe9\xff"},
        // Û, whose second byte is 0x9B, is a character like any other.
        {"\xc3\x9b", "\xc3\x9b"},
        // Continuation bytes of a character cut short, overlong or beyond
        // U+10FFFF, or of a surrogate, belong to no character.
        {"\xe2\x82", "\xe2<82>"},
        {"\xc1\x9b", "\xc1<9B>"},
        {"\xe0\x82\x9b", "\xe0<82><9B>"},
        {"\xed\xa0\x80", "\xed\xa0<80>"},
        {"\xf4\x90\x80\x80", "\xf4<90><80><80>"},
        {"\xf0\x8f\xbf\xbf", "\xf0<8F>\xbf\xbf"},
        // A lead byte right before a C1 byte takes it into no character.
        {"\xc2", "\xc2"},
        {"\xc2\x9b\x9b", "<U+009B><9B>"},
    };
    for (const form_case& c : cases)
        EXPECT_EQ(terminal_form(c.name), c.shown) << testing::PrintToString(c.name);
}

} // namespace
