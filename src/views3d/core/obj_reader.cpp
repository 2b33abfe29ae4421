#include "obj_reader.h"

#include "file_bytes.h"
#include "largememory.h"
#include "leading_number.h"
#include "line_cursor.h"
#include "parallel.h"
#include "scan_repair.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace mesh {

namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Runs of blanks and tabs separate values, so exporters that align their
// columns read as they mean; a line end closes the last value.
bool endsValue(char c)
{
    return isSeparator(c) || isLineEnd(c);
}

// Halves to even, as every count and colour byte of the program rounds.
double roundHalfEven(double v)
{
    // Below 2^52 adding 2^52 leaves no fraction bits, so the sum is rounded
    // to an integer in the default mode (nearest, ties to even) without a
    // library call; colour bytes are read once a vertex.
    constexpr double kNoFraction = 4503599627370496.0; // 2^52
    if (v > 0 && v < kNoFraction)
        return (v + kNoFraction) - kNoFraction;
    return v == 0 ? v : std::nearbyint(v);
}

enum class Statement { Vertex, Face, Normal, TexCoord, MtlLib, Other };

// The statement of the line at p, whose first value (after any blanks) is
// the keyword; it matches exactly ("V" is not "v"). p moves past the keyword.
Statement statementAt(const char *&p, const char *end)
{
    while (p != end && isSeparator(*p))
        ++p;
    const char *const keyword = p;
    while (p != end && !endsValue(*p))
        ++p;
    switch (p - keyword) {
    case 1: return *keyword == 'v' ? Statement::Vertex : *keyword == 'f' ? Statement::Face : Statement::Other;
    case 2:
        if (keyword[0] == 'v' && keyword[1] == 'n')
            return Statement::Normal;
        return keyword[0] == 'v' && keyword[1] == 't' ? Statement::TexCoord : Statement::Other;
    case 6: return std::string_view(keyword, 6) == "mtllib" ? Statement::MtlLib : Statement::Other;
    default: return Statement::Other;
    }
}

// Large files are cut into chunks at line ends, many more than there are
// cores, so that the cores share the work by taking the next chunk when they
// are free, whatever the mix of vertices and faces. A first walk counts what
// each chunk holds; with those counts every chunk writes its vertices and
// triangles straight into their places in the mesh.
struct Chunk
{
    std::size_t begin = 0, end = 0;
    std::size_t lines = 0, vertices = 0, faces = 0;
    std::size_t bareLfs = 0; // LFs with no CR before them
    bool nul = false;
};

struct ObjLayout
{
    std::vector<Chunk> chunks;
    std::uint64_t vertices = 0, faces = 0;
    std::uint64_t bareLfs = 0;
    bool nul = false;
};

// Which of 64 bytes from p (fewer at the end) are CR, LF and NUL, a bit each:
// the walk that counts the lines finds their ends and any NUL in one scan.
struct ByteMasks
{
    std::uint64_t cr = 0, lf = 0, nul = 0;
};

ByteMasks masksAt(const char *p, const char *end)
{
    ByteMasks m;
#ifdef __SSE2__
    if (end - p >= 64) {
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
        for (int k = 0; k < 4; ++k) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
            m.cr |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)))) << (16 * k);
            m.lf |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)))) << (16 * k);
            m.nul |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)))) << (16 * k);
        }
        return m;
    }
#endif
    const auto n = static_cast<int>(std::min<std::ptrdiff_t>(end - p, 64));
    for (int i = 0; i < n; ++i) {
        m.cr |= std::uint64_t(p[i] == '\r') << i;
        m.lf |= std::uint64_t(p[i] == '\n') << i;
        m.nul |= std::uint64_t(p[i] == '\0') << i;
    }
    return m;
}

// Counts the chunk's lines and statements; `text` is the chunk's own bytes.
// The line ends of 64 bytes at a time are found at once, and only each
// line's first bytes are looked at: most lines start with their keyword.
void countChunk(std::string_view text, Chunk &chunk)
{
    const char *const begin = text.data();
    const char *const end = begin + text.size();
    auto countStatementAt = [&](const char *line) {
        if ((*line == 'v' || *line == 'f') && (line + 1 == end || endsValue(line[1]))) {
            ++(*line == 'v' ? chunk.vertices : chunk.faces);
        } else if (isSeparator(*line)) {
            switch (statementAt(line, end)) {
            case Statement::Vertex: ++chunk.vertices; break;
            case Statement::Face: ++chunk.faces; break;
            default: break;
            }
        }
    };
    if (begin == end)
        return;
    ++chunk.lines;
    countStatementAt(begin);
    bool crBefore = false; // the byte before the block is a CR
    for (const char *p = begin; p < end; p += 64) {
        const ByteMasks m = masksAt(p, end);
        chunk.nul = chunk.nul || m.nul != 0;
        // A LF after a CR ends the same line as the CR.
        const std::uint64_t lfAfterCr = m.lf & ((m.cr << 1) | std::uint64_t(crBefore));
        // Counted only where there are any: a CR LF file pays nothing for it.
        if (const std::uint64_t bare = m.lf & ~lfAfterCr)
            chunk.bareLfs += static_cast<std::size_t>(std::popcount(bare));
        crBefore = (m.cr >> 63) != 0;
        // The last byte of every line end: a CR followed by a LF ends at the LF.
        std::uint64_t ends = m.lf | (m.cr & ~(m.lf >> 1));
        if (crBefore && end - p > 64 && p[64] == '\n')
            ends &= ~(std::uint64_t(1) << 63);
        for (; ends != 0; ends &= ends - 1) {
            const char *const next = p + std::countr_zero(ends) + 1;
            if (next == end)
                return;
            ++chunk.lines;
            countStatementAt(next);
        }
    }
}

void addUp(ObjLayout &layout)
{
    for (const Chunk &c : layout.chunks) {
        layout.vertices += c.vertices;
        layout.faces += c.faces;
        layout.bareLfs += c.bareLfs;
        layout.nul = layout.nul || c.nul;
    }
}

struct ReadFailure
{
    std::size_t line; // in the whole text
    std::string why;
};

