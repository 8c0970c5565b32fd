/*
 * Checks the generated box, plane, cylinder and sphere that share one vertex and one index buffer.
 * The first test covers how the shapes divide the index buffer, the second walks the triangles of
 * each shape and compares positions, normals and winding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/gl/Meshes.h"
#include "platform/Vector3.h"

using namespace hl;
using namespace hl::gfx;

namespace {

Vector3 Pos(const MeshVertex& v) { return {v.px, v.py, v.pz}; }
Vector3 Normal(const MeshVertex& v) { return {v.nx, v.ny, v.nz}; }

}  // namespace

TEST(PrimitiveMeshes, RangesTileTheIndexBuffer) {
    const MeshSet set = BuildPrimitiveMeshes(16);
    int next = 0;
    // The list follows the buffer's layout: each range must start where the previous one ended,
    // without gap or overlap.
    for (Shape s : {Shape::Box, Shape::Plane, Shape::Cylinder, Shape::Sphere}) {
        const MeshRange& r = set.Range(s);
        EXPECT_EQ(r.firstIndex, next);
        EXPECT_GT(r.indexCount, 0);
        EXPECT_EQ(r.indexCount % 3, 0);
        next += r.indexCount;
    }
    EXPECT_EQ(next, static_cast<int>(set.indices.size()));
    for (uint32_t i : set.indices) ASSERT_LT(i, set.vertices.size());
}

TEST(PrimitiveMeshes, UnitSizedWithOutwardNormalsAndMatchingWinding) {
    const MeshSet set = BuildPrimitiveMeshes(16);
    for (Shape s : {Shape::Box, Shape::Plane, Shape::Cylinder, Shape::Sphere}) {
        SCOPED_TRACE(static_cast<int>(s));
        const MeshRange& r = set.Range(s);
        for (int i = r.firstIndex; i < r.firstIndex + r.indexCount; i += 3) {
            const MeshVertex& a = set.vertices[set.indices[i]];
            const MeshVertex& b = set.vertices[set.indices[i + 1]];
            const MeshVertex& c = set.vertices[set.indices[i + 2]];
            // Points to the side from which the corners run counter-clockwise. A positive dot
            // product with the vertex normals means that side is the outer one.
            const Vector3 faceNormal = Vector3::Cross(Pos(b) - Pos(a), Pos(c) - Pos(a));
            ASSERT_GT(faceNormal.Magnitude(), 1e-6f) << "degenerate triangle at " << i;
            for (const MeshVertex* v : {&a, &b, &c}) {
                EXPECT_NEAR(Normal(*v).Magnitude(), 1, 1e-5);
                EXPECT_GT(Vector3::Dot(faceNormal, Normal(*v)), 0) << "winding against the normal at " << i;
                for (float coord : {v->px, v->py, v->pz}) EXPECT_LE(std::fabs(coord), 0.5f + 1e-6f);
                // The plane passes through the origin, so position times normal is 0 there and the
                // outward test below cannot apply.
                if (s == Shape::Plane) {
                    EXPECT_EQ(v->py, 0);
                    EXPECT_EQ(Normal(*v), Vector3::up());
                } else {
                    // Faces, caps and round sides of a unit shape all lie 0.5 from the centre
                    // along their normal; 0.49 leaves room for rounding.
                    EXPECT_GT(Vector3::Dot(Pos(*v), Normal(*v)), 0.49f) << "normal not outward at " << i;
                }
            }
        }
    }
}
