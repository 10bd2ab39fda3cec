#include "integer_sqrt.hpp"

#include <cmath>

// The double nearest to sqrt(c) never rounds up across a whole number for c
// below 2^32, perfect squares included. (A float would: it gives 65536 for
// 4294967279.)
std::uint32_t integer_sqrt(std::uint32_t c) noexcept
{
    return static_cast<std::uint32_t>(std::sqrt(static_cast<double>(c)));
}
