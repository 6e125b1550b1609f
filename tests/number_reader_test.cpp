// What each numeric read gives: its outcome, the value, how that value differs
// from the text typed, and what it leaves in the input for the next read.

#include "streams/number_reader.h"
#include "typed_input.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double unchanged = -777; // what a failed read must leave in place

// One read and what it must give.
struct expected_read {
    read_outcome outcome;
    double value = unchanged;
    number_change change = number_change::none;
};

expected_read got(double value, number_change change = number_change::none) {
    return {read_outcome::read, value, change};
}
const expected_read not_a_number{read_outcome::not_a_number};
const expected_read ended{read_outcome::ended};

struct read_case {
    std::string input;
    std::vector<expected_read> reads;
    std::string left; // what the reads leave in the input
};

std::string remaining(input_stream& in) {
    return std::string(in.buffer.data() + in.position, in.length - in.position);
}

const char* outcome_name(read_outcome outcome) {
    switch (outcome) {
    case read_outcome::read:
        return "read";
    case read_outcome::not_a_number:
        return "not_a_number";
    case read_outcome::ended:
        return "ended";
    }
    return "?";
}

TEST(NumberReader, ReadsTokensAndLeavesTheRest) {
    using change = number_change;
    const double inf = std::numeric_limits<double>::infinity();
    const double denorm_min = std::numeric_limits<double>::denorm_min();
    const std::string long_fraction = "0." + std::string(398, '1');
    const std::string limit_digits(number_text_limit, '1');
    const read_case cases[] = {
        {"", {ended, ended}, ""},
        {" \t\r\n\v\f", {ended}, ""},
        {"7", {got(7), ended}, ""},
        {"12", {got(12), ended}, ""},
        {"7\r\n8", {got(7), got(8), ended}, ""},
        {" \t\r\n\v\f+.5e-1", {got(0.05)}, ""},
        {"-0", {got(-0.0)}, ""},

        // A sign or point alone is lost, and the end comes only on the next read.
        {"-", {not_a_number, ended}, ""},
        {".\n", {not_a_number, ended}, ""},
        {"-\n7", {not_a_number, got(7)}, ""},
        {".\n7", {not_a_number, got(7)}, ""},
        {"+ 3", {not_a_number, got(3), ended}, ""},
        // A character no read takes fails every read after it.
        {"x", {not_a_number, not_a_number, not_a_number}, "x"},
        {"x 7", {not_a_number, not_a_number}, "x 7"},
        {"-x", {not_a_number, not_a_number}, "x"},
        {"e5", {not_a_number, not_a_number}, "e5"},
        {".e5", {not_a_number, not_a_number}, "e5"},

        // Cut at a character that cannot continue the number.
        {"1,5", {got(1, change::cut_by_character), not_a_number, not_a_number}, ",5"},
        {"2,5", {got(2, change::cut_by_character), not_a_number}, ",5"},
        {"100Nm", {got(100, change::cut_by_character), not_a_number}, "Nm"},
        {"1.2.3", {got(1.2, change::cut_by_character), got(0.3)}, ""},
        {"1e5e5", {got(1e5, change::cut_by_character), not_a_number}, "e5"},
        // Before the range: the character is what the user can mend.
        {"1e400x", {got(inf, change::cut_by_character), not_a_number}, "x"},
        {limit_digits.substr(1) + "x", {got(inf, change::cut_by_character), not_a_number}, "x"},

        // An e with no exponent digit is taken and adds nothing.
        {"5e 3", {got(5, change::exponent_missing), got(3), ended}, ""},
        {"5e+ 3", {got(5, change::exponent_missing), got(3), ended}, ""},
        {"5E+\n3", {got(5, change::exponent_missing), got(3)}, ""},
        {"5e", {got(5, change::exponent_missing), ended}, ""},
        {"0e ", {got(0, change::exponent_missing), ended}, ""},
        // Before the cut at the character after it.
        {"5e+x", {got(5, change::exponent_missing), not_a_number}, "x"},
        {"1e-x", {got(1, change::exponent_missing), not_a_number}, "x"},

        // Beyond the range of doubles: the leading digit's place decides
        // between infinity and zero, however long the digits or the exponent.
        {"1e400 -1e400", {got(inf, change::beyond_range), got(-inf, change::beyond_range)}, ""},
        {"1e-400 -1e-400", {got(0.0, change::beyond_range), got(-0.0, change::beyond_range)}, ""},
        {"1e99999999999999999999 1e-99999999999999999999",
         {got(inf, change::beyond_range), got(0.0, change::beyond_range)},
         ""},
        {"0." + std::string(340, '0') + "1", {got(0.0, change::beyond_range)}, ""},
        // 1e-331: the zeros after the point place the digit before the exponent.
        {"0." + std::string(340, '0') + "1e10", {got(0.0, change::beyond_range)}, ""},
        // Exactly the limit, then the end: not cut.
        {"-0." + std::string(345, '0') + "1", {got(-0.0, change::beyond_range)}, ""},
        {std::string(340, '0') + "1e-400", {got(0.0, change::beyond_range)}, ""},
        {std::string(340, '9'), {got(inf, change::beyond_range)}, ""},
        {limit_digits + " 2", {got(inf, change::beyond_range), got(2)}, ""},
        {"0.0001e1000000000 1e-1000000000",
         {got(inf, change::beyond_range), got(0.0, change::beyond_range)},
         ""},
        {"0.0001e9999999999 1" + std::string(300, '0') + "e-9999999999",
         {got(inf, change::beyond_range), got(0.0, change::beyond_range)},
         ""},
        {"2.4703282292062327e-324", {got(0.0, change::beyond_range)}, ""},
        // No nonzero digit: 0 is what was typed.
        {"0e99999999999 -0e-99999999999", {got(0.0), got(-0.0)}, ""},

        // Below the smallest normal double: fewer digits kept than typed.
        {"1.001e-322", {got(20 * denorm_min, change::too_small)}, ""},
        {"-1e-320", {got(-2024 * denorm_min, change::too_small)}, ""},
        {"4.9406564584124654e-324", {got(denorm_min, change::too_small)}, ""},
        {"2.4703282292062328e-324", {got(denorm_min, change::too_small)}, ""},
        {"2.2250738585072009e-308",
         {got(std::numeric_limits<double>::min() - denorm_min, change::too_small)},
         ""},
        {"2.2250738585072014e-308", {got(std::numeric_limits<double>::min())}, ""},

        // Correctly rounded.
        {"9007199254740993", {got(9007199254740992.0)}, ""},
        {"1.00000000000000011102230246251565404236316680908203125", {got(1.0)}, ""},
        {"1.00000000000000011102230246251565404236316680908203126",
         {got(std::nextafter(1.0, 2.0))},
         ""},

        // At most the limit in one read: the rest is the next number, and the
        // cut at the limit comes before every other change.
        {limit_digits + "25", {got(inf, change::cut_at_limit), got(25)}, ""},
        {long_fraction,
         {got(0.1111111111111111, change::cut_at_limit), got(1.1111111111111111e50)},
         ""},
        {"0." + std::string(346, '1') + "e5",
         {got(0.1111111111111111, change::cut_at_limit), got(5)},
         ""},
        // Cut inside the exponent: what was taken counts.
        {"1" + std::string(346, '0') + "e-400", {got(inf, change::cut_at_limit), got(400)}, ""},
        {"1" + std::string(345, '0') + "e-400", {got(inf, change::cut_at_limit), got(0.0)}, ""},
        {"1" + std::string(399, '0'), {got(inf, change::cut_at_limit), got(0.0)}, ""},
    };
    for (const read_case& c : cases) {
        ASSERT_LE(c.input.size(), input_stream{}.buffer.size());
        input_stream in;
        open_text_input(in, c.input);
        for (std::size_t i = 0; i < c.reads.size(); ++i) {
            const expected_read& want = c.reads[i];
            SCOPED_TRACE(testing::Message() << '"' << c.input.substr(0, 60) << "\" read " << i);
            double value = unchanged;
            number_change change = number_change::cut_at_limit;
            const read_outcome outcome = read_number(in, value, change);
            EXPECT_STREQ(outcome_name(outcome), outcome_name(want.outcome));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(want.value))
                << "gave " << value << ", not " << want.value;
            EXPECT_EQ(change, want.change);
        }
        EXPECT_EQ(remaining(in), c.left) << c.input.substr(0, 60);
    }
}

TEST(NumberReader, TakesAtMostTheLimitInOneRead) {
    input_stream in;
    open_text_input(in, std::string(400, '7'));
    double value = 0;
    ASSERT_EQ(read_number_value(in, value), read_outcome::read);
    EXPECT_EQ(in.position, static_cast<std::size_t>(number_text_limit));
}

} // namespace
