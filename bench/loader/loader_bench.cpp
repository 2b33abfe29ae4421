// Loader benchmark: our scan readers against peer libraries on the same
// generated foot-sized files (about 200k, 1M and 3M triangles), with a plain
// read of the same bytes as the floor, and the peak memory each read takes.
// Every reader's result is checked (triangle count) so none can win by
// skipping work.
//
//   loader_bench [--only binary,ascii,obj,lf,vrml] [--cores N] [--one-core-too] [--sizes N,N,...]
//                [--keep] [folder] [repetitions] [largest triangles]
//       --only: just those files' rows ("lf": the OBJ scan with LF line ends,
//       read and repaired, against its CR LF read and one write of the file);
//       --cores: our readers share their work over N cores (the peers are
//       single-threaded anyway); --one-core-too: our readers also on one core,
//       in turns with the runs on all; --sizes: these triangle counts instead
//       of 200k, 1M and 3M; --keep: leave the generated files in the folder,
//       for profiling one reader by hand with --run
//   loader_bench --in-process <binary|ascii|obj|vrml> <file> [rounds]
//       (our reader on all cores and on one, in turns in one process, as a
//       program reads scan after scan: the worker threads already started,
//       the allocator holding what the last read gave back)
//   loader_bench --run <plain|plain-huge|binary|ascii|obj|obj-lf|write|vrml|assimp|tinyobjloader|admesh> <file> [cores]
//       (one timed read, in a process of its own; the benchmark starts these;
//       "obj-lf" reads a fresh copy of the LF file, "write" writes the file's
//       bytes to a new file through the program's checked write path)
//
// The runs of a row are taken in turns (one of each, then the next round),
// so a machine whose load changes shares it out alike; medians are shown.
// After the tables, the goal ratios as "RATIO <name> <value>x" lines.

#include "diskfile.h"
#include "mesh_fixtures.h"
#include "obj_reader.h"
#include "parallel.h"
#include "stl_reader.h"
#include "vrml_fixtures.h"
#include "vrml_reader.h"

#include <admesh/stl.h>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <tiny_obj_loader.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>
#include <unistd.h>

#include "ratio.h"
#include "read_timing.h"

namespace fx = mesh::fixtures;

using bench::plainRead;
using bench::plainReadHuge;

namespace {

enum class Kind { Binary, Ascii, Obj, ObjLf, Vrml };
const char *const kKindNames[] = {"binary", "ascii", "obj", "lf", "vrml"};
const char *const kRunNames[] = {"binary", "ascii", "obj", "obj-lf", "vrml"};
const char *const kRatioNames[] = {"binary-stl", "ascii-stl", "obj", "obj-lf", "vrml"};

std::size_t objTriangles(const std::filesystem::path &path)
{
    const auto r = mesh::readObjFile(path);
    return r.buildFailed || !r.counts.hasColours ? 0 : r.model.objects[0].triangles.size();
}

std::size_t oursTriangles(Kind kind, const std::filesystem::path &path)
{
    switch (kind) {
    case Kind::Binary:
    case Kind::Ascii: return mesh::readStlFile(path).objects[0].triangles.size();
    case Kind::Obj:
    case Kind::ObjLf: return objTriangles(path);
    case Kind::Vrml: {
        const mesh::Model m = mesh::readVrmlFile(path);
        return m.objects.at(0).hasColours() ? m.objects[0].triangles.size() : 0;
    }
    }
    return 0;
}

std::size_t assimpTriangles(const std::string &path)
{
    Assimp::Importer importer;
    const aiScene *scene = importer.ReadFile(path, 0);
    if (!scene)
        return 0;
    std::size_t n = 0;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i)
        n += scene->mMeshes[i]->mNumFaces;
    return n;
}

std::size_t tinyobjTriangles(const std::string &path)
{
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.vertex_color = true;
    tinyobj::ObjReader reader;
    if (!reader.ParseFromFile(path, config))
        return 0;
    std::size_t n = 0;
    for (const auto &shape : reader.GetShapes())
        n += shape.mesh.num_face_vertices.size();
    return n;
}

std::size_t admeshTriangles(const std::string &path)
{
    stl_file stl;
    std::memset(&stl, 0, sizeof stl);
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    stl_open(&stl, name.data());
    const std::size_t n = stl.error ? 0 : static_cast<std::size_t>(stl.stats.number_of_facets);
    stl_close(&stl);
    return n;
}

// Resident and peak resident memory of this process, in bytes.
std::size_t statusKilobytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return static_cast<std::size_t>(std::stoull(line.substr(std::strlen(field)))) * 1024;
    return 0;
}

