#pragma once
// Joins corners that stand at exactly the same point into one vertex, so an
// STL's triangle soup becomes a connected mesh (smoothing, picking and cuts
// need to know which triangles meet). Exactly means the same 32-bit floats,
// with -0 and +0 taken as one point; nothing is snapped or moved.
//
// Vertices are numbered in the order their first corner appears, so the
// result does not depend on how many cores did the work.

#include "largememory.h"
#include "mesh_model.h"

#include <cstddef>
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

// The key of `xyz`; false when a coordinate is NaN or infinite.
inline bool makeCornerKey(const float xyz[3], CornerKey &key)
{
    key = cornerKeyAt(xyz);
    return isFinite(key);
}

// Where the corners' points stand: three points of 12 bytes a group (a
// triangle's corners; x, y, z as floats of this host's byte order), one
// group's first point `groupBytes` after the one before.
struct CornerPoints
{
    const char *first;
    std::size_t groupBytes;
};

// Where the weld reads the corners' points, some groups of three at a time
// (from several threads at once). The last group may hold fewer.
class CornerSource
{
public:
    virtual ~CornerSource() = default;
    virtual std::size_t corners() const = 0;
    // The points of groups [first, first + count), in `buffer` (resized as
    // needed) or where they already stand. Throws MeshError.
    virtual CornerPoints read(std::size_t first, std::size_t count, std::vector<char> &buffer) const = 0;
};

// Points that are in memory already.
class PointsInMemory final : public CornerSource
{
public:
    PointsInMemory(CornerPoints points, std::size_t corners)
        : m_points(points),
          m_corners(corners)
    {}
    // Keys one after the other.
    PointsInMemory(const CornerKey *keys, std::size_t corners)
        : PointsInMemory({reinterpret_cast<const char *>(keys), 3 * sizeof(CornerKey)}, corners)
    {}

    std::size_t corners() const override { return m_corners; }
    CornerPoints read(std::size_t first, std::size_t, std::vector<char> &) const override
    {
        return {m_points.first + first * m_points.groupBytes, m_points.groupBytes};
    }

private:
    CornerPoints m_points;
    std::size_t m_corners;
};

// weldCorners() found no corner that is not a finite point.
inline constexpr std::size_t kAllCornersFinite = std::size_t(-1);

// Welds the corners of `source` (at most 0xFFFFFFFF).
// positions gets one entry per distinct point; vertexOfCorner[c] (room for
// every corner) gets corner c's vertex. Each point is read once. Returns the
// first corner whose point is not finite (and positions and vertexOfCorner
// are then unfinished); else kAllCornersFinite.
std::size_t weldCorners(const CornerSource &source, largememory::Vector<Vec3> &positions,
                        std::uint32_t *vertexOfCorner);

} // namespace mesh
