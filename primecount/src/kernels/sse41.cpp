// What CI checks of this kernel in each target's library, read by the runner
// (tools/runner/checks.cmake): "vectorised: TARGET REGEX", an instruction
// that the compiler must make of it, as objdump -d prints it (nothing else
// would notice the loss: the answers stay the same); "flag: FLAG", the flag
// of /proc/cpuinfo that says that a processor has its instructions.
// vectorised: amd64 pmulld.*%xmm
// flag: sse4_1

#include "kernel_table.hpp"

#ifdef PRIMEPI_X86_KERNELS
#include "portable.hpp"

__attribute__((target("sse4.1"))) std::size_t remove_divisible_sse41(std::uint32_t* candidates, std::size_t size,
                                                                     std::size_t first_group,
                                                                     std::size_t last_group) noexcept
{
    return remove_divisible_plain(candidates, size, first_group, last_group);
}
#endif
