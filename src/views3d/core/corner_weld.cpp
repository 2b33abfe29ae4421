#include "corner_weld.h"

#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <vector>

namespace mesh {

namespace {

// Files list the triangles of a mesh in its own order, so most corners
// stand at a point a triangle shortly before them used: those are found in
// a small table of the points seen last and linked to that earlier corner.
// The other corners are sorted into buckets by the top bits of their hash,
// and each bucket is welded on its own with a table small enough for one
// core's cache, the buckets shared out over the cores. Temporary memory is 1
// byte a corner and 16 for each corner that goes into a bucket: its point
// goes with it, so the buckets are read straight through.
constexpr int kBucketBits = 8;
constexpr std::size_t kBuckets = std::size_t(1) << kBucketBits;
constexpr int kRecentBits = 12; // 4096 points, 64 KB a core
constexpr std::uint32_t kNone = 0xFFFFFFFFu; // corners are numbered below it

// The top bits choose a corner's bucket, the bits below them its place in
// the tables: each bit of the key reaches the top of its product.
std::uint64_t hashCornerKey(const CornerKey &k)
{
    return (std::uint64_t(k.x) * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t(k.y) * 0xC2B2AE3D27D4EB4Full)
           ^ (std::uint64_t(k.z) * 0xBF58476D1CE4E5B9ull);
}

// Calls f(c, point) for the corners of [begin, end) in order.
template <class F>
void eachCorner(const CornerPoints &points, std::size_t begin, std::size_t end, const F &f)
{
    std::size_t c = begin;
    for (; c < end && c % 3 != 0; ++c)
        f(c, points.at(c));
    const char *point = c < end ? points.at(c) : nullptr;
    for (; c + 3 <= end; c += 3, point += points.triangleBytes) {
        f(c, point);
        f(c + 1, point + 12);
        f(c + 2, point + 24);
    }
    for (; c < end; ++c)
        f(c, points.at(c));
}

// The steps of weldCorners(), in order. `link` (the caller's vertexOfCorner)
// holds, for each corner, the corner it takes its vertex from until the
// last step writes the vertices there.
class CornerWelder
{
public:
    CornerWelder(std::size_t corners, const CornerPoints &points, std::uint32_t *link)
        : m_n(corners),
          m_jobs(jobCount(corners, 1 << 16)),
          m_points(points),
          m_link(link),
          m_byte(largememory::makeArray<std::uint8_t>(corners)),
          m_segmentEnd(m_jobs * kBuckets, 0)
    {}

    // Each corner whose point a recent corner of its share had is linked to
    // that corner; the others are linked to themselves and counted in their
    // bucket (m_byte).
    void linkRecentAndCount()
    {
        runJobs(m_jobs, [this](unsigned job) {
            struct Seen
            {
                CornerKey key;
                std::uint32_t corner; // kNone: nothing seen here yet
            };
            std::vector<Seen> recentTable(std::size_t(1) << kRecentBits, Seen{{0, 0, 0}, kNone});
            Seen *const recent = recentTable.data();
            std::size_t *const count = m_segmentEnd.data() + job * kBuckets;
            std::uint32_t *const link = m_link;
            std::uint8_t *const bucketOf = m_byte.get();
            const Range r = jobRange(m_n, m_jobs, job);
            eachCorner(m_points, r.begin, r.end, [&](std::size_t c, const char *point) {
                const CornerKey key = cornerKeyAt(point);
                const std::uint64_t hash = hashCornerKey(key);
                Seen &seen = recent[(hash >> (64 - kBucketBits - kRecentBits)) & ((1u << kRecentBits) - 1)];
                if (seen.corner != kNone && seen.key == key) {
                    link[c] = seen.corner;
                    return;
                }
                seen = {key, static_cast<std::uint32_t>(c)};
                link[c] = static_cast<std::uint32_t>(c);
                const auto b = static_cast<std::uint8_t>(hash >> (64 - kBucketBits));
                bucketOf[c] = b;
                ++count[b];
            });
        });
    }

    // The corners linked to themselves, with their points, bucket by bucket;
    // in a bucket job 0's corners, then job 1's, ...: ascending order.
    void sortIntoBuckets()
    {
        std::size_t at = 0;
        for (std::size_t b = 0; b < kBuckets; ++b) {
            m_bucketStart[b] = at;
            for (unsigned j = 0; j < m_jobs; ++j) {
                const std::size_t count = m_segmentEnd[j * kBuckets + b];
                m_segmentEnd[j * kBuckets + b] = at;
                at += count;
            }
        }
        m_bucketStart[kBuckets] = at;
        m_segmentStart = m_segmentEnd;
        m_sorted = largememory::makeArray<Entry>(at);
        runJobs(m_jobs, [this](unsigned job) {
            std::size_t *const next = m_segmentEnd.data() + job * kBuckets;
            const std::uint32_t *const link = m_link;
            const std::uint8_t *const bucketOf = m_byte.get();
            Entry *const sorted = m_sorted.get();
            const Range r = jobRange(m_n, m_jobs, job);
            eachCorner(m_points, r.begin, r.end, [&](std::size_t c, const char *point) {
                if (link[c] == c)
                    sorted[next[bucketOf[c]]++] = {cornerKeyAt(point), static_cast<std::uint32_t>(c)};
            });
        });
    }

