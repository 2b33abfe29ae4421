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
// core's cache, the buckets shared out over the cores. The points are read
// once, a few triangles at a time; what is kept of them is the bucketed
// corners' points, twice (in file order and by bucket), 16 bytes each, and
// a byte a corner.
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

// Groups of three corners read at a time: about 200 KB of a binary file,
// which stays in the core's cache. The cores setting divides it, so that
// tests read small files that way too.
std::size_t chunkGroups()
{
    return std::max<std::size_t>(4096 / parallelism().grainDivisor, 1);
}

struct Entry
{
    CornerKey key;
    std::uint32_t corner;
};

// The steps of weldCorners(), in order. `link` (the caller's vertexOfCorner)
// holds, for each corner, the corner it takes its vertex from until the
// last step writes the vertices there.
class CornerWelder
{
public:
    CornerWelder(const CornerSource &source, std::uint32_t *link)
        : m_source(source),
          m_n(source.corners()),
          m_groups((m_n + 2) / 3),
          m_jobs(jobCount(m_n, 1 << 16)),
          m_link(link),
          m_byte(largememory::makeArray<std::uint8_t>(m_n)),
          m_inOrder(largememory::makeArray<Entry>(m_n)),
          m_inOrderEnd(m_jobs, 0),
          m_segmentEnd(m_jobs * kBuckets, 0)
    {}

    // Each corner whose point a recent corner of its share had is linked to
    // that corner; the others are linked to themselves, kept with their
    // points in file order (m_inOrder, from the share's first corner on)
    // and counted in their bucket (m_byte).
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
            const Range share = corners(job);
            Entry *const kept = m_inOrder.get() + share.begin;
            std::size_t keptCount = 0;
            eachPoint(job, [&](std::size_t c, const char *point) {
                const CornerKey key = cornerKeyAt(point);
                const std::uint64_t hash = hashCornerKey(key);
                Seen &seen = recent[(hash >> (64 - kBucketBits - kRecentBits)) & ((1u << kRecentBits) - 1)];
                if (seen.corner != kNone && seen.key == key) {
                    link[c] = seen.corner;
                    return;
                }
                seen = {key, static_cast<std::uint32_t>(c)};
                link[c] = static_cast<std::uint32_t>(c);
                kept[keptCount++] = {key, static_cast<std::uint32_t>(c)};
                const auto b = static_cast<std::uint8_t>(hash >> (64 - kBucketBits));
                bucketOf[c] = b;
                ++count[b];
            });
            m_inOrderEnd[job] = share.begin + keptCount;
        });
    }

    // The kept corners bucket by bucket; in a bucket job 0's corners, then
    // job 1's, ...: ascending order.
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
            const std::uint8_t *const bucketOf = m_byte.get();
            Entry *const sorted = m_sorted.get();
            const Entry *const end = m_inOrder.get() + m_inOrderEnd[job];
            for (const Entry *e = m_inOrder.get() + corners(job).begin; e != end; ++e)
                sorted[next[bucketOf[e->corner]]++] = *e;
        });
    }

    // Links each kept corner to the first corner of its point (itself for a
    // first), and counts the firsts of each job's corners.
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
            const Range share = corners(job);
            const Entry *kept = m_inOrder.get() + share.begin; // the firsts are among them, in order
            auto next = static_cast<std::uint32_t>(firstVertex[job]);
            for (std::size_t c = share.begin; c < share.end; ++c) {
                const std::uint32_t to = link[c];
                bool wait = false;
                if (to == c) {
                    while (kept->corner != c)
                        ++kept;
                    const CornerKey k = kept->key;
                    if (!isFinite(k) && bad == kAllCornersFinite)
                        bad = c;
                    float xyz[3];
                    std::memcpy(xyz, &k, sizeof xyz);
                    vertex[next] = {xyz[0], xyz[1], xyz[2]};
                    link[c] = next++;
                } else if (to >= share.begin) {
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
    // The corners of job `job`'s groups.
    Range corners(unsigned job) const
    {
        const Range g = jobRange(m_groups, m_jobs, job);
        return {3 * g.begin, std::min(3 * g.end, m_n)};
    }

    // Calls f(c, point) for the corners of job `job`'s groups in order,
    // reading their points a chunk at a time.
    template <class F>
    void eachPoint(unsigned job, const F &f) const
    {
        const Range g = jobRange(m_groups, m_jobs, job);
        const std::size_t whole = m_n / 3; // groups of three
        const std::size_t chunk = chunkGroups();
        std::vector<char> buffer;
        for (std::size_t first = g.begin; first < g.end; first += chunk) {
            const std::size_t count = std::min(chunk, g.end - first);
            const CornerPoints points = m_source.read(first, count, buffer);
            const char *point = points.first;
            std::size_t group = first;
            for (; group < std::min(first + count, whole); ++group, point += points.groupBytes) {
                f(3 * group, point);
                f(3 * group + 1, point + 12);
                f(3 * group + 2, point + 24);
            }
            for (std::size_t c = 3 * group; c < std::min(3 * (first + count), m_n); ++c, point += 12)
                f(c, point);
        }
    }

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

    const CornerSource &m_source;
    const std::size_t m_n; // corners
    const std::size_t m_groups;
    const unsigned m_jobs;
    std::uint32_t *const m_link;
    largememory::Array<std::uint8_t> m_byte; // a corner's bucket, later whether it waits
    // Room for every corner, of which only the kept ones are written (and
    // take memory): each job's from its first corner's place on.
    largememory::Array<Entry> m_inOrder;
    std::vector<std::size_t> m_inOrderEnd; // [job]
    std::vector<std::size_t> m_segmentStart, m_segmentEnd; // [job * kBuckets + bucket]
    std::size_t m_bucketStart[kBuckets + 1] = {};
    largememory::Array<Entry> m_sorted;
    std::vector<std::size_t> m_firstsIn; // [bucket * jobs + job]
};

} // namespace

std::size_t weldCorners(const CornerSource &source, largememory::Vector<Vec3> &positions, std::uint32_t *vertexOfCorner)
{
    CornerWelder welder(source, vertexOfCorner);
    welder.linkRecentAndCount();
    welder.sortIntoBuckets();
    welder.linkFirsts();
    return welder.numberVertices(positions);
}

} // namespace mesh
