#pragma once
// Joins corners that stand at exactly the same point into one vertex, so an
// STL's triangle soup becomes a connected mesh (smoothing, picking and cuts
// need to know which triangles meet). Exactly means the same 32-bit floats,
// with -0 and +0 taken as one point; nothing is snapped or moved.
//
// Vertices are numbered in the order their first corner appears, so the
// result does not depend on how many cores did the work. Corners are sorted
// into buckets by the top bits of their hash, and each bucket is welded on
// its own with a table small enough for one core's cache, the buckets shared
// out over the cores. Temporary memory is 17 bytes a corner: each corner's
// point is copied into its bucket, so the buckets are read straight through.

#include "largememory.h"
#include "mesh_model.h"
#include "parallel.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace mesh {

struct CornerKey
{
    std::uint32_t x, y, z; // float bit patterns, -0 stored as +0
    friend bool operator==(const CornerKey &, const CornerKey &) = default;
};

// The key of the three floats at `xyz` (any alignment).
inline CornerKey cornerKeyAt(const void *xyz)
{
    std::uint32_t bits[3];
    std::memcpy(bits, xyz, sizeof bits);
    for (std::uint32_t &b : bits)
        b = b == 0x80000000u ? 0 : b;
    return {bits[0], bits[1], bits[2]};
}

// False when a coordinate is NaN or infinite.
inline bool isFinite(const CornerKey &key)
{
    constexpr std::uint32_t kExponent = 0x7F800000u;
    return ((key.x & kExponent) != kExponent) & ((key.y & kExponent) != kExponent) & ((key.z & kExponent) != kExponent);
}

// False when a coordinate is NaN or infinite.
inline bool makeCornerKey(const float xyz[3], CornerKey &key)
{
    key = cornerKeyAt(xyz);
    return isFinite(key);
}

// The top bits choose a corner's bucket, the bits below them its place in
// the bucket's table: each bit of the key reaches the top of its product.
inline std::uint64_t hashCornerKey(const CornerKey &k)
{
    return (std::uint64_t(k.x) * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t(k.y) * 0xC2B2AE3D27D4EB4Full)
           ^ (std::uint64_t(k.z) * 0xBF58476D1CE4E5B9ull);
}

// Corners whose keys stand in an array, one after the other. A source of
// corners gives any corner's key (at) and the keys of a range in order
// (each); both are called from several threads at once.
struct CornerKeys
{
    const CornerKey *keys;

    CornerKey at(std::size_t corner) const { return keys[corner]; }
    template <class F>
    void each(std::size_t begin, std::size_t end, const F &f) const
    {
        for (std::size_t c = begin; c < end; ++c)
            f(c, keys[c]);
    }
};

// weldCorners() found no corner that is not a finite point.
inline constexpr std::size_t kAllCornersFinite = std::size_t(-1);

