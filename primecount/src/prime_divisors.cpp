#include "prime_divisors.hpp"

#include <algorithm>

#include "divisibility.hpp"
#include "tables.hpp"

namespace {

// The root of the largest 32-bit number.
constexpr std::uint32_t largest_root = 65535;

// Every number coprime to 30 above 1 is either prime or the product of two
// such numbers from 7 up. So the primes from 7 on are the numbers of the
// wheel from 7 that no product of two of its numbers reaches: strike out the
// products, keep the rest. The wheel is stepped as the walks step it, by
// wheel_steps from phase 0, in loops of few statements: clang allows a
// constant expression far fewer steps than g++ does.
constexpr std::array<std::uint32_t, prime_divisor_count> find_prime_divisors() noexcept
{
    std::array<bool, largest_root + 1> product{};
    for (std::size_t a = 7, phase_a = 0; a * a <= largest_root;
         a += wheel_steps[phase_a], phase_a = (phase_a + 1) % 8) {
        for (std::size_t b = a, phase_b = phase_a; a * b <= largest_root;
             b += wheel_steps[phase_b], phase_b = (phase_b + 1) % 8) {
            product[a * b] = true;
        }
    }
    std::array<std::uint32_t, prime_divisor_count> primes{};
    std::size_t found = 0;
    for (std::uint32_t number = 7, phase = 0; number <= largest_root;
         number += wheel_steps[phase], phase = (phase + 1) % 8) {
        if (!product[number]) {
            // Past the last slot only if the count above is wrong, which
            // stops the compilation: a constant expression cannot write there.
            primes[found++] = number;
        }
    }
    // Fewer primes than slots leaves zeros, which the checks below reject.
    return primes;
}

constexpr std::array<prime_group, prime_group_count>
make_prime_groups(const std::array<std::uint32_t, prime_divisor_count>& primes) noexcept
{
    std::array<prime_group, prime_group_count> groups{};
    for (std::size_t i = 0; i < 8 * prime_group_count; ++i) {
        // The padding after the last prime: an inverse of 1 and a bound of 0
        // say that only 0 is divisible, and no candidate is 0.
        const divisor_test test = i < prime_divisor_count ? divisor_test_of(primes[i]) : divisor_test{1, 0};
        groups[i / 8].inverse[i % 8] = test.inverse;
        groups[i / 8].bound[i % 8] = test.bound;
    }
    return groups;
}

// Every prime of a group lies below the square of the group's first prime: so
// a candidate whose root reaches a group is above every prime of that group,
// and is never struck out by a divisor equal to itself.
constexpr bool
each_group_ends_below_its_first_prime_squared(const std::array<std::uint32_t, prime_divisor_count>& primes) noexcept
{
    for (std::size_t first = 0; first < prime_divisor_count; first += 8) {
        const std::size_t last = std::min(first + 7, prime_divisor_count - 1);
        if (primes[last] >= std::uint64_t{primes[first]} * primes[first]) {
            return false;
        }
    }
    return true;
}

// The primes, found when the program is compiled, and checked there.
constexpr std::array<std::uint32_t, prime_divisor_count> compiled_prime_divisors = find_prime_divisors();
static_assert(compiled_prime_divisors.front() == 7 && compiled_prime_divisors.back() == 65521,
              "from 7 to the largest prime below 2^16, every slot filled");
static_assert(std::uint64_t{prime_after_divisors} * prime_after_divisors > 0xFFFFFFFFU &&
              prime_after_divisors > largest_root);
static_assert(each_group_ends_below_its_first_prime_squared(compiled_prime_divisors));

} // namespace

#ifdef __EMSCRIPTEN__
// A WebAssembly module is downloaded before it runs: there the tables are
// made by the same functions when the program starts, in well under a
// millisecond, rather than carried as 78 KB of data. Made through functions
// that are not constexpr, they are left to run then.
namespace {
std::array<std::uint32_t, prime_divisor_count> primes_at_start() noexcept
{
    return find_prime_divisors();
}
} // namespace
const std::array<std::uint32_t, prime_divisor_count> prime_divisors = primes_at_start();

namespace {
std::array<prime_group, prime_group_count> groups_at_start() noexcept
{
    return make_prime_groups(prime_divisors);
}
} // namespace
const std::array<prime_group, prime_group_count> prime_groups = groups_at_start();
#else
constexpr std::array<std::uint32_t, prime_divisor_count> prime_divisors = compiled_prime_divisors;
constexpr std::array<prime_group, prime_group_count> prime_groups = make_prime_groups(prime_divisors);
#endif

std::size_t group_of_largest_prime_not_above(std::uint32_t root) noexcept
{
    const auto* above = std::upper_bound(prime_divisors.begin(), prime_divisors.end(), root);
    return static_cast<std::size_t>(above - prime_divisors.begin() - 1) / 8;
}
