/*
 * Reads command-line numbers as both an exact rational and the nearest double. nearest_double
 * takes the whole text through from_chars, and positive_number then requires both readings above 0
 * and the double finite. positive_list and order_list build number_list values, stopping at the
 * first bad item with a word in wrong. Order ranges are stepped in exact arithmetic, and their
 * text is made by decimal_text.
 */
#include "speeds/typed_numbers.h"

#include "design/exact_decimal.h"

#include <charconv>
#include <cmath>

namespace speeds {

namespace {

// --orders FROM:TO:STEP lists at most this many orders: far beyond any engine.
constexpr std::size_t most_orders = 10'000;
// A generated order's decimal digits: an exact decimal's fraction ends long
// before this.
constexpr int most_fraction_digits = 60;

// Splits at each separator and keeps empty parts: "1,,2" gives 1, an empty part and 2, and empty
// text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

// from_chars takes no leading plus sign, so it is dropped here first.
std::optional<double> nearest_double(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Beyond the doubles either way: no finite value above 0 stands for it.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<exact_rational> whole_decimal(std::string_view text) {
    if (!nearest_double(text))
        return std::nullopt;
    return exact_decimal(text);
}

std::optional<typed_number> positive_number(std::string_view text) {
    const std::optional<exact_rational> exact = exact_decimal(text);
    const std::optional<double> value = nearest_double(text);
    if (!exact || !value || *exact <= 0 || !std::isfinite(*value) || *value <= 0)
        return std::nullopt;
    return typed_number{std::string(text), *exact};
}

// Items already read stay in numbers when a later one sets wrong.
number_list positive_list(std::string_view text) {
    number_list list;
    for (std::string_view item : split(text, ',')) {
        if (item.empty()) {
            list.wrong = "an empty item";
            return list;
        }
        std::optional<typed_number> n = positive_number(item);
        if (!n) {
            list.wrong = "an item that is no number above 0";
            return list;
        }
        list.numbers.push_back(std::move(*n));
    }
    return list;
}

// Multiplies by 10 until the value is whole, at most 60 times, then puts the point back. Example:
// 1/20 becomes 5 after two steps; padded to 005 and given its point, it reads 0.05.
std::string decimal_text(const exact_rational& x) {
    using boost::multiprecision::cpp_int;
    exact_rational scaled = x;
    int fraction_digits = 0;
    while (denominator(scaled) != 1 && fraction_digits < most_fraction_digits) {
        scaled *= 10;
        ++fraction_digits;
    }
    std::string digits = numerator(scaled).str();
    if (fraction_digits == 0)
        return digits;
    if (digits.size() <= static_cast<std::size_t>(fraction_digits))
        digits.insert(0, static_cast<std::size_t>(fraction_digits) - digits.size() + 1, '0');
    digits.insert(digits.size() - static_cast<std::size_t>(fraction_digits), ".");
    while (digits.back() == '0')
        digits.pop_back();
    if (digits.back() == '.')
        digits.pop_back();
    return digits;
}

// four-stroke expands to the 24 orders 0.5 to 12 by 0.5, and two-stroke to 1 through 15; text with
// no colon is a plain comma list.
number_list order_list(std::string_view text) {
    if (text == "four-stroke")
        return order_list("0.5:12:0.5");
    if (text == "two-stroke")
        return order_list("1:15:1");
    const std::vector<std::string_view> range = split(text, ':');
    if (range.size() == 1)
        return positive_list(text);
    number_list list;
    if (range.size() != 3) {
        list.wrong = "a range that is not FROM:TO:STEP";
        return list;
    }
    const std::optional<typed_number> from = positive_number(range[0]);
    const std::optional<typed_number> to = positive_number(range[1]);
    const std::optional<typed_number> step = positive_number(range[2]);
    if (!from || !to || !step) {
        list.wrong = "a range whose FROM, TO or STEP is no number above 0";
        return list;
    }
    if (from->exact > to->exact) {
        list.wrong = "a range whose FROM is above its TO";
        return list;
    }
    // A quotient below 10000 means at most 10000 orders: 1:10000:1 passes with 10000 orders, while
    // 1:10001:1 is refused.
    if ((to->exact - from->exact) / step->exact >= most_orders) {
        list.wrong = "a range of more than 10000 orders";
        return list;
    }
    // Exact addition lands on TO without drift: 0.1:0.3:0.1 gives 0.1, 0.2 and 0.3.
    for (exact_rational order = from->exact; order <= to->exact; order += step->exact)
        list.numbers.push_back({decimal_text(order), order});
    return list;
}

} // namespace speeds