// Welds the `corners` corners of `source` (see CornerKeys). positions gets
// one entry per distinct point; vertexOfCorner[c] (room for `corners`
// entries) gets corner c's vertex. Returns the first corner whose point is
// not finite (and positions and vertexOfCorner are then unfinished); else
// kAllCornersFinite.
template <class Corners>
std::size_t weldCorners(std::size_t corners, const Corners &source, largememory::Vector<Vec3> &positions,
                        std::uint32_t *vertexOfCorner)
{
    constexpr int kBucketBits = 8;
    constexpr std::size_t kBuckets = std::size_t(1) << kBucketBits;
    const std::size_t n = corners;
    const unsigned jobs = jobCount(n, 1 << 16);

    // Each corner's bucket, counted per job and bucket.
    auto bucketOf = largememory::makeArray<std::uint8_t>(n);
    std::vector<std::size_t> cursor(jobs * kBuckets, 0);
    runJobs(jobs, [&](unsigned job) {
        const Range r = jobRange(n, jobs, job);
        std::size_t *mine = cursor.data() + job * kBuckets;
        source.each(r.begin, r.end, [&](std::size_t c, const CornerKey &key) {
            const auto b = static_cast<std::uint8_t>(hashCornerKey(key) >> (64 - kBucketBits));
            bucketOf[c] = b;
            ++mine[b];
        });
    });

    // Bucket b holds job 0's corners, then job 1's, ...: ascending order.
    // segmentStart[j * kBuckets + b] is where job j's corners in bucket b
    // begin; after the scatter, cursor holds where they end.
    std::vector<std::size_t> bucketStart(kBuckets + 1, 0);
    std::size_t at = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
        bucketStart[b] = at;
        for (unsigned j = 0; j < jobs; ++j) {
            const std::size_t count = cursor[j * kBuckets + b];
            cursor[j * kBuckets + b] = at;
            at += count;
        }
    }
    bucketStart[kBuckets] = at;
    const std::vector<std::size_t> segmentStart = cursor;
    // Each corner's point goes with it, so a bucket is read straight through
    // instead of reaching back into the file for every corner.
    struct Entry
    {
        CornerKey key;
        std::uint32_t corner;
    };
    auto sorted = largememory::makeArray<Entry>(n);
    runJobs(jobs, [&](unsigned job) {
        const Range r = jobRange(n, jobs, job);
        std::size_t *mine = cursor.data() + job * kBuckets;
        source.each(r.begin, r.end, [&](std::size_t c, const CornerKey &key) {
            sorted[mine[bucketOf[c]]++] = {key, static_cast<std::uint32_t>(c)};
        });
    });
    bucketOf.reset();

    // vertexOfCorner first holds each corner's first corner of the same
    // point (itself for a first corner); the firsts of each job's corners
    // are counted per bucket, so no pass over all corners is needed to
    // number them.
    std::uint32_t *first = vertexOfCorner;
    std::vector<std::size_t> firstsIn(kBuckets * jobs, 0);
    std::atomic<std::size_t> nextBucket{0};
    runJobs(jobs, [&](unsigned) {
        // An entry's number in `sorted` plus one. A core takes its buckets in
        // ascending order, so a number from an earlier bucket, below this
        // bucket's first, marks a slot as empty: the table is never cleared.
        std::vector<std::uint32_t> table;
        for (std::size_t b; (b = nextBucket.fetch_add(1)) < kBuckets;) {
            const std::size_t begin = bucketStart[b];
            const std::size_t size = bucketStart[b + 1] - begin;
            if (size == 0)
                continue;
            const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, size * 2));
            if (table.size() < capacity)
                table.resize(capacity, 0);
            const std::size_t mask = capacity - 1;
            const int shift = 64 - kBucketBits - std::countr_zero(capacity);
            for (unsigned j = 0; j < jobs; ++j) {
                std::size_t firsts = 0;
                const std::size_t end = cursor[j * kBuckets + b];
                for (std::size_t e = segmentStart[j * kBuckets + b]; e < end; ++e) {
                    const CornerKey key = sorted[e].key;
                    const std::uint32_t c = sorted[e].corner;
                    for (std::size_t i = static_cast<std::size_t>(hashCornerKey(key) >> shift) & mask;;
                         i = (i + 1) & mask) {
                        const std::uint32_t slot = table[i];
                        if (slot <= begin) {
                            table[i] = static_cast<std::uint32_t>(e + 1);
                            first[c] = c;
                            ++firsts;
                            break;
                        }
                        if (sorted[slot - 1].key == key) {
                            first[c] = sorted[slot - 1].corner;
                            break;
                        }
                    }
                }
                firstsIn[b * jobs + j] = firsts;
            }
        }
    });
    sorted.reset();

    // Number the first corners in file order, then point every other corner
    // at its first one's vertex. A first corner in the same job's range is
    // numbered before the corners that follow it; the others wait for every
    // job to be done. The first corner that is not a finite point is the
    // first corner of its point, so only first corners are checked.
    std::vector<std::size_t> firstVertex(jobs, 0);
    std::size_t total = 0;
    for (unsigned j = 0; j < jobs; ++j) {
        firstVertex[j] = total;
        for (std::size_t b = 0; b < kBuckets; ++b)
            total += firstsIn[b * jobs + j];
    }
    largememory::resize(positions, total);
    std::vector<std::vector<std::uint32_t>> waiting(jobs);
    std::vector<std::size_t> firstBad(jobs, kAllCornersFinite);
    runJobs(jobs, [&](unsigned job) {
        const Range r = jobRange(n, jobs, job);
        auto next = static_cast<std::uint32_t>(firstVertex[job]);
        for (std::size_t c = r.begin; c < r.end; ++c) {
            const std::uint32_t f = first[c];
            if (f == c) {
                const CornerKey k = source.at(c);
                if (!isFinite(k) && firstBad[job] == kAllCornersFinite)
                    firstBad[job] = c;
                float xyz[3];
                std::memcpy(xyz, &k, sizeof xyz);
                positions[next] = {xyz[0], xyz[1], xyz[2]};
                vertexOfCorner[c] = next++;
            } else if (f >= r.begin) {
                vertexOfCorner[c] = vertexOfCorner[f];
            } else {
                waiting[job].push_back(static_cast<std::uint32_t>(c));
            }
        }
    });
    for (const std::size_t bad : firstBad)
        if (bad != kAllCornersFinite)
            return bad;
    runJobs(jobs, [&](unsigned job) {
        for (const std::uint32_t c : waiting[job])
            vertexOfCorner[c] = vertexOfCorner[first[c]];
    });
    return kAllCornersFinite;
}

} // namespace mesh