// What reading one chunk gave besides what it wrote into the mesh.
struct ChunkResult
{
    bool hasColours = false;
    std::uint32_t normals = 0, texCoords = 0;
    std::vector<std::string> mtlLibMessages;
    std::optional<ReadFailure> failure;
    // Triangles written at the chunk's first face's place, one a face; after
    // the first face of more than three corners, the rest follow in `spill`
    // and are moved into place once every chunk's count is known.
    std::size_t inPlace = 0;
    std::vector<Triangle> spill;
    // The first face that names a missing vertex: no face from it on is built.
    std::optional<std::size_t> badLine;
    std::uint32_t badCorner = 0; // from 0
    // The chunk holds other statements than the first walk counted: the file
    // changed between the walks.
    bool changed = false;
    // What the read found, which the one walk takes as the chunk's count.
    Chunk found;
};

// What a mesh can index: no vertex or face count reaches it.
constexpr std::uint64_t kAnyCorner = std::numeric_limits<std::int32_t>::max();

// Room in `v` for `count` elements, the new ones set as resize() sets them.
// When it has to grow it asks for room for `expected` at once, so that a
// file whose faces all come after its vertices is not moved again and
// again; room is only address space until it is written, but a system that
// will not promise that much still gives the room the file needs so far.
template <class T>
void growTo(largememory::Vector<T> &v, std::size_t count, std::size_t expected)
{
    if (count > v.capacity()) {
        const std::size_t least = std::max(count, v.capacity() + v.capacity() / 2);
        try {
            largememory::reserve(v, std::max(least, expected));
        } catch (const std::bad_alloc &) {
            largememory::reserve(v, least);
        }
    }
    v.resize(count);
}

class GrowingMesh;

// Where a chunk writes: its first vertex and first face in the mesh.
struct ChunkTarget
{
    Vec3 *positions;
    Rgba *colours;
    Triangle *triangles;
    std::size_t firstLine; // before the chunk's first line
    const Chunk *counted; // what the first walk found in the chunk
    // Instead of a count, for the one walk: the mesh it grows as the read
    // needs room.
    GrowingMesh *grows = nullptr;
};

// The mesh the one walk reads into, a chunk at a time, without counting a
// chunk before it is read: the arrays are sized a step ahead of the read,
// and when they must move they take room at once for the rest of the file
// at the rate they filled since they last grew, so that a file whose faces
// all follow its vertices is not moved again and again (room is only
// address space until it is written). finish() leaves them the size that
// was read.
class GrowingMesh
{
public:
    GrowingMesh(Mesh &mesh, std::uint64_t fileSize)
        : m_mesh(mesh),
          m_fileSize(fileSize)
    {}

    // The next chunk starts at `offset` in the file, after the vertices and
    // faces read so far.
    ChunkTarget startChunk(std::uint64_t offset, std::size_t vertices, std::size_t faces, std::size_t firstLine)
    {
        m_offset = offset;
        m_vertexAt = vertices;
        m_faceAt = faces;
        return {positions(), colours(), triangles(), firstLine, nullptr, this};
    }

    Vec3 *positions() { return m_mesh.positions.data() + m_vertexAt; }
    Rgba *colours() { return m_mesh.colours.data() + m_vertexAt; }
    Triangle *triangles() { return m_mesh.triangles.data() + m_faceAt; }
    // How many vertices and faces the chunk has room for.
    std::size_t vertexRoom() const { return m_mesh.positions.size() - m_vertexAt; }
    std::size_t faceRoom() const { return m_mesh.triangles.size() - m_faceAt; }

    // More room than the chunk's first `read` vertices or faces, which end
    // `bytes` into it.
    void moreVertices(std::size_t read, std::size_t bytes)
    {
        const std::size_t expected = m_vertexGrowth.grownTo(m_vertexAt + read, m_offset + bytes, m_fileSize);
        growTo(m_mesh.positions, m_vertexAt + read + step(), expected);
        growTo(m_mesh.colours, m_vertexAt + read + step(), expected);
    }
    void moreFaces(std::size_t read, std::size_t bytes)
    {
        growTo(m_mesh.triangles, m_faceAt + read + step(),
               m_faceGrowth.grownTo(m_faceAt + read, m_offset + bytes, m_fileSize));
    }

    void finish(std::size_t vertices, std::size_t faces)
    {
        m_mesh.positions.resize(vertices);
        m_mesh.colours.resize(vertices);
        m_mesh.triangles.resize(faces);
    }

private:
    // Room is added this many at a time (fewer when tests share small files
    // out as large ones, so that they grow often too).
    static std::size_t step() { return std::max<std::size_t>(8192 / parallelism().grainDivisor, 1); }

    // Where an array last grew.
    struct Growth
    {
        std::size_t count = 0;
        std::uint64_t offset = 0;

        // Records a growth at `now` elements, `at` bytes into the file, and
        // gives the room to take should the array move: a step more, and
        // the rest of the file at the rate since the growth before with a
        // little over; at most what a mesh can index.
        std::size_t grownTo(std::size_t now, std::uint64_t at, std::uint64_t fileSize)
        {
            const double rate = at > offset ? double(now - count) / double(at - offset) : 0.0;
            count = now;
            offset = at;
            return static_cast<std::size_t>(std::min(
                double(now + step()) + 1.1 * rate * double(fileSize - std::min(at, fileSize)), double(kAnyCorner)));
        }
    };

    Mesh &m_mesh;
    const std::uint64_t m_fileSize;
    std::uint64_t m_offset = 0;
    std::size_t m_vertexAt = 0, m_faceAt = 0;
    Growth m_vertexGrowth, m_faceGrowth;
};

struct ChunkChanged
{};

class ChunkReader
{
public:
    ChunkReader(const char *begin, const char *end, std::uint64_t vertices)
        : m_p(begin),
          m_end(end),
          m_vertices(vertices)
    {}

