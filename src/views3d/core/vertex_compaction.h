#pragma once
// Replacing a mesh's triangles while keeping only the vertices they use:
// what every edit that takes triangles away (the plane cut, the view's
// selection delete and outline cut) ends with, so no vertex is left that no
// triangle holds and the model file stays as small as the surface.

#include "mesh_model.h"

#include <vector>

namespace mesh {

// Vertices an edit makes (the plane cut's crossing points). Their indices
// in the kept triangles run on past the mesh's own vertices; colours and
// texture coordinates are given when the mesh has them.
struct AddedVertices
{
    std::vector<Vec3> positions;
    std::vector<Rgba> colours;
    std::vector<Vec2> texCoords;
};

// The mesh takes `kept` as its triangles; the vertices still in use stay,
// in their old order, then the added ones in use, and the triangles are
// renumbered to match. Name, texture and crease angle stay.
void keepTriangles(Mesh &mesh, largememory::Vector<Triangle> kept, const AddedVertices &added = {});

} // namespace mesh
