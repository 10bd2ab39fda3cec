// The whole square root, which both the batch counter and the plain trial
// division use to know where a candidate's divisors end.
#pragma once

#include <cstdint>

// floor(sqrt(c)), exact for every 32-bit c.
std::uint32_t integer_sqrt(std::uint32_t c) noexcept;