    ChunkResult read(ChunkTarget target)
    {
        ChunkResult result;
        m_line = target.firstLine;
        Vec3 *position = target.positions;
        Rgba *colour = target.colours;
        Triangle *triangle = target.triangles;
        GrowingMesh *const grows = target.grows;
        const Vec3 *positionsEnd = position + (grows ? grows->vertexRoom() : target.counted->vertices);
        std::size_t faces = 0, faceRoom = grows ? grows->faceRoom() : target.counted->faces;
        const char *const begin = m_p;
        try {
            while (m_p != m_end) {
                ++m_line;
                // The lines a scan is made of, read the short way when they
                // have the plain shape, the long way otherwise.
                if (m_end - m_p > 1 && m_p[1] == ' ') {
                    if (m_p[0] == 'v' && position != positionsEnd) {
                        if (const int values = readPlainVertex(*position, *colour)) {
                            ++position;
                            ++colour;
                            result.hasColours = result.hasColours || values == 6;
                            passLineEnd();
                            continue;
                        }
                    } else if (m_p[0] == 'f' && faces != faceRoom && !result.badLine && result.spill.empty()
                               && readPlainFace(triangle[result.inPlace])) {
                        ++faces;
                        ++result.inPlace;
                        passLineEnd();
                        continue;
                    }
                }
                const char *const line = m_p;
                switch (statementAt(m_p, m_end)) {
                case Statement::Vertex:
                    if (position == positionsEnd) {
                        if (!grows)
                            throw ChunkChanged{};
                        const auto read = static_cast<std::size_t>(position - target.positions);
                        grows->moreVertices(read, static_cast<std::size_t>(line - begin));
                        target.positions = grows->positions();
                        target.colours = grows->colours();
                        position = target.positions + read;
                        colour = target.colours + read;
                        positionsEnd = target.positions + grows->vertexRoom();
                    }
                    if (readVertex(*position++, *colour))
                        result.hasColours = true;
                    ++colour;
                    break;
                case Statement::Face:
                    if (faces == faceRoom) {
                        if (!grows)
                            throw ChunkChanged{};
                        grows->moreFaces(faces, static_cast<std::size_t>(line - begin));
                        triangle = grows->triangles();
                        faceRoom = grows->faceRoom();
                    }
                    ++faces;
                    readFace(result, triangle);
                    break;
                case Statement::Normal: ++result.normals; break;
                case Statement::TexCoord: ++result.texCoords; break;
                case Statement::MtlLib: {
                    while (m_p != m_end && isSeparator(*m_p))
                        ++m_p;
                    const char *const rest = m_p;
                    m_p = lineEndAt(m_p, m_end);
                    result.mtlLibMessages.push_back("MtlLib Found: "
                                                    + std::string(rest, static_cast<std::size_t>(m_p - rest)));
                    break;
                }
                case Statement::Other: break;
                }
                m_p = lineEndAt(m_p, m_end);
                passLineEnd();
            }
            result.found.vertices = static_cast<std::size_t>(position - target.positions);
            result.found.faces = faces;
            result.found.lines = m_line - target.firstLine;
            result.found.bareLfs = m_bareLfs;
            result.changed = !grows
                             && (position != positionsEnd || faces != target.counted->faces
                                 || m_line != target.firstLine + target.counted->lines);
        } catch (const ReadFailure &failure) {
            result.failure = failure;
        } catch (const ChunkChanged &) {
            result.changed = true;
        }
        return result;
    }

private:
    [[noreturn]] void fail(const char *why) const { throw ReadFailure{m_line, why}; }

    // Past the line end at m_p (CR LF, LF or CR), counting a LF with no CR
    // before it: the first byte of a line end is the first CR or LF after
    // the line.
    void passLineEnd()
    {
        if (m_p == m_end)
            return;
        if (*m_p++ == '\r') {
            if (m_p != m_end && *m_p == '\n')
                ++m_p;
        } else {
            ++m_bareLfs;
        }
    }

    // True when the line has another value; m_p is then at its first character.
    bool nextValue()
    {
        while (m_p != m_end && isSeparator(*m_p))
            ++m_p;
        return m_p != m_end && !isLineEnd(*m_p);
    }

    void skipRestOfValue()
    {
        while (m_p != m_end && !endsValue(*m_p))
            ++m_p;
    }

    // The value's leading number; a missing value reads as 0.
    double coordinate()
    {
        if (!nextValue())
            return 0;
        const ParsedNumber n = leadingNumberAt(m_p, m_end);
        if (!n.finite)
            fail("a number is too large");
        m_p += n.length;
        skipRestOfValue();
        return n.value;
    }

    // The vertex number a corner names, or 0 when it names none of
    // 1..2^31-1. Plain digits, as corners almost always are, are read as an
    // integer; anything else as the leading number rounded half to even.
    std::uint32_t corner()
    {
        if (!nextValue())
            return 0;
        const char *const start = m_p;
        std::uint64_t n = 0;
        const int digits = detail::takeDigits(m_p, m_end, n);
        std::uint32_t result = 0;
        if (digits >= 1 && digits <= 10 && (m_p == m_end || (*m_p != '.' && *m_p != 'e' && *m_p != 'E'))) {
            result = n >= 1 && n <= std::uint64_t(std::numeric_limits<std::int32_t>::max()) ? std::uint32_t(n) : 0;
        } else {
            const ParsedNumber number = leadingNumber(std::string_view(start, static_cast<std::size_t>(m_end - start)));
            m_p = start + number.length;
            const double v = roundHalfEven(number.value);
            result = v >= 1 && v <= double(std::numeric_limits<std::int32_t>::max()) ? std::uint32_t(v) : 0;
        }
        skipRestOfValue();
        return result;
    }

    // Scanners write their vertex and face lines in one plain shape: one
    // blank before each value, the line end right after the last, "v" with
    // three or six numbers, "f" with three vertex numbers (a corner's
    // texture and normal after a "/" are passed over). Such a line is read
    // here in one go into what the general read gives it; any other line,
    // and a value this read cannot be sure of, is left whole to the general
    // read. On success m_p is at the line end.

    // A blank, then a number that ends a value; q past it.
    [[gnu::always_inline]] static bool plainNumber(const char *&q, const char *end, double &value)
    {
        if (q == end || *q != ' ')
            return false;
        const ParsedNumber n = leadingNumberAt(q + 1, end);
        q += 1 + n.length;
        value = n.value;
        return n.length != 0 && n.finite && (q == end || endsValue(*q));
    }

    static bool atLineEnd(const char *q, const char *end) { return q == end || isLineEnd(*q); }

