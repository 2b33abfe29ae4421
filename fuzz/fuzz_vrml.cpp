// VRML97 scans, as text in memory and as a file read a window at a time on
// one core and on several: all three give the same model or the same
// refusal. The windows are single bytes for a small input only
// (fuzzcheck::fileReads). No texture folder for the text; the file's folder
// holds nothing else, and texture paths are left out of the match.
#include "fuzz_check.h"
#include "parallel.h"
#include "vrml_reader.h"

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
    mesh::Model model;
    std::string refusal;
};

const std::filesystem::path &filePath()
{
    static const std::filesystem::path path = [] {
        const std::filesystem::path folder = fuzzcheck::scratchPath("vrml");
        std::filesystem::create_directories(folder);
        return folder / "fuzz.wrl";
    }();
    return path;
}

Outcome readFile(std::string_view bytes, const mesh::Parallelism &windows)
{
    std::ofstream(filePath(), std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    const mesh::ScopedParallelism inWindows(windows);
    Outcome out;
    try {
        out.model = mesh::readVrmlFile(filePath());
        fuzzcheck::requireValid(out.model);
        for (mesh::Mesh &m : out.model.objects)
            m.texturePath.clear();
    } catch (const mesh::MeshError &e) {
        out.refusal = e.what();
        const std::string shown = filePath().string();
        for (std::size_t at; (at = out.refusal.find(shown)) != std::string::npos;)
            out.refusal.replace(at, shown.size(), "fuzz.wrl");
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    Outcome text;
    try {
        text.model = mesh::parseVrml(bytes, "fuzz.wrl");
        fuzzcheck::requireValid(text.model);
    } catch (const mesh::MeshError &e) {
        text.refusal = e.what();
    }
    // 8 MB a window at a grain divisor of 1.
    for (const mesh::Parallelism &windows : fuzzcheck::fileReads(size, std::size_t(8) << 20)) {
        const Outcome file = readFile(bytes, windows);
        if (file.refusal != text.refusal || !(file.model == text.model)) {
            std::fprintf(stderr, "the file read in windows on %u cores and the text disagree:\n%s\n%s\n", windows.cores,
                         file.refusal.c_str(), text.refusal.c_str());
            std::abort();
        }
    }
    return 0;
}
