/*
 * Builds wheel_turns when the program is compiled: turn t's lanes hold the divisibility tests of
 * the eight numbers coprime to 30 from 30t + 7, with the turn count checked against 65535.
 */
#include "wheel_divisors.hpp"

#include "divisibility.hpp"
#include "tables.hpp"

namespace {

constexpr std::array<wheel_turn, wheel_turn_count> make_wheel_turns() noexcept
{
    std::array<wheel_turn, wheel_turn_count> turns{};
    std::uint32_t divisor = first_divisor_of_turn(0);
    for (wheel_turn& turn : turns) {
        for (std::size_t phase = 0; phase < wheel_steps.size(); ++phase) {
            const divisor_test test = divisor_test_of(divisor);
            turn.inverse[phase] = test.inverse;
            turn.bound[phase] = test.bound;
            // The eight steps sum to 30, so after a turn divisor is the next turn's first divisor.
            divisor += wheel_steps[phase];
        }
    }
    return turns;
}

} // namespace

// Neither more nor fewer turns than the roots of 32-bit numbers need.
static_assert(first_divisor_of_turn(wheel_turn_count - 1) <= 65535 && first_divisor_of_turn(wheel_turn_count) > 65535);

constexpr std::array<wheel_turn, wheel_turn_count> wheel_turns = make_wheel_turns();