// A fresh copy of the LF scan for each read (the read repairs the file it
// reads), on the disk before the timing starts so that its writing back does
// not fall into the read. Its path, or empty when it could not be made.
std::filesystem::path freshCopy(const std::filesystem::path &master)
{
    const std::filesystem::path copy = master.string() + ".run.obj";
    std::error_code ec;
    std::filesystem::copy_file(master, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec || disk::syncFile(copy) != 0)
        return {};
    return copy;
}

std::size_t lineFeeds(const std::filesystem::path &path)
{
    const std::string bytes = fx::readFile(path);
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// Our readers' work shared over `cores` (0: all); one core is one thread,
// held to the core it runs on.
// Every thread of the process (the readers' workers too) may run on `cpus`
// only, as a process started under "taskset" would.
void setProcessAffinity(const cpu_set_t &cpus)
{
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task"))
        sched_setaffinity(std::atoi(task.path().filename().c_str()), sizeof cpus, &cpus);
}

// The calling thread runs on the core it is on now, and on no other.
void pinToThisCore()
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(static_cast<unsigned>(std::max(0, sched_getcpu())), &one);
    sched_setaffinity(0, sizeof one, &one);
}

void shareOver(unsigned cores)
{
    mesh::setParallelism({cores, 1});
    if (cores == 1)
        pinToThisCore();
}

// Every timing is one read in a process of its own, so each reader (and the
// plain read) starts from the same state: the file hot in the page cache,
// nothing of earlier reads left in the allocator. The child prints the
// milliseconds, what it read (triangles, or bytes for the plain read and
// the write) and the memory it took beyond what the process held before
// the read. One core is one thread, held to the core it starts on.
int childRun(const std::string &what, const char *path, unsigned cores)
{
    shareOver(cores);
    std::filesystem::path target = path;
    std::string bytes;
    std::size_t lfs = 0;
    if (what == "obj-lf") {
        lfs = lineFeeds(path);
        target = freshCopy(path);
        if (target.empty())
            return 1;
    } else if (what == "write") {
        bytes = fx::readFile(path);
        target = std::string(path) + ".written";
    }
    // The peak counts from here: what was read to prepare the run is gone.
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::size_t before = statusKilobytes("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    std::size_t got = 0;
    if (what == "plain")
        got = plainRead(target);
    else if (what == "plain-huge")
        got = plainReadHuge(target);
    else if (what == "write") {
        disk::writeFile(target, bytes);
        got = bytes.size();
    } else if (what == "assimp")
        got = assimpTriangles(target);
    else if (what == "tinyobjloader")
        got = tinyobjTriangles(target);
    else if (what == "admesh")
        got = admeshTriangles(target);
    else
        for (int k = 0; k < 5; ++k)
            if (what == kRunNames[k])
                got = oursTriangles(Kind(k), target);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::size_t peak = statusKilobytes("VmHWM:") - before;
    if (what == "obj-lf") {
        // The read leaves the scan repaired: a CR before every LF.
        if (std::filesystem::file_size(target) != std::filesystem::file_size(path) + lfs)
            got = 0;
        std::filesystem::remove(target);
    } else if (what == "write") {
        std::filesystem::remove(target);
    }
    std::printf("%.3f %zu %zu\n", ms, got, peak);
    return 0;
}

// One kind of run of a row: what, on which file, expecting what, on how many cores.
struct Job
{
    std::string what;
    std::filesystem::path path;
    std::size_t expected = 0;
    unsigned cores = 0;
};

struct Timing
{
    std::vector<double> ms, peak; // one a run
    double median() const { return middle(ms); }
    double best() const { return *std::min_element(ms.begin(), ms.end()); }
    double medianPeak() const { return middle(peak); }

    static double middle(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
};

Timing runOnce(const Job &job, Timing timing)
{
    const std::string command = "/proc/" + std::to_string(::getpid()) + "/exe --run " + job.what + " '"
                                + job.path.string() + "' " + std::to_string(job.cores);
    std::FILE *pipe = ::popen(command.c_str(), "r");
    double ms = 0;
    unsigned long long got = 0, peak = 0;
    const int fields = pipe ? std::fscanf(pipe, "%lf %llu %llu", &ms, &got, &peak) : 0;
    if (pipe)
        ::pclose(pipe);
    if (fields != 3 || got != job.expected) {
        std::fprintf(stderr, "%s gave %llu, expected %zu\n", job.what.c_str(), got, job.expected);
        std::exit(1);
    }
    timing.ms.push_back(ms);
    timing.peak.push_back(double(peak));
    return timing;
}

// `reps` rounds of one run of each job, in turns.
std::vector<Timing> timeInTurns(const std::vector<Job> &jobs, int reps)
{
    std::vector<Timing> timings(jobs.size());
    for (int round = 0; round < reps; ++round)
        for (std::size_t j = 0; j < jobs.size(); ++j)
            timings[j] = runOnce(jobs[j], std::move(timings[j]));
    return timings;
}

struct Row
{
    std::string file;
    std::string name; // in the RATIO lines: "obj-1M"
    double megabytes = 0;
    std::size_t triangles = 0;
    Timing plain, plainHuge, ours, oursOneCore;
    std::map<std::string, Timing> peers;
    // The LF row: the same scan's CR LF read and one write of it with its flush.
    Timing crlf, write;
};

std::string cell(double ms)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", ms);
    return b;
}

// A time and the peak memory of its run: "39.0 (39 MB)".
std::string timed(const Timing &t)
{
    if (t.ms.empty())
        return "-";
    char b[64];
    std::snprintf(b, sizeof b, "%.1f (%.0f MB)", t.median(), t.medianPeak() / 1e6);
    return b;
}

double loadAverage()
{
    double one = 0;
    std::ifstream("/proc/loadavg") >> one;
    return one;
}

std::vector<std::size_t> sizeList(const std::string &list)
{
    std::vector<std::size_t> sizes;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        if (comma > at)
            sizes.push_back(std::strtoull(list.substr(at, comma - at).c_str(), nullptr, 10));
        at = comma + 1;
    }
    return sizes;
}

