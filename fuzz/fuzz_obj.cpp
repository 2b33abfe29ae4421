// OBJ scans as the file read takes them: the bytes as they are, bare LFs
// ending lines as CR LF does while the repaired copy is written beside the
// read. They must read exactly as their repaired form does; the text cut into
// the most shares in memory reads as it does whole; and the file read, a
// chunk at a time on one core (one walk) and on several (two walks), gives
// the same on both and what the whole text gives when it reads. The file's
// chunks are single bytes for a small input only (fuzzcheck::fileReads). The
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

// The file read in chunks, from the bytes given.
Outcome readFile(std::string_view bytes, const mesh::Parallelism &chunks)
{
    static const std::filesystem::path path = fuzzcheck::scratchPath("scan.obj");
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    const mesh::ScopedParallelism inChunks(chunks);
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
        if (asItIs.refusal != fromRepaired.refusal || !sameRead(asItIs.result, fromRepaired.result)) {
            std::fprintf(stderr, "the bytes as they are read otherwise than their repaired form\n");
            std::abort();
        }
    }
    {
        // In memory the text is cut into as many shares as the cores take
        // (eight each), wherever the size puts them.
        const mesh::ScopedParallelism mostShares({8, std::size_t(1) << 40});
        const Outcome inShares = read(bytes);
        if (inShares.refusal != asItIs.refusal || !sameRead(inShares.result, asItIs.result)) {
            std::fprintf(stderr, "the text read in shares and whole disagree\n");
            std::abort();
        }
    }
    // About 1 MB a chunk at a grain divisor of 1.
    const auto chunks = fuzzcheck::fileReads(size, std::size_t(1) << 20);
    const Outcome oneCore = readFile(bytes, chunks[0]), severalCores = readFile(bytes, chunks[1]);
    if (oneCore.refusal != severalCores.refusal || !sameRead(oneCore.result, severalCores.result)) {
        std::fprintf(stderr, "the file read on one core and on %u disagree\n", chunks[1].cores);
        std::abort();
    }
    if (oneCore.refusal.empty() && (!asItIs.refusal.empty() || !sameRead(oneCore.result, asItIs.result))) {
        std::fprintf(stderr, "the file read and the whole text disagree\n");
        std::abort();
    }
    return 0;
}
