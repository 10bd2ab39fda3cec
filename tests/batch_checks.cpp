/*
 * Test helpers that list the numbers coprime to 30 in a range, run a kernel's counter over them in
 * batches of a chosen size, and describe the first place where the expected and found primes
 * disagree.
 */
#include "batch_checks.hpp"

#include <algorithm>
#include <ostream>

namespace batch_checks {

std::vector<std::uint32_t> wheel_numbers(std::uint64_t first, std::uint64_t last)
{
    std::vector<std::uint32_t> numbers;
    // The residues coprime to 30, in each stretch of 30 from a multiple of 30.
    for (std::uint64_t base = std::max<std::uint64_t>(first, 31) / 30 * 30; base <= last; base += 30) {
        for (const std::uint64_t residue : {1, 7, 11, 13, 17, 19, 23, 29}) {
            const std::uint64_t c = base + residue;
            if (c >= first && c > 30 && c <= last) {
                numbers.push_back(static_cast<std::uint32_t>(c));
            }
        }
    }
    return numbers;
}

std::vector<std::uint32_t> primes_found(const batch_kernel& kernel, const std::vector<std::uint32_t>& candidates,
                                        std::size_t batch_size)
{
    std::vector<std::uint32_t> primes;
    std::vector<std::uint32_t> batch;
    for (std::size_t first = 0; first < candidates.size(); first += batch_size) {
        // The last batch takes what remains, so it may be shorter than batch_size.
        const std::size_t size = std::min(batch_size, candidates.size() - first);
        // The counter gets a writable pointer into batch, so candidates stays as it was for the
        // later slices.
        batch.assign(candidates.begin() + static_cast<std::ptrdiff_t>(first),
                     candidates.begin() + static_cast<std::ptrdiff_t>(first + size));
        const std::size_t count = count_wheel_primes_with(kernel, batch.data(), size);
        // The first count entries of batch are taken as the primes found, in order.
        primes.insert(primes.end(), batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(count));
    }
    return primes;
}

std::string first_difference(const std::vector<std::uint32_t>& expected, const std::vector<std::uint32_t>& got)
{
    const auto [e, g] = std::mismatch(expected.begin(), expected.end(), got.begin(), got.end());
    if (e == expected.end() && g == got.end()) {
        return "none";
    }
    // At the first mismatch the smaller value is the one the other list lacks; if got ran out, the
    // expected value was missed.
    if (g == got.end() || (e != expected.end() && *e < *g)) {
        return std::to_string(*e) + " is prime and was not found";
    }
    return std::to_string(*g) + " was found prime and is not";
}

} // namespace batch_checks

// Lets the test framework print a kernel as its name.
void PrintTo(const batch_kernel& kernel, std::ostream* out)
{
    *out << kernel.name;
}
