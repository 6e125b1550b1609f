/*
 * Computes the value at each sweep step, linearly or geometrically, and builds a chain with that
 * one value replaced. It also runs blocks of steps in rounds across threads and hands their text
 * on in step order.
 */
#include "design/sweep.h"

#include "math/plain_log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <thread>
#include <vector>

// The logarithms are found once here, so each step costs only a single exponential.
swept_values::swept_values(const sweep& s) : sweep_(s) {
    if (s.geometric) {
        log_from_ = plain_math::log(s.from);
        log_to_ = plain_math::log(s.to);
    }
}

double swept_values::operator()(std::uint64_t step) const {
    const sweep& s = sweep_;
    // The ends are returned exactly rather than through exp(log). Between them, a linear sweep
    // from 0 to 8 over 5 steps gives 4 at step 2.
    if (step == 0)
        return s.from;
    if (step + 1 >= s.steps)
        return s.to;
    const double fraction = static_cast<double>(step) / static_cast<double>(s.steps - 1);
    if (!s.geometric)
        return s.from + (s.to - s.from) * fraction;
    return plain_math::exp(log_from_ + (log_to_ - log_from_) * fraction);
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
    // A count of 0 for workers or block size is raised to 1, because otherwise the rounds would
    // never advance.
    workers = std::max(workers, 1u);
    block_steps = std::max<std::uint64_t>(block_steps, 1);
    std::vector<std::string> texts(workers);
    std::vector<std::exception_ptr> failures(workers);
    for (std::uint64_t round_first = 0; round_first < steps;) {
        // One round: a block for each worker, the first on this thread.
        std::vector<std::uint64_t> ends;
        std::uint64_t first = round_first;
        // ends holds each block's cumulative end. With 10 steps, blocks of 4 and 2 workers, the
        // rounds have ends {4, 8} and then {10}.
        for (unsigned w = 0; w < workers && first < steps; ++w) {
            first = std::min(steps, first + block_steps);
            ends.push_back(first);
        }
        const unsigned used = static_cast<unsigned>(ends.size());
        // Block w starts where block w - 1 ends. Each worker touches only its own texts and
        // failures slots, so no lock is needed.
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
        // The calling thread makes block 0, and all threads are joined before any result is read.
        run(0);
        for (std::thread& t : threads)
            t.join();
        // Failures are checked before any text is taken, so no block of a failed round is handed
        // on.
        for (unsigned w = 0; w < used; ++w)
            if (failures[w])
                std::rethrow_exception(failures[w]);
        for (unsigned w = 0; w < used; ++w)
            take(texts[w]);
        round_first = first;
    }
}
