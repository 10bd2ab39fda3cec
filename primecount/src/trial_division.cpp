#include "trial_division.hpp"

#include "integer_sqrt.hpp"
#include "tables.hpp"

bool is_wheel_prime(std::uint32_t c) noexcept
{
    const std::uint32_t root = integer_sqrt(c);
    std::uint32_t phase = 0;
    // root is at most 65535, so the divisor never comes near wrapping.
    for (std::uint32_t divisor = 7; divisor <= root; divisor += wheel_steps[phase], phase = next_phase(phase)) {
        if (c % divisor == 0) {
            return false;
        }
    }
    return true;
}
