// Trial division of one number: the plain reference that the batch counter's
// kernels are tested and measured against.
#pragma once

#include <cstdint>

// is_wheel_prime(c): whether c is prime.
//
// Domain: c coprime to 30 and above 30, which is every number a walk tests.
// Cost:   divides c by each number coprime to 30 from 7 up to floor(sqrt(c)),
//         composite ones such as 49 included, one at a time, and stops at the
//         first that divides it: up to 17,475 divisions for a prime near
//         2^32.
bool is_wheel_prime(std::uint32_t c) noexcept;
