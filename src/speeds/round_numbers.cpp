#include "speeds/round_numbers.h"

#include "speeds/typed_numbers.h"

#include <array>
#include <string>

namespace speeds {

namespace {

// m times ten to the e, the double nearest to it.
double decimal(const char* m, int e) {
    return *nearest_double(std::string(m) + "e" + std::to_string(e));
}

// The exponent of the greatest power of ten at most v.
int decade_of(double v) {
    int e = 0;
    while (e < 308 && decimal("1", e + 1) <= v)
        ++e;
    while (e > -323 && decimal("1", e) > v)
        --e;
    return e;
}

} // namespace

double round_at_least(double v) {
    constexpr std::array<const char*, 10> steps{"1", "1.2", "1.5", "2", "2.5",
                                                "3", "4",   "5",   "6", "8"};
    const int e = decade_of(v);
    for (const char* m : steps)
        if (decimal(m, e) >= v)
            return decimal(m, e);
    return decimal("1", e + 1);
}

double power_of_ten_at_most(double v) {
    return decimal("1", decade_of(v));
}

} // namespace speeds
