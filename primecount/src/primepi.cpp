#include "primepi.hpp"

#include <array>

#include "batch_count.hpp"
#include "tables.hpp"

namespace {

// The only prime between the last checkpoint, 4294967280, and 2^32.
constexpr std::uint32_t largest_32bit_prime = 4294967291;

// The coarse stride of the checkpoint search; the last index, 1040, is a
// multiple of it, so the coarse stage ends on the table's last entry at most.
constexpr std::size_t search_stride = 40;
static_assert((checkpoint_count - 1) % search_stride == 0);

// The index of the last checkpoint whose point is not above n, for
// 30 <= n < checkpoint_table.back().point: strides of 40 up to the first point
// not below n, then single steps back (at most 40).
std::size_t last_checkpoint_not_above(std::uint32_t n) noexcept
{
    std::size_t k = search_stride;
    while (checkpoint_table[k].point < n) {
        k += search_stride;
    }
    while (checkpoint_table[k].point > n) {
        --k;
    }
    return k;
}

// The count at n: lo's count plus the primes in (lo.point, n]. The candidates
// are the numbers coprime to 30 from lo.point + 1 up to n, handed to the
// counter a full batch at a time, and what is left at the end.
//
// Needs: lo a checkpoint (a multiple of 30, at least 30) with lo.point <= n,
//        and n < 4294967280. Then every candidate is coprime to 30 and above
//        30, as the counter wants; lo's count already holds 2, 3 and 5; and
//        c += step, at most c + 6 <= n + 6, cannot wrap. primepi() walks only
//        below the last checkpoint, 4294967280, and from a checkpoint not
//        above n.
std::uint32_t walk_up(checkpoint lo, std::uint32_t n) noexcept
{
    std::uint32_t count = lo.count;
    std::array<std::uint32_t, batch_capacity> batch;
    std::size_t filled = 0; // batch[0, filled) holds the candidates not yet counted
    // lo.point is a multiple of 30: lo.point + 1 is the first number above it
    // that is coprime to 30, and its residue is 1.
    constexpr std::uint32_t first_phase = forward_phase_of(1);
    std::uint32_t phase = first_phase;
    for (std::uint32_t c = lo.point + 1; c <= n; c += wheel_steps[phase], phase = next_phase(phase)) {
        batch[filled++] = c;
        if (filled == batch.size()) {
            count += static_cast<std::uint32_t>(count_wheel_primes(batch.data(), filled));
            filled = 0;
        }
    }
    return count + static_cast<std::uint32_t>(count_wheel_primes(batch.data(), filled));
}

// The count at n: hi's count less the primes in (n, hi.point). The candidates
// are the numbers coprime to 30 from hi.point - 1 down to the last one above
// n. The counter wants each batch ascending, so the walk fills a batch from
// its end down to its start, and hands it over when it is full.
//
// Needs: hi a checkpoint (a multiple of 30) with n < hi.point, and n >= 30.
//        Then every candidate is coprime to 30 and above 30, as the counter
//        wants; and c -= step, from c > n >= 30 by at most 6, cannot wrap.
//        primepi() walks down only from the checkpoint above n, and only for
//        n >= 37, past small_counts.
std::uint32_t walk_down(checkpoint hi, std::uint32_t n) noexcept
{
    std::uint32_t count = hi.count;
    std::array<std::uint32_t, batch_capacity> batch;
    std::size_t first = batch.size(); // batch[first, end) holds the candidates not yet counted
    // hi.point is a multiple of 30: hi.point - 1 is the first number below it
    // that is coprime to 30, and its residue is 29.
    constexpr std::uint32_t first_phase = backward_phase_of(29);
    std::uint32_t phase = first_phase;
    for (std::uint32_t c = hi.point - 1; c > n; c -= wheel_steps[phase], phase = previous_phase(phase)) {
        batch[--first] = c;
        if (first == 0) {
            count -= static_cast<std::uint32_t>(count_wheel_primes(batch.data(), batch.size()));
            first = batch.size();
        }
    }
    return count - static_cast<std::uint32_t>(count_wheel_primes(batch.data() + first, batch.size() - first));
}

} // namespace

std::uint32_t primepi(std::uint32_t n) noexcept
{
    if (n < small_counts.size()) {
        return small_counts[n];
    }
    const checkpoint last = checkpoint_table.back();
    if (n >= last.point) {
        return last.count + (n >= largest_32bit_prime ? 1 : 0);
    }

    const std::size_t k = last_checkpoint_not_above(n);
    const checkpoint lo = checkpoint_table[k];
    const checkpoint hi = checkpoint_table[k + 1];
    if (n == lo.point) {
        return lo.count;
    }
    // lo.point + hi.point needs 33 bits from the middle of the range on.
    const std::uint32_t mid = lo.point + (hi.point - lo.point) / 2;
    return n <= mid ? walk_up(lo, n) : walk_down(hi, n);
}
