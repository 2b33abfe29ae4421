// OBJ scans as the file read takes them: the bytes as they are, bare LFs
// ending lines as CR LF does while the repaired copy is written beside the
// read. They must read exactly as their repaired form does.
#include "fuzz_check.h"
#include "obj_reader.h"
#include "scan_repair.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Outcome
{
    mesh::ObjReadResult result;
    std::string refusal;
};

Outcome read(std::string_view text)
{
    Outcome out;
    try {
        out.result = mesh::parseObj(text, "fuzz.obj");
        fuzzcheck::requireValid(out.result.model);
    } catch (const mesh::MeshError &e) {
        out.refusal = e.what();
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const Outcome asItIs = read(bytes);
    if (const auto repaired = mesh::withCrLfLineEnds(bytes)) {
        const Outcome fromRepaired = read(*repaired);
        const mesh::ObjReadResult &a = asItIs.result, &b = fromRepaired.result;
        if (asItIs.refusal != fromRepaired.refusal || !(a.model == b.model) || !(a.counts == b.counts)
            || a.mtlLibMessages != b.mtlLibMessages || a.buildFailed != b.buildFailed
            || a.buildFailure != b.buildFailure) {
            std::fprintf(stderr, "the bytes as they are read otherwise than their repaired form\n");
            std::abort();
        }
    }
    return 0;
}