    // A blank, then a colour in the form scanners write it ("0.501961": a
    // digit, a point, one to seven digits), as its byte: the value times 255
    // rounded half to even, worked out in integers; q past it. The general
    // read's doubles differ from the exact product by less than 2^-40, and
    // the product of a text of seven decimals lies at least 5e-8 from any
    // half unless it is one; so both round alike, and a product that is a
    // half, a byte out of range and any other form are left to the general
    // read (false, q unmoved).
    [[gnu::always_inline]] static bool plainColourByte(const char *&q, const char *end, std::uint8_t &byte)
    {
        if (end - q < 11 || q[0] != ' ' || q[2] != '.' || !detail::isDigit(q[1]))
            return false;
        const std::uint64_t values = detail::eightValuesAt(q + 3);
        const int run = detail::digitRun(values);
        if (run == 0 || run == 8 || !endsValue(q[3 + run]))
            return false;
        constexpr std::uint64_t kScale = 10000000; // seven decimals
        const std::uint64_t value =
            (std::uint64_t(q[1] - '0') * detail::kDigitPowers[run] + detail::runValue(values, run))
            * detail::kDigitPowers[7 - run];
        const std::uint64_t product = value * 255, whole = product / kScale, rest = product - whole * kScale;
        if (2 * rest == kScale)
            return false;
        const std::uint64_t rounded = whole + (2 * rest > kScale);
        if (rounded > 255)
            return false;
        byte = static_cast<std::uint8_t>(rounded);
        q += 3 + run;
        return true;
    }

    // How many values the plain vertex line had (3 or 6), 0 when it is not one.
    int readPlainVertex(Vec3 &p, Rgba &colour)
    {
        const char *q = m_p + 1;
        double x, y, z;
        if (!plainNumber(q, m_end, x) || !plainNumber(q, m_end, y) || !plainNumber(q, m_end, z))
            return 0;
        int values = 3;
        Rgba rgb = colour;
        if (!atLineEnd(q, m_end)) {
            for (std::uint8_t *channel : {&rgb.r, &rgb.g, &rgb.b}) {
                if (plainColourByte(q, m_end, *channel))
                    continue;
                double c;
                if (!plainNumber(q, m_end, c))
                    return 0;
                const double scaled = roundHalfEven(c * 255.0);
                if (!(scaled >= 0 && scaled <= 255))
                    return 0;
                *channel = static_cast<std::uint8_t>(scaled);
            }
            values = 6;
        }
        if (!atLineEnd(q, m_end))
            return 0;
        p = {x, y, z};
        colour = rgb;
        m_p = q;
        return values;
    }

    // A blank, then the digits of a vertex the file has, ending the value
    // or followed by "/"; q past the value.
    bool plainCorner(const char *&q, std::uint32_t &corner) const
    {
        if (q == m_end || *q != ' ')
            return false;
        std::uint64_t n = 0;
        if (!detail::shortNumber(++q, m_end, n) || n < 1 || n > m_vertices)
            return false;
        corner = static_cast<std::uint32_t>(n);
        if (q != m_end && *q == '/')
            while (q != m_end && !endsValue(*q))
                ++q;
        return q == m_end || endsValue(*q);
    }

    bool readPlainFace(Triangle &triangle)
    {
        const char *q = m_p + 1;
        std::uint32_t a, b, c;
        if (!plainCorner(q, a) || !plainCorner(q, b) || !plainCorner(q, c) || !atLineEnd(q, m_end))
            return false;
        triangle = {a - 1, b - 1, c - 1};
        m_p = q;
        return true;
    }

    // "v x y z [r g b]"; true when the line gives a colour.
    bool readVertex(Vec3 &p, Rgba &colour)
    {
        p.x = coordinate();
        p.y = coordinate();
        p.z = coordinate();
        if (!nextValue())
            return false;
        for (std::uint8_t *channel : {&colour.r, &colour.g, &colour.b}) {
            if (!nextValue())
                break;
            const double scaled = roundHalfEven(coordinate() * 255.0);
            if (!(scaled >= 0 && scaled <= 255))
                fail("a vertex colour is outside 0 to 1");
            *channel = static_cast<std::uint8_t>(scaled);
        }
        return true;
    }

    bool names(std::uint32_t corner) const { return corner != 0 && corner <= m_vertices; }

    // "f a b c [d ...]": the first three corners are always taken (a missing
    // one reads as 0, which no vertex has); further corners are fanned from
    // the first.
    void readFace(ChunkResult &result, Triangle *triangles)
    {
        const std::uint32_t a = corner(), b = corner(), c = corner();
        // Most faces are triangles of vertices the file has, put in place
        // at once; the rest go the long way, which also finds the bad corner.
        const bool more = nextValue();
        if (!more && !result.badLine && result.spill.empty() && names(a) && names(b) && names(c)) {
            triangles[result.inPlace++] = {a - 1, b - 1, c - 1};
            return;
        }
        m_corners.assign({a, b, c});
        while (nextValue())
            m_corners.push_back(corner());
        if (result.badLine)
            return;
        const auto bad = std::find_if(m_corners.begin(), m_corners.end(), [&](std::uint32_t c) { return !names(c); });
        if (bad != m_corners.end()) {
            result.badLine = m_line;
            result.badCorner = static_cast<std::uint32_t>(bad - m_corners.begin());
            return;
        }
        if (m_corners.size() == 3 && result.spill.empty()) {
            triangles[result.inPlace++] = {m_corners[0] - 1, m_corners[1] - 1, m_corners[2] - 1};
            return;
        }
        for (std::size_t c = 2; c < m_corners.size(); ++c)
            result.spill.push_back({m_corners[0] - 1, m_corners[c - 1] - 1, m_corners[c] - 1});
    }

    const char *m_p;
    const char *const m_end;
    const std::uint64_t m_vertices;
    std::size_t m_line = 0;
    std::size_t m_bareLfs = 0;
    std::vector<std::uint32_t> m_corners;
};

// Large files are read a chunk at a time into a few reused buffers, on
// several cores twice (to count, then to read), rather than whole into fresh
// memory: the copy from the page cache costs less than the fresh pages a
// whole file needs.
// The buffers are one array taken before the cores start, one slice a core:
// cores that each took fresh memory of their own at once waited on one
// another in the kernel for longer than they then took to read.
class ReadBuffers
{
public:
    struct Buffer
    {
        char *data = nullptr;
        std::size_t capacity = 0;
        largememory::Array<char> own; // when a line longer than a slice needed more

