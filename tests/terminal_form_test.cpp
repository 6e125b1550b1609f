// A file name as a terminal shows it: every control in a visible form, every
// other byte as it is.

#include "report/terminal_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        // The controls of the text's direction, which would turn the line
        // around: the ends of each range, and a character beside each.
        {"report\xe2\x80\xaetxt.ltr", "report<U+202E>txt.ltr"},
        {"\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\xaa\xe2\x81\xa6\xe2\x81\xa9",
         "<U+200E><U+200F><U+202A><U+2066><U+2069>"},
        {"\xe2\x80\x8d\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\xe2\x80\x8d\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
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

// A byte that begins no UTF-8 character (C0, C1: overlong; F5 to FF: beyond
// U+10FFFF or no form at all) takes no continuation bytes with it: those
// after it show as lone bytes, whatever form the lead would have had.
TEST(TerminalForm, ByteThatBeginsNoCharacterTakesNothingWithIt) {
    std::vector<unsigned char> leads = {0xc0, 0xc1};
    for (int lead = 0xf5; lead <= 0xff; ++lead)
        leads.push_back(static_cast<unsigned char>(lead));
    for (unsigned char lead : leads) {
        const std::string name = std::string(1, static_cast<char>(lead)) + "\x80\x9b\xbf\x80";
        const std::string shown = std::string(1, static_cast<char>(lead)) + "<80><9B>\xbf<80>";
        EXPECT_EQ(terminal_form(name), shown) << testing::PrintToString(name);
    }
}

// A character cut short at each of its lengths, then an escape sequence: the
// escape is no part of the character and shows in caret notation.
TEST(TerminalForm, CharacterCutShortLeavesTheEscapeAfterItVisible) {
    const form_case cases[] = {
        {"\xc3\x1b[2J", "\xc3^[[2J"},
        {"\xe2\x1b[2J", "\xe2^[[2J"},
        {"\xe2\x82\x1b[2J", "\xe2<82>^[[2J"},
        {"\xf0\x1b[2J", "\xf0^[[2J"},
        {"\xf0\x9f\x1b[2J", "\xf0<9F>^[[2J"},
        {"\xf0\x9f\x98\x1b[2J", "\xf0<9F><98>^[[2J"},
        {"\xf4\x8f\xbf\x1b[2J", "\xf4<8F>\xbf^[[2J"},
        // Cut short by a C1 control or a lead byte instead.
        {"\xf0\x9f\x98\xc2\x9b", "\xf0<9F><98><U+009B>"},
        {"\xe2\x82\xe2\x82\xac", "\xe2<82>\xe2\x82\xac"},
    };
    for (const form_case& c : cases)
        EXPECT_EQ(terminal_form(c.name), c.shown) << testing::PrintToString(c.name);
}

} // namespace
