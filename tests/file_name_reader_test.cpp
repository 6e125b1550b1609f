// The report file name as read from the input: up to a blank, which stays for
// the numeric reads; where names may be quoted, double quotes keep blanks in
// the name and are no part of it, and a line that ends inside them is told.

#include "streams/file_name_reader.h"
#include "streams/input_limits.h"
#include "typed_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct name_case {
    const char* name;
    std::string typed;
    bool quoted; // names may be quoted, as on Windows
    name_read outcome;
    std::string file_name;   // when read
    int next = end_of_input; // the byte left first in the input
};

void PrintTo(const name_case& c, std::ostream* os) {
    *os << c.name;
}

class FileNameReading : public testing::TestWithParam<name_case> {};

TEST_P(FileNameReading, TakesTheNameAndLeavesTheRest) {
    const name_case& c = GetParam();
    input_stream in;
    open_text_input(in, c.typed);
    std::string name = "left from before";
    EXPECT_EQ(read_file_name(in, name, c.quoted), c.outcome);
    if (c.outcome == name_read::read) {
        EXPECT_EQ(name, c.file_name);
        EXPECT_EQ(peek_byte(in), c.next);
    }
}

const std::string longest(file_name_limit, 'n');

INSTANTIATE_TEST_SUITE_P(
    Cases, FileNameReading,
    testing::Values(
        name_case{"PlainNameEndsAtABlank", " \r\n\treport.txt 2\n", true, name_read::read,
                  "report.txt", ' '},
        name_case{"QuotedNameKeepsItsBlanks", "\"my report.txt\" 2 1000\n", true, name_read::read,
                  "my report.txt", ' '},
        name_case{"QuotesAreNameCharactersWhereNamesHoldThem", "\"my report.txt\" 2\n", false,
                  name_read::read, "\"my", ' '},
        name_case{"QuotedNameKeepsATab", "\"a\tb.txt\"\r\n", true, name_read::read, "a\tb.txt",
                  '\r'},
        name_case{"QuotedFolderInThePath", "C:\\\"Jane Doe\"\\r.txt 1", true, name_read::read,
                  "C:\\Jane Doe\\r.txt", ' '},
        name_case{"TextAfterTheClosingQuoteJoinsTheName", "\"a b\".txt 2", true, name_read::read,
                  "a b.txt", ' '},
        name_case{"QuotedNameAtTheEndOfInput", "\"x y\"", true, name_read::read, "x y"},
        name_case{"LineFeedInsideQuotes", "\"my report.txt\n2\n", true, name_read::unclosed_quote,
                  ""},
        name_case{"CarriageReturnInsideQuotes", "\"my report.txt\r\" 2", true,
                  name_read::unclosed_quote, ""},
        name_case{"InputEndsInsideQuotes", "\"my report.txt", true, name_read::unclosed_quote, ""},
        name_case{"LoneQuote", "\" 2 1000\n", true, name_read::unclosed_quote, ""},
        name_case{"EmptyQuotesNameNothing", "\"\" 2\n", true, name_read::none, ""},
        name_case{"BlanksAloneNameNothing", "\"   \" 2\n", true, name_read::none, ""},
        name_case{"TabAndBlankAloneNameNothing", "\"\t \"\n", true, name_read::none, ""},
        // The reader keeps them: the system decides what it drops.
        name_case{"BlanksAroundANameStay", "\" r.txt \" 2\n", true, name_read::read, " r.txt ",
                  ' '},
        name_case{"EmptyQuotesAreANameWhereNamesHoldThem", "\"\" 2\n", false, name_read::read,
                  "\"\"", ' '},
        name_case{"NoNameBeforeTheEnd", " \n\t", true, name_read::none, ""},
        name_case{"LongestNameIsTaken", longest, false, name_read::read, longest},
        name_case{"OneByteMoreIsTooLong", longest + "n", false, name_read::too_long, ""},
        // The quotes are no part of the name: counted, the two would take it
        // over the limit.
        name_case{"QuotesDoNotCountTowardsTheLimit", "\"" + longest.substr(1) + "\"", true,
                  name_read::read, longest.substr(1)}),
    [](const testing::TestParamInfo<name_case>& info) { return std::string(info.param.name); });

} // namespace