        // Room for `need` bytes, the first `keep` kept.
        char *room(std::size_t keep, std::size_t need)
        {
            if (need > capacity) {
                const std::size_t grown = std::max(need, capacity * 2);
                largememory::Array<char> bigger = largememory::makeArray<char>(grown);
                if (keep > 0)
                    std::memcpy(bigger.get(), data, keep);
                own = std::move(bigger);
                data = own.get();
                capacity = grown;
            }
            return data;
        }
    };

    // `count` buffers of `bytes` each. Buffers for small chunks stay out of
    // huge pages: a huge page part used would cost more memory than it saves
    // time.
    ReadBuffers(std::size_t count, std::size_t bytes)
    {
        char *slices = nullptr;
        if (bytes >= kHugeSlice) {
            m_large = largememory::makeArray<char>(count * bytes);
            slices = m_large.get();
        } else {
            m_small = std::make_unique_for_overwrite<char[]>(count * bytes);
            slices = m_small.get();
        }
        for (std::size_t j = 0; j < count; ++j)
            m_free.push_back({slices + j * bytes, bytes, {}});
    }

    Buffer take()
    {
        const std::lock_guard lock(m_mutex);
        if (m_free.empty())
            return {};
        Buffer b = std::move(m_free.back());
        m_free.pop_back();
        return b;
    }
    void give(Buffer b)
    {
        const std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(b));
    }

private:
    static constexpr std::size_t kHugeSlice = std::size_t(1) << 20;
    largememory::Array<char> m_large;
    std::unique_ptr<char[]> m_small;
    std::mutex m_mutex;
    std::vector<Buffer> m_free;
};

[[noreturn]] void changedWhileRead(const std::string &name)
{
    throw MeshError(MeshError::Kind::FileAccess, name + " changed while it was being read");
}

// Reads [offset, offset + length) after the first `keep` bytes of the buffer,
// in pieces small enough to be read on this core alone.
char *readRange(const OpenFile &file, std::uint64_t offset, std::size_t length, ReadBuffers::Buffer &buffer,
                std::size_t keep, const std::string &name)
{
    char *const data = buffer.room(keep, keep + length);
    constexpr std::size_t kPiece = std::size_t(4) << 20;
    for (std::size_t done = 0; done < length;) {
        const std::size_t piece = std::min(kPiece, length - done);
        if (file.readAt(offset + done, data + keep + done, piece) != piece)
            changedWhileRead(name);
        done += piece;
    }
    return data;
}

// Files from this size on are read in chunks (the cores setting divides it,
// so that tests read small files that way too).
bool readInChunks(std::uint64_t size)
{
    return size > 0 && size >= std::max<std::size_t>((std::size_t(8) << 20) / parallelism().grainDivisor, 1);
}

// How many shares a file of `size` bytes is cut into, about 1 MB each.
std::size_t shareCount(std::uint64_t size)
{
    const std::size_t share = std::max<std::size_t>((std::size_t(1) << 20) / parallelism().grainDivisor, 1);
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(std::clamp<std::uint64_t>(size / share, coreCount() * 8, 4096), size));
}

// A chunk reaches past its share to the next line end, read 256 bytes, then
// 512 and so on: this much room after the share holds lines up to 32 KB long
// without taking more memory.
constexpr std::size_t kLineRoom = std::size_t(64) << 10;

// Buffers for reading a file of `size` bytes chunk by chunk: one a core.
ReadBuffers buffersFor(std::uint64_t size)
{
    const std::size_t shares = shareCount(size);
    return ReadBuffers(std::min<std::size_t>(shares, coreCount()),
                       static_cast<std::size_t>((size + shares - 1) / shares) + kLineRoom);
}

// Some editors put a UTF-8 byte-order mark before the first line; read as
// part of the first keyword it would hide the first vertex and shift every
// face's corners by one.
std::size_t byteOrderMarkLength(std::string_view text)
{
    return text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

// The text a read cuts into chunks and reads: whole in memory, or a file
// each core reads a piece at a time into one of the reused buffers. Both
// give a stretch of their bytes alike, so one cut and one read serve both.
class ObjText
{
public:
    explicit ObjText(std::string_view text)
        : m_memory(text),
          m_size(text.size())
    {}
    ObjText(const OpenFile &file, ReadBuffers &buffers, const std::string &name)
        : m_file(&file),
          m_buffers(&buffers),
          m_name(name),
          m_size(file.size())
    {}

    std::uint64_t size() const { return m_size; }

    // How many shares the text is cut into: a file's are about the size of
    // a buffer, whatever the cores; a text in memory too small to share out
    // is one, and a larger one many more than there are cores.
    std::size_t shares() const
    {
        if (m_file)
            return shareCount(m_size);
        const unsigned cores = jobCount(m_size, 2 << 20);
        return cores == 1 ? 1 : cores * 8;
    }

    // One core's look at the text, with a buffer of its own while it lasts.
    class Reading
    {
    public:
        explicit Reading(const ObjText &text)
            : m_text(text)
        {
            if (m_text.m_buffers)
                m_buffer = m_text.m_buffers->take();
        }
        ~Reading()
        {
            if (m_text.m_buffers)
                m_text.m_buffers->give(std::move(m_buffer));
        }
        Reading(const Reading &) = delete;
        Reading &operator=(const Reading &) = delete;

        // The bytes from offset - keep to offset + length in one run; the
        // first `keep` of them are the last ones the call before gave.
        const char *bytes(std::uint64_t offset, std::size_t length, std::size_t keep)
        {
            if (!m_text.m_file)
                return m_text.m_memory.data() + (offset - keep);
            return readRange(*m_text.m_file, offset, length, m_buffer, keep, m_text.m_name);
        }

    private:
        const ObjText &m_text;
        ReadBuffers::Buffer m_buffer;
    };

private:
    std::string_view m_memory;
    const OpenFile *m_file = nullptr;
    ReadBuffers *m_buffers = nullptr;
    std::string m_name;
    std::uint64_t m_size = 0;
};

// Each chunk finds its own ends, reading no more than its share of the text
// and the line the share ends in: it starts just after the first LF at or
// after its share's start (the first chunk at the text's start, past a
// byte-order mark) and ends where the next chunk starts. A share that lies
// within one line is an empty chunk: the chunk before takes the line whole.
// Returns the bytes from the share's start.
const char *cutChunk(ObjText::Reading &reading, std::uint64_t size, std::size_t shares, std::size_t j, Chunk &c)
{
    const std::uint64_t from = size * j / shares, to = size * (j + 1) / shares;
    const char *data = reading.bytes(from, static_cast<std::size_t>(to - from), 0);
    std::size_t first = 0;
    if (j > 0) {
        const void *lf = std::memchr(data, '\n', static_cast<std::size_t>(to - from));
        if (!lf) {
            c.begin = c.end = to;
            return data;
        }
        first = static_cast<std::size_t>(static_cast<const char *>(lf) - data) + 1;
    }
    std::uint64_t end = to;
    if (j + 1 < shares) {
        // Past the share's end to the first LF at or after it.
        for (std::size_t piece = 256; end < size; piece *= 2) {
            const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(piece, size - end));
            data = reading.bytes(end, length, static_cast<std::size_t>(end - from));
            const char *const at = data + (end - from);
            if (const void *lf = std::memchr(at, '\n', length)) {
                end += static_cast<std::size_t>(static_cast<const char *>(lf) - at) + 1;
                break;
            }
            end += length;
        }
    }
    if (j == 0)
        first = byteOrderMarkLength(std::string_view(data, static_cast<std::size_t>(end - from)));
    c.begin = from + first;
    c.end = end;
    return data;
}

