/*
 * Turns a Model into a little-endian binary model file and back, with save and load wrappers
 * around whole-file I/O. encodeLcf checks every object and sums the exact output size, reserves
 * once, then writes a 12-byte file header, each object's header, strings and arrays, and finally a
 * CRC-32 of everything before it. decodeLcf checks the magic and trailing checksum before parsing
 * anything, then bounds each claimed count by the bytes left before resizing, so a forged count
 * cannot make it allocate more than the file holds. Writer and Reader keep the byte order
 * symmetric, and Reader throws Format errors naming the source.
 */
#include "lcf_file.h"

#include "file_bytes.h"
#include "largememory.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

#include <zlib.h>

namespace mesh {

namespace {

// The arrays are copied whole: their elements must be the packed values.
static_assert(sizeof(Vec3) == 3 * sizeof(double) && sizeof(Vec2) == 2 * sizeof(double));
static_assert(sizeof(Rgba) == 4 && offsetof(Rgba, r) == 0 && offsetof(Rgba, a) == 3);
static_assert(sizeof(Triangle) == 3 * sizeof(std::uint32_t));

constexpr char kMagic[4] = {'S', 'L', 'C', 'F'};
constexpr std::uint32_t kVersion = 1;
// Flag bits in each object's header; decodeLcf rejects any bit outside kKnownFlags.
constexpr std::uint32_t kHasColours = 1u << 0;
constexpr std::uint32_t kHasTexCoords = 1u << 1;
constexpr std::uint32_t kKnownFlags = kHasColours | kHasTexCoords;
// flags, vertex count, triangle count, crease angle, two string lengths.
constexpr std::uint64_t kObjectHeaderSize = 4 + 4 + 4 + 8 + 4 + 4;
// Magic, version and object count, four bytes each.
constexpr std::size_t kFileHeaderSize = 12;
constexpr std::size_t kChecksumSize = 4;

class Writer
{
public:
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void u64(std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            m_out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }
    void bytes(std::string_view b) { m_out.append(b); }
    // An array of a mesh: the file holds each value little-endian, as the
    // memory of a little-endian machine already does, so there it goes in
    // one copy; elsewhere `each` writes it element by element.
    template <class T, class A, class Each>
    void array(const std::vector<T, A> &values, [[maybe_unused]] Each each)
    {
        if constexpr (std::endian::native == std::endian::little)
            m_out.append(reinterpret_cast<const char *>(values.data()), values.size() * sizeof(T));
        else
            for (const T &value : values)
                each(value);
    }
    void text(const std::string &s)
    {
        u32(static_cast<std::uint32_t>(s.size()));
        bytes(s);
    }
    void reserve(std::size_t n)
    {
        m_out.reserve(n);
        largememory::adviseHugePages(m_out.data(), m_out.capacity());
    }
    std::string &out() { return m_out; }

private:
    std::string m_out;
};

class Reader
{
public:
    Reader(std::string_view bytes, const std::string &source)
        : m_bytes(bytes),
          m_source(source)
    {}

