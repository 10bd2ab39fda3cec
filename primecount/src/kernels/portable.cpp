// What CI checks of this kernel in each target's library, read by the runner
// (tools/runner/checks.cmake): "vectorised: TARGET REGEX", an instruction
// that the compiler must make of it, as objdump -d prints it (nothing else
// would notice the loss: the answers stay the same); "flag: FLAG", the flag
// of /proc/cpuinfo that says that a processor has its instructions.
// vectorised: amd64 pmuludq.*%xmm
// vectorised: arm64 mul[[:space:]]+v[0-9]+\.4s
// vectorised: arm64 cm(gt|hi)[[:space:]]+v[0-9]+\.4s
// vectorised: ppc64el vmuluwm
// vectorised: ppc64el vcmpgtsw
// vectorised: wasm i32x4\.mul

#include "portable.hpp"
#include "kernel_table.hpp"

std::size_t remove_divisible_portable(std::uint32_t* candidates, std::size_t size, std::size_t first_group,
                                      std::size_t last_group) noexcept
{
    return remove_divisible_plain(candidates, size, first_group, last_group);
}