// The chunk cut, then counted while its bytes are at hand.
const char *cutAndCount(ObjText::Reading &reading, std::uint64_t size, std::size_t shares, std::size_t j, Chunk &c)
{
    const char *const data = cutChunk(reading, size, shares, j, c);
    const std::uint64_t from = size * j / shares;
    countChunk(std::string_view(data + (c.begin - from), static_cast<std::size_t>(c.end - c.begin)), c);
    return data;
}

// The first walk: every chunk cut and counted.
ObjLayout layOut(const ObjText &text)
{
    const std::size_t shares = text.shares();
    ObjLayout layout;
    layout.chunks.resize(shares);
    runEach(shares, [&](std::size_t j) {
        ObjText::Reading reading(text);
        cutAndCount(reading, text.size(), shares, j, layout.chunks[j]);
    });
    addUp(layout);
    return layout;
}

void refuseUnindexable(const ObjLayout &layout, const std::string &name)
{
    constexpr std::uint64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
    if (layout.vertices > kMaxCount || layout.faces > kMaxCount)
        throw MeshError(MeshError::Kind::Format,
                        name + " cannot be read as OBJ: it has more statements than a mesh can index");
}

// The mesh's arrays at their full size before any chunk writes into them. A
// vertex without colour stays (0, 0, 0, 255).
void sizeMesh(Mesh &mesh, std::size_t vertices, std::size_t faces)
{
    largememory::reserve(mesh.positions, vertices);
    largememory::reserve(mesh.colours, vertices);
    largememory::reserve(mesh.triangles, faces);
    largememory::populate({{mesh.positions.data(), vertices * sizeof(Vec3)},
                           {mesh.colours.data(), vertices * sizeof(Rgba)},
                           {mesh.triangles.data(), faces * sizeof(Triangle)}},
                          runEach);
    runJobs(3, [&](unsigned j) {
        if (j == 0)
            mesh.positions.resize(vertices);
        else if (j == 1)
            mesh.colours.resize(vertices);
        else
            mesh.triangles.resize(faces);
    });
}

// Where each chunk writes, from the counts of the chunks before it.
std::vector<ChunkTarget> chunkTargets(Mesh &mesh, const ObjLayout &layout)
{
    std::vector<ChunkTarget> targets;
    targets.reserve(layout.chunks.size());
    std::size_t vertexAt = 0, faceAt = 0, lineAt = 0;
    for (const Chunk &c : layout.chunks) {
        targets.push_back({mesh.positions.data() + vertexAt, mesh.colours.data() + vertexAt,
                           mesh.triangles.data() + faceAt, lineAt, &c});
        vertexAt += c.vertices;
        faceAt += c.faces;
        lineAt += c.lines;
    }
    return targets;
}

// Reads every chunk into the mesh; with a repair, each chunk's bytes also go
// to their place in the repaired file while they are at hand. A chunk starts
// after a LF (the first one at the text's start, where the byte-order mark it
// passes over goes to the repair with it), so no chunk starts after a CR.
std::vector<ChunkResult> readChunks(const ObjText &text, const ObjLayout &layout,
                                    const std::vector<ChunkTarget> &targets, LineEndRepair *repair)
{
    std::vector<std::uint64_t> repairedAt(layout.chunks.size());
    std::uint64_t added = 0;
    for (std::size_t j = 0; j < layout.chunks.size(); ++j) {
        repairedAt[j] = layout.chunks[j].begin + added;
        added += layout.chunks[j].bareLfs;
    }
    std::vector<ChunkResult> results(layout.chunks.size());
    runEach(layout.chunks.size(), [&](std::size_t j) {
        const Chunk &c = layout.chunks[j];
        if (c.begin == c.end)
            return;
        ObjText::Reading reading(text);
        const std::size_t from = j == 0 && repair ? 0 : c.begin;
        const auto length = static_cast<std::size_t>(c.end - from);
        const char *const bytes = reading.bytes(from, length, 0);
        results[j] = ChunkReader(bytes + (c.begin - from), bytes + length, layout.vertices).read(targets[j]);
        if (repair)
            repair->write(repairedAt[j] - (c.begin - from), std::string_view(bytes, length), false, length + c.bareLfs);
    });
    return results;
}

// What the chunks found besides the mesh, in file order. The first chunk
// in the file that could not be read fails the read.
void gatherChunks(const std::vector<ChunkResult> &chunks, ObjReadResult &result, const std::string &name)
{
    for (const ChunkResult &r : chunks) {
        if (r.changed)
            changedWhileRead(name);
        if (r.failure)
            throw MeshError(MeshError::Kind::Format, name + " cannot be read as OBJ: line "
                                                         + std::to_string(r.failure->line) + ": " + r.failure->why);
        result.counts.normals += r.normals;
        result.counts.texCoords += r.texCoords;
        result.counts.hasColours = result.counts.hasColours || r.hasColours;
        result.mtlLibMessages.insert(result.mtlLibMessages.end(), r.mtlLibMessages.begin(), r.mtlLibMessages.end());
    }
}

