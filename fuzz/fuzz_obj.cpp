// OBJ scans as the file read takes them: the bytes as they are, bare LFs
// ending lines as CR LF does while the repaired copy is written beside the
// read. They must read exactly as their repaired form does, and the file
// read, a chunk at a time on one core (one walk) and on eight (two walks),
// gives the same on both and what the whole text gives when it reads. The
// leading number the bytes give, read in one pass, is the general read's.
#include "fuzz_check.h"
#include "leading_number.h"
#include "obj_reader.h"
#include "parallel.h"
#include "scan_repair.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The file read in the smallest chunks on `cores`, from the bytes given.
Outcome readFile(std::string_view bytes, unsigned cores)
{
    static const std::filesystem::path path = fuzzcheck::scratchPath("scan.obj");
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    const mesh::ScopedParallelism smallestChunks({cores, std::size_t(1) << 40});
    Outcome out;
    try {
        out.result = mesh::readObjFile(path);
        fuzzcheck::requireValid(out.result.model);
    } catch (const mesh::MeshError &e) {
        out.refusal = e.what();
    }
    return out;
}

bool sameRead(const mesh::ObjReadResult &a, const mesh::ObjReadResult &b)
{
    return a.model == b.model && a.counts == b.counts && a.mtlLibMessages == b.mtlLibMessages
           && a.buildFailed == b.buildFailed && a.buildFailure == b.buildFailure;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const mesh::ParsedNumber onePass = mesh::leadingNumber(bytes), general = mesh::detail::generalLeadingNumber(bytes);
    if (std::bit_cast<std::uint64_t>(onePass.value) != std::bit_cast<std::uint64_t>(general.value)
        || onePass.length != general.length || onePass.finite != general.finite) {
        std::fprintf(stderr, "the leading number read in one pass is not the general read's\n");
        std::abort();
    }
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
    const Outcome oneCore = readFile(bytes, 1), eightCores = readFile(bytes, 8);
    if (oneCore.refusal != eightCores.refusal || !sameRead(oneCore.result, eightCores.result)) {
        std::fprintf(stderr, "the file read on one core and on eight disagree\n");
        std::abort();
    }
    if (oneCore.refusal.empty() && (!asItIs.refusal.empty() || !sameRead(oneCore.result, asItIs.result))) {
        std::fprintf(stderr, "the file read and the whole text disagree\n");
        std::abort();
    }
    return 0;
}