    std::uint64_t remaining() const { return m_bytes.size() - m_pos; }
    std::uint32_t u32()
    {
        need(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += 4;
        return v;
    }
    std::uint64_t u64()
    {
        // Read into a named value first: the order in which the operands of `|` are evaluated is
        // unspecified, so two u32() calls in one expression could swap halves.
        const std::uint64_t low = u32();
        return low | (std::uint64_t(u32()) << 32);
    }
    double f64() { return std::bit_cast<double>(u64()); }
    std::uint8_t u8()
    {
        need(1);
        return static_cast<std::uint8_t>(m_bytes[m_pos++]);
    }
    std::string text()
    {
        const std::uint32_t length = u32();
        need(length);
        std::string s(m_bytes.substr(m_pos, length));
        m_pos += length;
        return s;
    }
    void need(std::uint64_t n) const
    {
        // Compared against remaining() rather than m_pos + n, so a huge length read from the file
        // cannot wrap around.
        if (n > remaining())
            fail("it ends too early");
    }
    [[noreturn]] void fail(const std::string &why) const
    {
        throw MeshError(MeshError::Kind::Format, m_source + " is not a readable model file: " + why);
    }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
    // Held by reference: the name passed in must outlive the Reader, as decodeLcf's sourceName
    // does.
    const std::string &m_source;
};

} // namespace

std::string encodeLcf(const Model &model)
{
    // Counts and string lengths are stored as 32-bit values, so anything larger is refused before
    // any byte is written.
    if (model.objects.size() > std::numeric_limits<std::uint32_t>::max())
        throw MeshError(MeshError::Kind::Format, "The model has too many objects to save");
    std::size_t size = kFileHeaderSize + kChecksumSize;
    for (std::size_t i = 0; i < model.objects.size(); ++i) {
        const Mesh &m = model.objects[i];
        const std::string problem = m.check();
        if (!problem.empty())
            throw MeshError(MeshError::Kind::Format, "Object " + std::to_string(i) + " cannot be saved: " + problem);
        if (m.positions.size() > std::numeric_limits<std::uint32_t>::max()
            || m.triangles.size() > std::numeric_limits<std::uint32_t>::max()
            || m.name.size() > std::numeric_limits<std::uint32_t>::max()
            || m.texturePath.size() > std::numeric_limits<std::uint32_t>::max())
            throw MeshError(MeshError::Kind::Format, "Object " + std::to_string(i) + " is too large to save");
        // Exact encoded size, so the one reserve never regrows. Example: 10 vertices with colours,
        // 5 triangles, name "ab", no texture: 28 + 2 + 240 + 40 + 60 = 370, and with the 16 file
        // bytes the output is 386.
        size += kObjectHeaderSize + m.name.size() + m.texturePath.size() + m.positions.size() * 24
                + m.colours.size() * 4 + m.texCoords.size() * 16 + m.triangles.size() * 12;
    }
    Writer w;
    // Must come after the size loop: the buffer's whole capacity is passed to adviseHugePages, so
    // later growth would leave new memory unadvised.
    w.reserve(size);
    w.bytes(std::string_view(kMagic, 4));
    w.u32(kVersion);
    w.u32(static_cast<std::uint32_t>(model.objects.size()));
    for (const Mesh &m : model.objects) {
        w.u32((m.hasColours() ? kHasColours : 0) | (m.hasTexCoords() ? kHasTexCoords : 0));
        w.u32(static_cast<std::uint32_t>(m.positions.size()));
        w.u32(static_cast<std::uint32_t>(m.triangles.size()));
        w.f64(m.creaseAngle);
        w.text(m.name);
        w.text(m.texturePath);
        w.array(m.positions, [&](const Vec3 &p) {
            w.f64(p.x);
            w.f64(p.y);
            w.f64(p.z);
        });
        // Colours are four single bytes with r first and a last, as the static_asserts require, so
        // one copy is correct in either byte order.
        w.bytes(std::string_view(reinterpret_cast<const char *>(m.colours.data()), m.colours.size() * sizeof(Rgba)));
        w.array(m.texCoords, [&](const Vec2 &t) {
            w.f64(t.u);
            w.f64(t.v);
        });
        w.array(m.triangles, [&](const Triangle &t) {
            for (std::uint32_t corner : t)
                w.u32(corner);
        });
    }
    // The CRC covers the magic, version and every object, and is appended after them.
    const std::uint32_t checksum = lcfChecksum(w.out());
    w.u32(checksum);
    return std::move(w.out());
}

Model decodeLcf(std::string_view bytes, const std::string &sourceName)
{
    Reader header(bytes, sourceName);
    // At least 16 bytes are needed: the file header plus the checksum, even with zero objects.
    if (bytes.size() < kFileHeaderSize + kChecksumSize || std::memcmp(bytes.data(), kMagic, 4) != 0)
        header.fail("it is not a model file of this program");
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumSize);
    Reader trailer(bytes.substr(body.size()), sourceName);
    // The checksum is verified over the whole body before parsing, so damaged input fails here
    // with one message, not partway through an object.
    if (trailer.u32() != lcfChecksum(body))
        header.fail("its checksum does not match; the file is damaged");