// The mesh takes every face up to the first that names a missing vertex:
// how many chunks it takes faces from; the failure, if any, in `result`.
std::size_t chunksUpToFirstBadFace(const std::vector<ChunkResult> &chunks, std::size_t vertices, ObjReadResult &result)
{
    for (std::size_t j = 0; j < chunks.size(); ++j) {
        const ChunkResult &r = chunks[j];
        if (r.badLine) {
            result.buildFailed = true;
            result.buildFailure = "line " + std::to_string(*r.badLine) + ": face corner "
                                  + std::to_string(r.badCorner + 1) + " names no vertex of the "
                                  + std::to_string(vertices) + " in the file";
            return j + 1;
        }
    }
    return chunks.size();
}

// Each of the first `used` chunks wrote its triangles at its first face's
// place, one a face, and left those after its first fanned face in its
// spill. Fanned faces give more triangles than faces: every chunk then
// moves up to its place, the last first, so that none overwrites one not
// yet moved, and its spill follows.
void placeTriangles(largememory::Vector<Triangle> &triangles, const ObjLayout &layout,
                    const std::vector<ChunkResult> &chunks, std::size_t used)
{
    std::vector<std::size_t> wroteAt(used), belongsAt(used);
    std::size_t faceAt = 0, total = 0;
    bool spilled = false;
    for (std::size_t j = 0; j < used; ++j) {
        wroteAt[j] = faceAt;
        belongsAt[j] = total;
        faceAt += layout.chunks[j].faces;
        total += chunks[j].inPlace + chunks[j].spill.size();
        spilled = spilled || !chunks[j].spill.empty();
    }
    if (spilled) {
        largememory::reserve(triangles, total);
        triangles.resize(std::max(total, triangles.size()));
        for (std::size_t j = used; j-- > 0;) {
            const ChunkResult &r = chunks[j];
            Triangle *const to = triangles.data() + belongsAt[j];
            std::memmove(to, triangles.data() + wroteAt[j], r.inPlace * sizeof(Triangle));
            std::copy(r.spill.begin(), r.spill.end(), to + r.inPlace);
        }
    }
    triangles.resize(total);
}

// The mesh's arrays filled by every chunk, and what each chunk found.
struct ChunksRead
{
    ObjReadResult result;
    std::vector<ChunkResult> chunks;

    bool changed() const
    {
        return std::any_of(chunks.begin(), chunks.end(), [](const ChunkResult &r) { return r.changed; });
    }
};

ChunksRead readAllChunks(const ObjText &text, const ObjLayout &layout, const std::string &name,
                         LineEndRepair *repair = nullptr)
{
    refuseUnindexable(layout, name);
    ChunksRead read;
    Mesh &mesh = read.result.model.objects.emplace_back();
    sizeMesh(mesh, layout.vertices, layout.faces);
    read.chunks = readChunks(text, layout, chunkTargets(mesh, layout), repair);
    return read;
}

[[noreturn]] void refuseNotText(const std::string &name)
{
    constexpr std::string_view kWhy = "it is not a text file (it holds NUL bytes, as pictures and UTF-16 text do)";
    throw MeshError(MeshError::Kind::Format, name + " cannot be read as OBJ: " + std::string(kWhy));
}

// Whether checking the corners against what a mesh can index may have
// given another mesh or message than checking them against the file's
// `vertices`: a face the walk took names a vertex beyond those, or the walk
// refused a face, whose first bad corner may then be an earlier one.
bool mayNeedTheFilesCount(const Mesh &mesh, const std::vector<ChunkResult> &chunks, std::uint64_t vertices)
{
    auto beyond = [vertices](const Triangle &t) { return t[0] >= vertices || t[1] >= vertices || t[2] >= vertices; };
    return std::any_of(
               chunks.begin(), chunks.end(),
               [&](const ChunkResult &r) { return r.badLine || std::any_of(r.spill.begin(), r.spill.end(), beyond); })
           || std::any_of(mesh.triangles.begin(), mesh.triangles.end(), beyond);
}

// On one core the chunks come one after another, so each is read from the
// file once: cut, read into the mesh, which grows as the read needs room,
// and written to the repair. No walk counts a chunk first: the read counts
// it as it goes, at next to no cost. Until the file's vertices are all read
// a corner is checked only against what a mesh can index. Nothing is given
// when a face named a vertex beyond the file's or was refused, when a line
// could not be read, when the file's first bare LF comes after its first
// chunk (its repair would have to begin with bytes already gone), or when
// the file has more statements than a mesh can index: the file is then read
// in two walks, layOut then readText, as on several cores, so a bad face or
// line fails with the same message whatever the number of cores.
// `startRepair` is called once the first chunk is read when it has a bare LF.
std::optional<ChunksRead> readInOneWalk(const ObjText &text, ObjLayout &layout, const std::string &name,
                                        const std::function<LineEndRepair *()> &startRepair)
{
    const std::uint64_t size = text.size();
    const std::size_t shares = text.shares();
    layout = {};
    layout.chunks.resize(shares);
    ChunksRead read;
    read.chunks.resize(shares);
    Mesh &mesh = read.result.model.objects.emplace_back();
    GrowingMesh growing(mesh, size);
    LineEndRepair *repair = nullptr;
    ObjText::Reading reading(text);
    std::size_t lineAt = 0;
    for (std::size_t j = 0; j < shares; ++j) {
        Chunk &c = layout.chunks[j];
        const std::uint64_t from = size * j / shares;
        const char *const data = cutChunk(reading, size, shares, j, c);
        if (c.begin == c.end)
            continue;
        const char *const begin = data + (c.begin - from);
        const auto length = static_cast<std::size_t>(c.end - c.begin);
        if (std::memchr(begin, '\0', length))
            refuseNotText(name);
        const std::uint64_t repairedAt = c.begin + layout.bareLfs;
        ChunkResult &r = read.chunks[j] = ChunkReader(begin, begin + length, kAnyCorner)
                                              .read(growing.startChunk(c.begin, layout.vertices, layout.faces, lineAt));
        if (r.failure)
            return std::nullopt;
        c.lines = r.found.lines;
        c.vertices = r.found.vertices;
        c.faces = r.found.faces;
        c.bareLfs = r.found.bareLfs;
        lineAt += c.lines;
        layout.vertices += c.vertices;
        layout.faces += c.faces;
        layout.bareLfs += c.bareLfs;
        // Past what a mesh can index the two walks refuse the file, once they
        // have looked for what refuses it first.
        if (layout.vertices >= kAnyCorner || layout.faces >= kAnyCorner)
            return std::nullopt;
        if (c.bareLfs > 0 && !repair) {
            if (j > 0)
                return std::nullopt;
            repair = startRepair();
        }
        if (repair) {
            // The first chunk's repair starts at the file's start, with the
            // byte-order mark the read passed over.
            const std::uint64_t repairFrom = j == 0 ? 0 : c.begin;
            const auto written = static_cast<std::size_t>(c.end - repairFrom);
            repair->write(repairedAt - (c.begin - repairFrom), std::string_view(data + (repairFrom - from), written),
                          false, written + c.bareLfs);
        }
    }
    growing.finish(layout.vertices, layout.faces);
    if (mayNeedTheFilesCount(mesh, read.chunks, layout.vertices))
        return std::nullopt;
    return read;
}

