// Speed of the count, and of each batch kernel against the plain trial
// division on the same numbers. Run by hand (doc/speed.md); it is not a test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "batch_count.hpp"
#include "primepi.hpp"
#include "tables.hpp"
#include "trial_division.hpp"

namespace {

void primepi_of(benchmark::State& state)
{
    const auto n = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(primepi(n));
    }
}
// 1000: a short walk; 1000000000: a middling one; 4292870130: the midpoint of
// the last two checkpoints, one of the longest walks over the largest numbers.
BENCHMARK(primepi_of)->Arg(1000)->Arg(1000000000)->Arg(4292870130)->Unit(benchmark::kMicrosecond);

// The candidates of that count: the numbers coprime to 30 from the
// second-to-last checkpoint up to the midpoint of the last two.
const std::vector<std::uint32_t>& slowest_walk()
{
    static const std::vector<std::uint32_t> candidates = [] {
        std::vector<std::uint32_t> numbers;
        const std::uint32_t lo = checkpoint_table[checkpoint_count - 2].point;
        const std::uint32_t mid = lo + (checkpoint_table[checkpoint_count - 1].point - lo) / 2;
        for (std::uint32_t c = lo + 1; c <= mid; ++c) {
            if (c % 2 != 0 && c % 3 != 0 && c % 5 != 0) {
                numbers.push_back(c);
            }
        }
        return numbers;
    }();
    return candidates;
}

// The reference: one candidate at a time, one division at a time.
void slowest_walk_by_scalar(benchmark::State& state)
{
    const std::vector<std::uint32_t>& candidates = slowest_walk();
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::count_if(candidates.begin(), candidates.end(), is_wheel_prime));
    }
    state.counters["candidates"] = static_cast<double>(candidates.size());
}
BENCHMARK(slowest_walk_by_scalar)->Name("slowest_walk_by/scalar")->Unit(benchmark::kMillisecond);

// The same candidates through the batch counter, a batch at a time, with
// each kernel of the table (registered in main).
void slowest_walk_by(benchmark::State& state, const batch_kernel& kernel)
{
    if (!kernel.processor_has_it()) {
        state.SkipWithError("this processor lacks the instructions");
        return;
    }
    const std::vector<std::uint32_t>& candidates = slowest_walk();
    std::array<std::uint32_t, batch_capacity> batch{};
    for (auto _ : state) {
        std::size_t primes = 0;
        for (std::size_t first = 0; first < candidates.size(); first += batch.size()) {
            const std::size_t size = std::min(batch.size(), candidates.size() - first);
            std::copy_n(candidates.begin() + static_cast<std::ptrdiff_t>(first), size, batch.begin());
            primes += count_wheel_primes_with(kernel, batch.data(), size);
        }
        benchmark::DoNotOptimize(primes);
    }
    state.counters["candidates"] = static_cast<double>(candidates.size());
}
} // namespace

int main(int argc, char** argv)
{
    for (const batch_kernel& kernel : batch_kernels) {
        benchmark::RegisterBenchmark((std::string("slowest_walk_by/") + kernel.name).c_str(), slowest_walk_by, kernel)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