    // Links each bucketed corner to the first corner of its point (itself
    // for a first), and counts the firsts of each job's corners.
    void linkFirsts()
    {
        m_firstsIn.assign(kBuckets * m_jobs, 0);
        std::atomic<std::size_t> nextBucket{0};
        runJobs(m_jobs, [&](unsigned) {
            // An entry's number in m_sorted plus one. A core takes its buckets
            // in ascending order, so a number from an earlier bucket, below
            // this bucket's first, marks a slot as empty: the table is never
            // cleared.
            std::vector<std::uint32_t> table;
            for (std::size_t b; (b = nextBucket.fetch_add(1)) < kBuckets;)
                linkFirstsOfBucket(b, table);
        });
        m_sorted.reset();
    }

    // Numbers the first corners in file order and writes every corner's
    // vertex over its link. A corner linked within its job's share is done
    // in the same pass, as the corner it links to comes before it; one
    // linked to an earlier share waits (m_byte) for every share to be done.
    // The first corner that is not a finite point is the first corner of
    // its point, so only first corners are checked.
    std::size_t numberVertices(largememory::Vector<Vec3> &positions)
    {
        std::vector<std::size_t> firstVertex(m_jobs, 0);
        std::size_t total = 0;
        for (unsigned j = 0; j < m_jobs; ++j) {
            firstVertex[j] = total;
            for (std::size_t b = 0; b < kBuckets; ++b)
                total += m_firstsIn[b * m_jobs + j];
        }
        largememory::resize(positions, total);
        std::vector<std::vector<std::uint32_t>> waiting(m_jobs);
        std::vector<std::size_t> firstBad(m_jobs, kAllCornersFinite);
        runJobs(m_jobs, [&](unsigned job) {
            std::uint32_t *const link = m_link;
            std::uint8_t *const waits = m_byte.get();
            Vec3 *const vertex = positions.data();
            std::vector<std::uint32_t> &mine = waiting[job];
            std::size_t bad = kAllCornersFinite;
            const Range r = jobRange(m_n, m_jobs, job);
            auto next = static_cast<std::uint32_t>(firstVertex[job]);
            for (std::size_t c = r.begin; c < r.end; ++c) {
                const std::uint32_t to = link[c];
                bool wait = false;
                if (to == c) {
                    const CornerKey k = cornerKeyAt(m_points.at(c));
                    if (!isFinite(k) && bad == kAllCornersFinite)
                        bad = c;
                    float xyz[3];
                    std::memcpy(xyz, &k, sizeof xyz);
                    vertex[next] = {xyz[0], xyz[1], xyz[2]};
                    link[c] = next++;
                } else if (to >= r.begin) {
                    link[c] = link[to];
                    wait = waits[to] != 0;
                } else {
                    wait = true;
                }
                waits[c] = wait;
                if (wait)
                    mine.push_back(static_cast<std::uint32_t>(c));
            }
            firstBad[job] = bad;
        });
        for (const std::size_t bad : firstBad)
            if (bad != kAllCornersFinite)
                return bad;
        // A waiting corner's link is now a first corner of an earlier share.
        runJobs(m_jobs, [&](unsigned job) {
            for (const std::uint32_t c : waiting[job])
                m_link[c] = m_link[m_link[c]];
        });
        return kAllCornersFinite;
    }

private:
    struct Entry
    {
        CornerKey key;
        std::uint32_t corner;
    };

    void linkFirstsOfBucket(std::size_t b, std::vector<std::uint32_t> &table)
    {
        const std::size_t begin = m_bucketStart[b];
        const std::size_t size = m_bucketStart[b + 1] - begin;
        if (size == 0)
            return;
        const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, size * 2));
        if (table.size() < capacity)
            table.resize(capacity, 0);
        std::uint32_t *const slots = table.data();
        const std::size_t mask = capacity - 1;
        const int shift = 64 - kBucketBits - std::countr_zero(capacity);
        const Entry *const sorted = m_sorted.get();
        std::uint32_t *const link = m_link;
        for (unsigned j = 0; j < m_jobs; ++j) {
            std::size_t firsts = 0;
            const std::size_t end = m_segmentEnd[j * kBuckets + b];
            for (std::size_t e = m_segmentStart[j * kBuckets + b]; e < end; ++e) {
                const CornerKey key = sorted[e].key;
                for (std::size_t i = static_cast<std::size_t>(hashCornerKey(key) >> shift) & mask;;
                     i = (i + 1) & mask) {
                    const std::uint32_t slot = slots[i];
                    if (slot <= begin) {
                        slots[i] = static_cast<std::uint32_t>(e + 1);
                        ++firsts;
                        break;
                    }
                    if (sorted[slot - 1].key == key) {
                        link[sorted[e].corner] = sorted[slot - 1].corner;
                        break;
                    }
                }
            }
            m_firstsIn[b * m_jobs + j] = firsts;
        }
    }

    const std::size_t m_n;
    const unsigned m_jobs;
    const CornerPoints m_points;
    std::uint32_t *const m_link;
    largememory::Array<std::uint8_t> m_byte; // a corner's bucket, later whether it waits
    std::vector<std::size_t> m_segmentStart, m_segmentEnd; // [job * kBuckets + bucket]
    std::size_t m_bucketStart[kBuckets + 1] = {};
    largememory::Array<Entry> m_sorted;
    std::vector<std::size_t> m_firstsIn; // [bucket * jobs + job]
};

} // namespace

std::size_t weldCorners(std::size_t corners, const CornerPoints &points, largememory::Vector<Vec3> &positions,
                        std::uint32_t *vertexOfCorner)
{
    CornerWelder welder(corners, points, vertexOfCorner);
    welder.linkRecentAndCount();
    welder.sortIntoBuckets();
    welder.linkFirsts();
    return welder.numberVertices(positions);
}

} // namespace mesh