ObjReadResult finishRead(ChunksRead read, const ObjLayout &layout, const std::string &name)
{
    const std::size_t vertices = layout.vertices;
    ObjReadResult &result = read.result;
    Mesh &mesh = result.model.objects.front();
    result.counts.vertices = static_cast<std::uint32_t>(vertices);
    result.counts.faces = static_cast<std::uint32_t>(layout.faces);
    gatherChunks(read.chunks, result, name);
    if (!result.counts.hasColours)
        largememory::Vector<Rgba>().swap(mesh.colours);
    if (vertices == 0) {
        result.buildFailed = true;
        result.buildFailure = "the file has no vertices";
        largememory::Vector<Triangle>().swap(mesh.triangles);
        return std::move(result);
    }
    placeTriangles(mesh.triangles, layout, read.chunks, chunksUpToFirstBadFace(read.chunks, vertices, result));
    return std::move(result);
}

} // namespace

std::string ObjCounts::text() const
{
    auto flag = [](bool b) { return b ? "True" : "False"; };
    return "VCount: " + std::to_string(vertices) + "\r\nVnCount: " + std::to_string(normals) + "\r\nVtCount: "
           + std::to_string(texCoords) + "\r\nFCount: " + std::to_string(faces) + "\r\nVn Flag: " + flag(normals > 0)
           + "\r\nVt Flag: " + flag(texCoords > 0) + "\r\nVc Flag: " + flag(hasColours);
}

std::string objBuildErrorText(Side side)
{
    return side == Side::Left ? "Error Reading OBJ File (2)" : "Error Reading OBJ File (3)";
}

ObjReadResult parseObj(std::string_view text, const std::string &sourceName)
{
    const ObjText whole(text);
    const ObjLayout layout = layOut(whole);
    return finishRead(readAllChunks(whole, layout, sourceName), layout, sourceName);
}

ObjReadResult readObjFile(const std::filesystem::path &path, const std::function<void(std::string_view)> &status)
{
    auto announce = [&](std::string_view text) {
        if (status)
            status(text);
    };
    announce(kObjPass1Status);
    const std::string name = displayName(path);
    const std::string refused = name + " cannot be read as OBJ: ";
    // An empty view would look like a scan that loaded.
    auto withFaces = [&](ObjReadResult result) {
        if (result.model.objects.front().triangles.empty())
            throw MeshError(MeshError::Kind::Format,
                            refused + "it holds no faces to show"
                                + (result.buildFailed ? " (" + result.buildFailure + ")" : ""));
        return result;
    };
    // Counting and reading are walks over the text in parallel (or one walk
    // on one core); the pass texts still tell the user how far the read has
    // come, once however it goes on.
    bool readAnnounced = false;
    auto announceRead = [&] {
        if (!std::exchange(readAnnounced, true)) {
            announce(kObjPass2Status);
            announce(kObjPass3Status);
        }
    };
    // A file with bare LFs is read as it is (they end lines as CR LF does)
    // while its repaired copy is written beside the read.
    std::optional<LineEndRepair> repair;
    FileIdentity opened; // the scan as the read opened it
    auto readText = [&](const ObjText &text, const ObjLayout &layout) {
        if (layout.nul)
            refuseNotText(name);
        announceRead();
        if (layout.bareLfs > 0)
            repair.emplace(path, opened);
        return readAllChunks(text, layout, name, repair ? &*repair : nullptr);
    };
    // The repaired file takes the scan's name once the scan is closed (some
    // systems replace no open file), before the read returns and whatever
    // the read then finds, as a repair done before the read would; never
    // from a file that changed under the read.
    auto finish = [&](ChunksRead read, const ObjLayout &layout) {
        if (repair && !read.changed())
            repair->commit();
        ObjReadResult result = withFaces(finishRead(std::move(read), layout, name));
        if (repair && repair->changedWhileRead())
            result.lineEndsNote = name + " changed while it was being read: its line ends were left as they are";
        return result;
    };
    ObjLayout layout;
    std::optional<ChunksRead> read;
    {
        const OpenFile file(path);
        opened = file.opened();
        if (readInChunks(file.size())) {
            ReadBuffers buffers = buffersFor(file.size());
            const ObjText text(file, buffers, name);
            if (coreCount() == 1) {
                announceRead();
                read = readInOneWalk(text, layout, name, [&] { return &repair.emplace(path, opened); });
                if (!read)
                    repair.reset();
            }
            if (!read) {
                layout = layOut(text);
                read = readText(text, layout);
            }
        }
    }
    if (read)
        return finish(std::move(*read), layout);
    const FileBytes bytes = readFileBytes(path);
    opened = bytes.opened();
    const ObjText text(bytes.view());
    layout = layOut(text);
    return finish(readText(text, layout), layout);
}

} // namespace mesh
