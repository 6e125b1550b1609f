#include "design/sweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <thread>
#include <vector>

namespace {

// ln 2 as a pair: hi has 32 significant bits, so k hi is exact for the
// |k| < 2^21 that steps between doubles need.
constexpr double ln2_hi = 0x1.62e42fefap-1;
constexpr double ln2_lo = 0x1.cf79abc9e3b3ap-40;

// 1 / n, rounded when the program is compiled: the same bits on every build.
constexpr std::array<double, 28> reciprocal = [] {
    std::array<double, 28> r{};
    for (int n = 1; n < 28; ++n)
        r[static_cast<std::size_t>(n)] = 1.0 / n;
    return r;
}();

// log x for a positive finite x, from x = m 2^e with m in [sqrt 1/2, sqrt 2)
// and log m = 2 atanh z, z = (m - 1) / (m + 1), |z| < 0.172: the odd series
// to z^27 leaves less than 0.172^29 / 29 < 2^-78.
double plain_log(double x) {
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < 0.70710678118654752) {
        m *= 2;
        --e;
    }
    const double z = (m - 1) / (m + 1);
    const double z2 = z * z;
    double sum = 0;
    for (int k = 27; k >= 1; k -= 2)
        sum = sum * z2 + reciprocal[k];
    return e * ln2_hi + (e * ln2_lo + 2 * z * sum);
}

// e^y for |y| below 1100: y = k ln 2 + r, |r| <= 0.35, and the Taylor series
// of e^r to r^22 leaves less than 0.35^23 / 23! < 2^-100.
double plain_exp(double y) {
    const double k = std::nearbyint(y / ln2_hi);
    const double r = (y - k * ln2_hi) - k * ln2_lo;
    double sum = 1;
    for (int n = 22; n >= 1; --n)
        sum = 1 + sum * r * reciprocal[n];
    return std::ldexp(sum, static_cast<int>(k));
}

} // namespace

swept_values::swept_values(const sweep& s) : sweep_(s) {
    if (s.geometric) {
        log_from_ = plain_log(s.from);
        log_to_ = plain_log(s.to);
    }
}

double swept_values::operator()(std::uint64_t step) const {
    const sweep& s = sweep_;
    if (step == 0)
        return s.from;
    if (step + 1 >= s.steps)
        return s.to;
    const double fraction = static_cast<double>(step) / static_cast<double>(s.steps - 1);
    if (!s.geometric)
        return s.from + (s.to - s.from) * fraction;
    return plain_exp(log_from_ + (log_to_ - log_from_) * fraction);
}

double swept_value(const sweep& s, std::uint64_t step) {
    return swept_values(s)(step);
}

chain_values chain_at(const sweep& s, std::uint64_t step) {
    chain_values values = s.base;
    values[s.swept] = swept_value(s, step);
    return values;
}

void in_ordered_blocks(std::uint64_t steps, std::uint64_t block_steps, unsigned workers,
                       const make_block& make, const take_block& take) {
    workers = std::max(workers, 1u);
    block_steps = std::max<std::uint64_t>(block_steps, 1);
    std::vector<std::string> texts(workers);
    std::vector<std::exception_ptr> failures(workers);
    for (std::uint64_t round_first = 0; round_first < steps;) {
        // One round: a block for each worker, the first on this thread.
        std::vector<std::uint64_t> ends;
        std::uint64_t first = round_first;
        for (unsigned w = 0; w < workers && first < steps; ++w) {
            first = std::min(steps, first + block_steps);
            ends.push_back(first);
        }
        const unsigned used = static_cast<unsigned>(ends.size());
        auto run = [&](unsigned w) {
            try {
                texts[w].clear();
                make(w == 0 ? round_first : ends[w - 1], ends[w], texts[w]);
            } catch (...) {
                failures[w] = std::current_exception();
            }
        };
        std::vector<std::thread> threads;
        for (unsigned w = 1; w < used; ++w)
            threads.emplace_back(run, w);
        run(0);
        for (std::thread& t : threads)
            t.join();
        for (unsigned w = 0; w < used; ++w)
            if (failures[w])
                std::rethrow_exception(failures[w]);
        for (unsigned w = 0; w < used; ++w)
            take(texts[w]);
        round_first = first;
    }
}
