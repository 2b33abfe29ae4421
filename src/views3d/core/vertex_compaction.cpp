/*
 * Rebuilds the mesh around the kept triangles: each vertex they name is marked, the marked ones
 * are numbered in order, their attributes are copied into a fresh mesh, then the triangles are
 * renumbered and the result replaces the mesh.
 */
#include "vertex_compaction.h"

#include <cstdint>

namespace mesh {

void keepTriangles(Mesh &mesh, largememory::Vector<Triangle> kept, const AddedVertices &added)
{
    const std::size_t vertexCount = mesh.positions.size();
    const std::size_t total = vertexCount + added.positions.size();
    constexpr std::uint32_t kUnused = 0xFFFFFFFFu;
    // Every index in `kept` must be below `total`; indices at or past `vertexCount` address
    // `added`.
    std::vector<std::uint32_t> renumber(total, kUnused);
    for (const Triangle &tri : kept)
        for (std::uint32_t v : tri)
            renumber[v] = 0;
    // Marks become new numbers in old order: if only vertices 1 and 3 of five are used, 1 becomes
    // 0 and 3 becomes 1.
    std::uint32_t next = 0;
    for (std::size_t v = 0; v < total; ++v)
        if (renumber[v] != kUnused)
            renumber[v] = next++;

    Mesh result;
    result.name = mesh.name;
    result.texturePath = mesh.texturePath;
    result.creaseAngle = mesh.creaseAngle;
    result.positions.reserve(next);
    if (mesh.hasColours())
        result.colours.reserve(next);
    if (mesh.hasTexCoords())
        result.texCoords.reserve(next);
    for (std::size_t v = 0; v < total; ++v) {
        if (renumber[v] == kUnused)
            continue;
        const bool old = v < vertexCount;
        // This wraps for old vertices, but `add` is read only when `old` is false.
        const std::size_t add = v - vertexCount;
        result.positions.push_back(old ? mesh.positions[v] : added.positions[add]);
        if (mesh.hasColours())
            result.colours.push_back(old ? mesh.colours[v] : added.colours[add]);
        if (mesh.hasTexCoords())
            result.texCoords.push_back(old ? mesh.texCoords[v] : added.texCoords[add]);
    }
    for (Triangle &tri : kept)
        for (std::uint32_t &v : tri)
            v = renumber[v];
    result.triangles = std::move(kept);
    mesh = std::move(result);
}

} // namespace mesh
