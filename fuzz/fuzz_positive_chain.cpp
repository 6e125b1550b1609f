// Builds a chain of five positive doubles from a few shared significands and
// exponents taken from the fuzz bytes, so that rates coincide exactly or
// within units in the last place and values lie far apart, and checks every
// printed field and range note against the same numbers decided from the
// exact chain alone.
#include "fuzz_support.h"
#include "judged_chain.h"
#include "shared_part_chains.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Reads the fuzz bytes in order; 0 once they run out.
struct byte_reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    std::uint64_t next(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = v << 8 | (at < size ? data[at++] : 0);
        return v;
    }
};

// A significand in [1, 2) from 52 fraction bits.
double significand_of(std::uint64_t bits) {
    return std::bit_cast<double>(0x3ff0'0000'0000'0000ULL | (bits & 0x000f'ffff'ffff'ffffULL));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    byte_reader in{data, size};
    chain_parts p;
    const std::uint64_t shape = in.next(2);
    p.rates = static_cast<coincidence>(shape % static_cast<unsigned>(coincidence::count));
    p.reversed = (shape >> 3 & 1) != 0;
    p.nudged = static_cast<int>(shape >> 4 & 7) % 5;
    p.ulps = static_cast<int>(shape >> 7 & 7) - 3;
    // Three shared significands: one bit, few bits, any; each value picks one.
    const double shared[4] = {1, significand_of(in.next(1) << 44), significand_of(in.next(7)),
                              significand_of(in.next(2) << 36)};
    const std::uint64_t picks = in.next(2);
    // A shared base exponent, and each value's step from it: small steps
    // mostly, a step over the whole range where the top bit says so.
    const int base = static_cast<int>(in.next(2) % 2098) - 1074;
    for (int i = 0; i < 5; ++i) {
        p.significand[i] = shared[picks >> (2 * i) & 3];
        const std::uint64_t step = in.next(2);
        int offset = (step & 0x8000) != 0 ? static_cast<int>(step % 2098) - 1074
                                          : static_cast<int>(step % 33) - 16;
        p.exponent[i] = base + offset;
    }
    const typed_chain c = chain_of_parts(p);
    check(differences_from_exact(c).empty());
    return 0;
}
