#pragma once
// What every reader promises, checked after each input: a model it hands
// out keeps the mesh rules, and a refusal is a MeshError. Anything else (a
// crash, another exception, a broken mesh) stops the fuzzer with the input.

#include "mesh_model.h"
#include "parallel.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzzcheck {

inline void requireValid(const mesh::Model &model)
{
    for (const mesh::Mesh &m : model.objects) {
        const std::string broken = m.check();
        if (!broken.empty()) {
            std::fprintf(stderr, "reader gave a broken mesh: %s\n", broken.c_str());
            std::abort();
        }
    }
}

// A path of this process's own for a target that hands its input over as a
// file: in memory where it can be (/dev/shm), named with the process id as
// tools/fuzz.sh looks for what a run left.
inline std::filesystem::path scratchPath(const std::string &name)
{
    const std::filesystem::path shm = "/dev/shm";
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    return folder / ("solvane-fuzz-" + std::to_string(::getpid()) + "-" + name);
}

// How a target reads its input from a file a window (chunk) at a time: on
// one core, then on several. A small input is read a byte a window on eight
// cores, which tries every cut at once and is still quick. A larger one is
// read in about 16 windows on two: a window costs a file read and a
// hand-over to the cores, each core a read buffer of its own, and a byte a
// window on eight cores made a 16 KB input cost 50 to 90 ms. The cuts then
// fall elsewhere from one input to the next, and two cores take the same
// road through the reader as eight. What the read writes beside
// itself (the line-end repair) goes out in pieces of a window's size: the
// default piece is a buffer of half a megabyte a core, whose allocation alone
// cost more under the sanitizers than reading a small input. `window` is the
// reader's window at a grain divisor of 1, which the divisor shrinks.
inline constexpr std::size_t kSmallInput = 256;
inline std::array<mesh::Parallelism, 2> fileReads(std::size_t size, std::size_t window)
{
    if (size <= kSmallInput)
        return {{{1, std::size_t(1) << 40, 1}, {8, std::size_t(1) << 40, 1}}};
    constexpr std::size_t kWindows = 16;
    const std::size_t bytes = (size + kWindows - 1) / kWindows;
    return {{{1, window / bytes, bytes}, {2, window / bytes, bytes}}};
}

} // namespace fuzzcheck
