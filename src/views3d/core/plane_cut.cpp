/*
 * Cuts a mesh with a plane and keeps the side the normal points to. Signed vertex distances are
 * computed in parallel; then each triangle is kept, dropped, or clipped into one or two triangles.
 * Clipping places new vertices where edges cross the plane, sharing each one between the triangles
 * of its edge. The kept triangles and the new vertices go together to keepTriangles(). The mesh is
 * left as it was unless the result is Cut.
 */
#include "plane_cut.h"

#include "parallel.h"
#include "vec_math.h"
#include "vertex_compaction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace mesh {

namespace {

// Blends one colour channel; with a = 10, b = 20 and t = 0.25 the value 12.5 rounds to 12 under
// the default round-half-to-even mode.
std::uint8_t mixByte(std::uint8_t a, std::uint8_t b, double t)
{
    return static_cast<std::uint8_t>(std::clamp(std::nearbyint(a + (b - a) * t), 0.0, 255.0));
}

} // namespace

CutOutcome cutMesh(Mesh &mesh, const Plane &plane)
{
    const Vec3 n = normalized(plane.normal);
    // A zero-length or non-finite normal, or a non-finite origin, leaves the mesh as it is.
    if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z) || n == Vec3{}
        || !std::isfinite(plane.origin.x) || !std::isfinite(plane.origin.y) || !std::isfinite(plane.origin.z))
        return CutOutcome::InvalidPlane;
    if (mesh.triangles.empty())
        return CutOutcome::NothingRemoved;

    // Signed distance of every vertex; a vertex within rounding of the plane
    // counts as on it, so a cut through existing vertices makes no slivers.
    const std::size_t vertexCount = mesh.positions.size();
    std::vector<double> distance(vertexCount);
    std::vector<std::int8_t> side(vertexCount);
    // The plane is every point p with dot(p, n) equal to this offset.
    const double offset = dot(plane.origin, n);
    const unsigned jobs = jobCount(vertexCount, 1u << 16);
    runJobs(jobs, [&](unsigned job) {
        const Range r = jobRange(vertexCount, jobs, job);
        for (std::size_t v = r.begin; v < r.end; ++v) {
            const Vec3 &p = mesh.positions[v];
            const double d = dot(p, n) - offset;
            // The tolerance grows with the coordinates' size: p = (1000, 0, 0) with offset 0 gives
            // scale 1001, so |d| up to about 1e-9 counts as on the plane.
            const double scale = 1 + std::abs(offset) + std::abs(p.x) + std::abs(p.y) + std::abs(p.z);
            distance[v] = d;
            side[v] = d > 1e-12 * scale ? 1 : (d < -1e-12 * scale ? -1 : 0);
        }
    });

    largememory::Vector<Triangle> kept;
    kept.reserve(mesh.triangles.size());
    AddedVertices added;
    std::unordered_map<std::uint64_t, std::uint32_t> edgeVertex;
    bool removedAny = false;

    // The vertex where the edge a-b meets the plane, made once per edge and
    // always from the lower index, so both triangles of the edge share it.
    auto crossing = [&](std::uint32_t a, std::uint32_t b) {
        if (a > b)
            std::swap(a, b);
        // Lower index in the high 32 bits, so a-b and b-a give the same key.
        const std::uint64_t key = (std::uint64_t(a) << 32) | b;
        auto [it, isNew] = edgeVertex.try_emplace(key, 0);
        if (!isNew)
            return it->second;
        // The corners are on strictly opposite sides, so the denominator is not zero and t lies
        // between 0 and 1: distances 2 and -6 give t = 0.25.
        const double t = distance[a] / (distance[a] - distance[b]);
        const Vec3 &pa = mesh.positions[a];
        const Vec3 &pb = mesh.positions[b];
        added.positions.push_back(pa + (pb - pa) * t);
        if (mesh.hasColours()) {
            const Rgba &ca = mesh.colours[a];
            const Rgba &cb = mesh.colours[b];
            added.colours.push_back(
                {mixByte(ca.r, cb.r, t), mixByte(ca.g, cb.g, t), mixByte(ca.b, cb.b, t), mixByte(ca.a, cb.a, t)});
        }
        if (mesh.hasTexCoords()) {
            const Vec2 &ta = mesh.texCoords[a];
            const Vec2 &tb = mesh.texCoords[b];
            added.texCoords.push_back({ta.u + (tb.u - ta.u) * t, ta.v + (tb.v - ta.v) * t});
        }
        // Indices past the old vertices, renumbered when the mesh is compacted.
        it->second = static_cast<std::uint32_t>(vertexCount + added.positions.size() - 1);
        return it->second;
    };

    for (const Triangle &tri : mesh.triangles) {
        const int s0 = side[tri[0]], s1 = side[tri[1]], s2 = side[tri[2]];
        const bool anyAbove = s0 > 0 || s1 > 0 || s2 > 0;
        const bool anyBelow = s0 < 0 || s1 < 0 || s2 < 0;
        // Triangles wholly on or above the plane are kept, including ones lying in it.
        if (!anyBelow) {
            kept.push_back(tri);
            continue;
        }
        removedAny = true;
        // No corner above: corners on the plane only touch it, so the triangle is dropped.
        if (!anyAbove)
            continue;
        // Clip the triangle to the kept side, corners in their winding order.
        std::uint32_t polygon[4];
        int corners = 0;
        // One corner below gives two kept corners and two crossings (four: two triangles); two
        // below give one corner and two crossings. Sides (1, 0, -1) give the two first corners and
        // one crossing on the edge back to the first.
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t here = tri[c], next = tri[(c + 1) % 3];
            if (side[here] >= 0)
                polygon[corners++] = here;
            // Only strictly opposite sides make a crossing; a corner on the plane serves as its
            // own.
            if (side[here] * side[next] < 0)
                polygon[corners++] = crossing(here, next);
        }
        kept.push_back({polygon[0], polygon[1], polygon[2]});
        if (corners == 4)
            kept.push_back({polygon[0], polygon[2], polygon[3]});
    }

    // Every triangle was wholly on or above the plane, so the mesh is left unchanged.
    if (!removedAny)
        return CutOutcome::NothingRemoved;
    if (kept.empty())
        return CutOutcome::WouldLeaveNothing;

    keepTriangles(mesh, std::move(kept), added);
    return CutOutcome::Cut;
}

} // namespace mesh