std::string sizeName(std::size_t target)
{
    if (target >= 1000000 && target % 1000000 == 0)
        return std::to_string(target / 1000000) + "M";
    return std::to_string(target / 1000) + "k";
}

// Our reader on all cores and on one, in turns in this one process.
int inProcess(const std::string &what, const std::filesystem::path &path, int rounds)
{
    const auto kind = std::find(std::begin(kRunNames), std::end(kRunNames), what);
    if (kind == std::end(kRunNames) || what == "obj-lf") {
        std::fprintf(stderr, "--in-process reads binary, ascii, obj or vrml\n");
        return 1;
    }
    cpu_set_t all;
    sched_getaffinity(0, sizeof all, &all);
    const double loadBefore = loadAverage();
    // One allowed core: the whole process pinned to one core as "taskset -c
    // N" starts it, and the count of threads left to the reader.
    Timing allCores, oneCore, oneAllowed;
    constexpr unsigned kOneAllowed = ~0u;
    std::size_t expected = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const unsigned cores : {0u, 1u, kOneAllowed}) {
            shareOver(cores == kOneAllowed ? 0u : cores);
            if (cores == kOneAllowed) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(static_cast<unsigned>(std::max(0, sched_getcpu())), &one);
                setProcessAffinity(one);
            }
            const auto start = std::chrono::steady_clock::now();
            const std::size_t got = oursTriangles(Kind(kind - std::begin(kRunNames)), path);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            setProcessAffinity(all);
            if (got == 0 || (expected != 0 && got != expected)) {
                std::fprintf(stderr, "%s gave %zu triangles\n", what.c_str(), got);
                return 1;
            }
            expected = got;
            (cores == kOneAllowed ? oneAllowed : cores == 1 ? oneCore : allCores).ms.push_back(ms);
        }
    }
    std::printf("%s, %zu triangles, in one process: %u cores %.1f ms (best %.1f), one core %.1f ms (best %.1f), "
                "one allowed core %.1f ms (best %.1f), median of %d rounds in turns, load average %.1f before and "
                "%.1f after\n",
                path.filename().string().c_str(), expected, std::thread::hardware_concurrency(), allCores.median(),
                allCores.best(), oneCore.median(), oneCore.best(), oneAllowed.median(), oneAllowed.best(), rounds,
                loadBefore, loadAverage());
    bench::printRatio(what + "-in-process/" + what + "-in-process-1core", allCores.median() / oneCore.median());
    bench::printRatio(what + "-in-process-1allowed/" + what + "-in-process-1core",
                      oneAllowed.median() / oneCore.median());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--in-process") == 0)
        return inProcess(argv[2], argv[3], argc == 5 ? std::max(1, std::atoi(argv[4])) : 11);
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--run") == 0)
        return childRun(argv[2], argv[3], argc == 5 ? unsigned(std::atoi(argv[4])) : 0);

    std::string only = "binary,ascii,obj,lf,vrml";
    unsigned cores = 0; // the machine's
    bool oneCoreToo = false;
    bool keep = false;
    std::vector<std::size_t> targets{200000, 1000000, 3000000};
    std::vector<const char *> positional;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--cores") == 0 && i + 1 < argc)
            cores = unsigned(std::max(1, std::atoi(argv[++i])));
        else if (std::strcmp(argv[i], "--one-core-too") == 0)
            oneCoreToo = true;
        else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc)
            targets = sizeList(argv[++i]);
        else if (std::strcmp(argv[i], "--keep") == 0)
            keep = true;
        else
            positional.push_back(argv[i]);
    }
    auto wanted = [&](Kind kind) {
        return ("," + only + ",").find(std::string(",") + kKindNames[int(kind)] + ",") != std::string::npos;
    };
    const std::filesystem::path folder = positional.size() > 0 ? positional[0] : "/tmp/solvane-loader-bench";
    const int reps = positional.size() > 1 ? std::max(1, std::atoi(positional[1])) : 3;
    const std::size_t largest = positional.size() > 2 ? std::strtoull(positional[2], nullptr, 10) : 3000000;
    std::filesystem::create_directories(folder);
    std::vector<Row> rows;
    const double loadBefore = loadAverage();

    for (const std::size_t target : targets) {
        if (target > largest)
            break;
        const mesh::Mesh foot = fx::footLikeMesh(target, true);
        const std::size_t tris = foot.triangles.size();
        const std::string tag = std::to_string(tris / 1000) + "k";
        std::fprintf(stderr, "generating %zu triangles...\n", tris);
        fx::VrmlOptions vrml;
        vrml.colours = true;
        vrml.digits = 8;
        const std::filesystem::path crlfObj = folder / ("foot_" + tag + "_colour.obj");
        const struct
        {
            Kind kind;
            std::filesystem::path path;
            std::function<std::string()> bytes;
        } files[] = {
            {Kind::Binary, folder / ("foot_" + tag + "_binary.stl"), [&] { return fx::binaryStl(foot); }},
            {Kind::Ascii, folder / ("foot_" + tag + "_ascii.stl"),
             [&] { return fx::asciiStl(foot, "solid foot", "\r\n"); }},
            // Already in CR LF form: the timing includes our line-end check but no rewrite.
            {Kind::Obj, crlfObj, [&] { return fx::objText(foot, "\r\n"); }},
            // LF line ends, as most exporters write them: read and repaired.
            {Kind::ObjLf, folder / ("foot_" + tag + "_colour_lf.obj"), [&] { return fx::objText(foot, "\n"); }},
            {Kind::Vrml, folder / ("foot_" + tag + "_colour.wrl"), [&] { return fx::vrmlText(foot, vrml); }},
        };
        // The peers are slow on the largest files: fewer runs there.
        const int peerReps = target > 1000000 ? 1 : reps;
        for (const auto &file : files) {
            if (!wanted(file.kind))
                continue;
            fx::writeFile(file.path, file.bytes());
            const auto size = static_cast<std::size_t>(std::filesystem::file_size(file.path));
            Row row;
            row.file = file.path.filename().string();
            row.name = std::string(kRatioNames[int(file.kind)]) + "-" + sizeName(target);
            row.megabytes = size / 1e6;
            row.triangles = tris;
            std::fprintf(stderr, "  %s\n", row.file.c_str());
            std::vector<Job> jobs{{"plain", file.path, size, cores},
                                  {"plain-huge", file.path, size, cores},
                                  {kRunNames[int(file.kind)], file.path, tris, cores}};
            if (oneCoreToo)
                jobs.push_back({kRunNames[int(file.kind)], file.path, tris, 1});
            if (file.kind == Kind::ObjLf) {
                // Against the same scan in CR LF form: its read, and one write
                // of it (the repaired file) with its flush.
                fx::writeFile(crlfObj, fx::objText(foot, "\r\n"));
                jobs.push_back({"obj", crlfObj, tris, cores});
                jobs.push_back({"write", crlfObj, std::filesystem::file_size(crlfObj), cores});
            }
            std::vector<Timing> t = timeInTurns(jobs, reps);
            row.plain = t[0];
            row.plainHuge = t[1];
            row.ours = t[2];
            if (oneCoreToo)
                row.oursOneCore = t[3];
            if (file.kind == Kind::ObjLf) {
                row.crlf = t[t.size() - 2];
                row.write = t.back();
                if (!keep)
                    std::filesystem::remove(crlfObj);
            }
            std::vector<Job> peers;
            if (file.kind != Kind::Vrml && file.kind != Kind::ObjLf)
                peers.push_back({"assimp", file.path, tris, cores});
            if (file.kind == Kind::Binary || (file.kind == Kind::Ascii && target <= 1000000))
                peers.push_back({"admesh", file.path, tris, cores});
            if (file.kind == Kind::Obj)
                peers.push_back({"tinyobjloader", file.path, tris, cores});
            const std::vector<Timing> p = timeInTurns(peers, peerReps);
            for (std::size_t j = 0; j < peers.size(); ++j)
                row.peers[peers[j].what] = p[j];
            rows.push_back(row);
            if (!keep)
                std::filesystem::remove(file.path);
        }
    }

    std::printf("%u cores (nproc), ours on %u%s, load average %.1f before and %.1f after, median of %d runs "
                "taken in turns (the peers one run above 1M), the peak memory of the read in brackets\n\n",
                std::thread::hardware_concurrency(), cores ? cores : std::thread::hardware_concurrency(),
                oneCoreToo ? " and on 1" : "", loadBefore, loadAverage(), reps);
    std::printf("| file | MB | plain read ms | ours ms | ours / plain read | plain read in huge pages ms | ours / that "
                "| peak bytes per triangle | ours on 1 core ms | assimp ms | tinyobjloader ms | admesh ms | assimp / "
                "ours |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Row &r : rows) {
        auto peer = [&](const char *name) -> std::string {
            const auto it = r.peers.find(name);
            return it == r.peers.end() ? "-" : timed(it->second);
        };
        const auto assimp = r.peers.find("assimp");
        const std::string assimpRatio =
            assimp == r.peers.end() ? "-" : cell(assimp->second.median() / r.ours.median()) + "x";
        std::printf("| %s | %.1f | %s | %s | %sx | %s | %sx | %.0f | %s | %s | %s | %s | %s |\n", r.file.c_str(),
                    r.megabytes, timed(r.plain).c_str(), timed(r.ours).c_str(),
                    cell(r.ours.median() / r.plain.median()).c_str(), timed(r.plainHuge).c_str(),
                    cell(r.ours.median() / r.plainHuge.median()).c_str(), r.ours.medianPeak() / double(r.triangles),
                    timed(r.oursOneCore).c_str(), peer("assimp").c_str(), peer("tinyobjloader").c_str(),
                    peer("admesh").c_str(), assimpRatio.c_str());
    }
    bool lfRows = false;
    for (const Row &r : rows) {
        if (r.write.ms.empty())
            continue;
        if (!lfRows) {
            std::printf("\nLF line ends, read and repaired, against the same scan's CR LF read and one write of it "
                        "with its flush:\n\n");
            std::printf("| file | LF read and repair ms | CR LF read ms | write with flush ms | LF / (CR LF + write) "
                        "| LF / CR LF peak memory |\n");
            std::printf("|---|---:|---:|---:|---:|---:|\n");
            lfRows = true;
        }
        std::printf("| %s | %s | %s | %s | %sx | %sx |\n", r.file.c_str(), timed(r.ours).c_str(), timed(r.crlf).c_str(),
                    timed(r.write).c_str(), cell(r.ours.median() / (r.crlf.median() + r.write.median())).c_str(),
                    cell(r.ours.medianPeak() / r.crlf.medianPeak()).c_str());
    }
    std::printf("\n");
    for (const Row &r : rows) {
        bench::printRatio(r.name + "/plain-read", r.ours.median() / r.plain.median());
        bench::printRatio(r.name + "/hugepage-read", r.ours.median() / r.plainHuge.median());
        if (!r.oursOneCore.ms.empty()) {
            bench::printRatio(r.name + "-1core/plain-read", r.oursOneCore.median() / r.plain.median());
            bench::printRatio(r.name + "/" + r.name + "-1core", r.ours.median() / r.oursOneCore.median());
        }
        if (!r.write.ms.empty()) {
            bench::printRatio(r.name + "/crlf-read+write", r.ours.median() / (r.crlf.median() + r.write.median()));
            bench::printRatio(r.name + "/crlf-read-memory", r.ours.medianPeak() / r.crlf.medianPeak());
        }
        for (const auto &[peer, t] : r.peers) {
            bench::printRatio(peer + "/" + r.name, t.median() / r.ours.median());
            if (!r.oursOneCore.ms.empty())
                bench::printRatio(peer + "/" + r.name + "-1core", t.median() / r.oursOneCore.median());
        }
    }
    return 0;
}