    Reader r(body, sourceName);
    r.u32(); // magic, checked above
    const std::uint32_t version = r.u32();
    if (version != kVersion)
        r.fail("it was written in format version " + std::to_string(version) + ", which this program does not know");
    const std::uint32_t objectCount = r.u32();
    // Each object needs at least its 28-byte header. Example: 88 bytes after the file header allow
    // at most 3 objects, so a claim of 4 fails before resize allocates.
    if (objectCount > r.remaining() / kObjectHeaderSize)
        r.fail("it claims " + std::to_string(objectCount) + " objects, more than its size can hold");
    Model model;
    model.objects.resize(objectCount);
    for (std::uint32_t i = 0; i < objectCount; ++i) {
        Mesh &m = model.objects[i];
        const std::uint32_t flags = r.u32();
        if (flags & ~kKnownFlags)
            r.fail("object " + std::to_string(i) + " has unknown flags");
        const std::uint64_t vertices = r.u32();
        const std::uint64_t triangles = r.u32();
        m.creaseAngle = r.f64();
        m.name = r.text();
        m.texturePath = r.text();
        // At most 24 + 4 + 16 = 44 bytes per vertex. With 32-bit counts widened to 64 bits, the
        // size sum below cannot overflow.
        const std::uint64_t perVertex = 24 + ((flags & kHasColours) ? 4 : 0) + ((flags & kHasTexCoords) ? 16 : 0);
        if (vertices * perVertex + triangles * 12 > r.remaining())
            r.fail("object " + std::to_string(i) + " claims " + std::to_string(vertices) + " vertices and "
                   + std::to_string(triangles) + " triangles, more than the file holds");
        m.positions.resize(vertices);
        for (Vec3 &p : m.positions) {
            p.x = r.f64();
            p.y = r.f64();
            p.z = r.f64();
        }
        if (flags & kHasColours) {
            m.colours.resize(vertices);
            for (Rgba &c : m.colours) {
                c.r = r.u8();
                c.g = r.u8();
                c.b = r.u8();
                c.a = r.u8();
            }
        }
        if (flags & kHasTexCoords) {
            m.texCoords.resize(vertices);
            for (Vec2 &t : m.texCoords) {
                t.u = r.f64();
                t.v = r.f64();
            }
        }
        m.triangles.resize(triangles);
        for (Triangle &t : m.triangles)
            for (std::uint32_t &corner : t)
                corner = r.u32();
        // The same check that encodeLcf applies, so a loaded model meets the rules a saved one
        // must meet.
        const std::string problem = m.check();
        if (!problem.empty())
            r.fail("object " + std::to_string(i) + ": " + problem);
    }
    // The checksum matched, yet the bytes after the last object are not accepted; the object data
    // must use the body exactly.
    if (r.remaining() != 0)
        r.fail("it has " + std::to_string(r.remaining()) + " bytes after its last object");
    return model;
}

std::uint32_t lcfChecksum(std::string_view bytesBeforeChecksum)
{
    return static_cast<std::uint32_t>(
        ::crc32_z(0, reinterpret_cast<const Bytef *>(bytesBeforeChecksum.data()), bytesBeforeChecksum.size()));
}

void saveLcfFile(const Model &model, const std::filesystem::path &path)
{
    // Encoding finishes before the file is touched, so a model that cannot be saved leaves the old
    // file as it was.
    replaceFileContents(path, encodeLcf(model));
}

Model loadLcfFile(const std::filesystem::path &path)
{
    const FileBytes bytes = readFileBytes(path);
    // The display name, not the raw path, is what Reader's error messages carry.
    return decodeLcf(bytes.view(), displayName(path));
}

} // namespace mesh
