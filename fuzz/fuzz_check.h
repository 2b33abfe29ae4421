#pragma once
// What every reader promises, checked after each input: a model it hands
// out keeps the mesh rules, and a refusal is a MeshError. Anything else (a
// crash, another exception, a broken mesh) stops the fuzzer with the input.

#include "mesh_model.h"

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

} // namespace fuzzcheck
