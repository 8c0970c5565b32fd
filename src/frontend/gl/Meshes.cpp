/*
 * Generates the vertices and indices of the four unit primitives into one shared pair of arrays.
 * Each Add function appends its geometry through Builder, and a Begin/End pair around it records
 * which slice of the index array belongs to that shape. Indices are absolute positions in the
 * shared vertex array, so a shape can be drawn from its index range alone, without a base vertex.
 * Triangles are wound so that (b - a) x (c - a) points out of the shape.
 */
#include "frontend/gl/Meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hl::gfx {

namespace {

// Appends to a MeshSet it only refers to, so the set must outlive it.
struct Builder {
    MeshSet& set;

    uint32_t Vertex(float px, float py, float pz, float nx, float ny, float nz) {
        set.vertices.push_back({px, py, pz, nx, ny, nz});
        return static_cast<uint32_t>(set.vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { set.indices.insert(set.indices.end(), {a, b, c}); }
    // A flat quad with one normal; corners ordered so (c1 - c0) x (c2 - c0) points along it.
    void Face(const float (&c)[4][3], const float (&n)[3]) {
        uint32_t i[4];
        for (int k = 0; k < 4; ++k) i[k] = Vertex(c[k][0], c[k][1], c[k][2], n[0], n[1], n[2]);
        Triangle(i[0], i[1], i[2]);
        Triangle(i[0], i[2], i[3]);
    }
    // Begin and End must enclose all of a shape's triangles and nothing else, because the count is
    // the growth of the index array since Begin. At the default 24 segments the box gets first 0,
    // count 36, the plane 36 and 6, the cylinder 42 and 288, the sphere 330 and 1584.
    void Begin(Shape s) { set.ranges[static_cast<int>(s)].firstIndex = static_cast<int>(set.indices.size()); }
    void End(Shape s) {
        auto& r = set.ranges[static_cast<int>(s)];
        r.indexCount = static_cast<int>(set.indices.size()) - r.firstIndex;
    }
};

// Corners are not shared between faces: each of the six needs its own normal, hence 24 vertices
// rather than 8.
void AddBox(Builder& b) {
    const float h = 0.5f;
    b.Face({{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
    b.Face({{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}, {-1, 0, 0});
    b.Face({{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {0, 1, 0});
    b.Face({{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}, {0, -1, 0});
    b.Face({{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}, {0, 0, 1});
    b.Face({{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {0, 0, -1});
}

void AddPlane(Builder& b) {
    const float h = 0.5f;
    b.Face({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}}, {0, 1, 0});
}

void AddCylinder(Builder& b, int segments) {
    const float r = 0.5f, h = 0.5f;
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    // Side: one ring of vertices at each end, normals pointing straight out.
    const uint32_t side = static_cast<uint32_t>(b.set.vertices.size());
    // Runs to i == segments, repeating the first position at the end, so the quads below can reach
    // the next column without wrapping the index.
    for (int i = 0; i <= segments; ++i) {
        const float c = std::cos(step * static_cast<float>(i)), s = std::sin(step * static_cast<float>(i));
        b.Vertex(r * c, -h, r * s, c, 0, s);
        b.Vertex(r * c, h, r * s, c, 0, s);
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices alternate bottom, top: k and k + 1 are this column, k + 2 and k + 3 the next.
        const uint32_t k = side + 2 * static_cast<uint32_t>(i);
        b.Triangle(k, k + 1, k + 3);
        b.Triangle(k, k + 3, k + 2);
    }
    // Caps: a fan around the centre of each end.
    for (const float y : {h, -h}) {
        const float ny = y > 0 ? 1.0f : -1.0f;
        // The caps repeat the rim positions because their normals point along y, while those of
        // the side point outward.
        const uint32_t centre = b.Vertex(0, y, 0, 0, ny, 0);
        const uint32_t ring = static_cast<uint32_t>(b.set.vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const float c = std::cos(step * static_cast<float>(i)), s = std::sin(step * static_cast<float>(i));
            b.Vertex(r * c, y, r * s, 0, ny, 0);
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            // Seen from outside, the angle runs the opposite way on the two ends, so the order of
            // the rim vertices is swapped to keep both caps facing out.
            if (ny > 0)
                b.Triangle(centre, ring + i + 1, ring + i);
            else
                b.Triangle(centre, ring + i, ring + i + 1);
        }
    }
}

void AddSphere(Builder& b, int segments) {
    const float r = 0.5f;
    // At least two rings, so that there is an equator between the poles; 3 segments would
    // otherwise give 1 and a sphere without volume.
    const int rings = std::max(2, segments / 2);
    const float pi = std::numbers::pi_v<float>;
    // Latitude rings from the south pole up; the normal of a unit sphere is its position doubled.
    const uint32_t first = static_cast<uint32_t>(b.set.vertices.size());
    for (int i = 0; i <= rings; ++i) {
        const float lat = -pi / 2 + pi * static_cast<float>(i) / static_cast<float>(rings);
        const float y = std::sin(lat), ring = std::cos(lat);
        for (int j = 0; j <= segments; ++j) {
            const float lon = 2 * pi * static_cast<float>(j) / static_cast<float>(segments);
            const float x = ring * std::cos(lon), z = ring * std::sin(lon);
            b.Vertex(r * x, r * y, r * z, x, y, z);
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments) + 1;
    for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // a is on the lower ring and c directly above it. A row holds segments + 1 vertices,
            // the last repeating the first, so a + 1 and c + 1 stay within their rows.
            const uint32_t a = first + i * row + j, c = a + row;
            // The rings at the poles shrink to a point: keep only the triangle with area.
            if (i + 1 < static_cast<uint32_t>(rings)) b.Triangle(a, c, c + 1);
            // In the bottom band a and a + 1 are both the south pole, so this triangle is skipped
            // there; the other one is skipped in the top band, where c and c + 1 meet.
            if (i > 0) b.Triangle(a, c + 1, a + 1);
        }
    }
}

}  // namespace

// Fewer than 3 segments cannot enclose any area, so the round shapes raise the count to 3.
MeshSet BuildPrimitiveMeshes(int segments) {
    MeshSet set;
    Builder b{set};
    b.Begin(Shape::Box);
    AddBox(b);
    b.End(Shape::Box);
    b.Begin(Shape::Plane);
    AddPlane(b);
    b.End(Shape::Plane);
    b.Begin(Shape::Cylinder);
    AddCylinder(b, std::max(3, segments));
    b.End(Shape::Cylinder);
    b.Begin(Shape::Sphere);
    AddSphere(b, std::max(3, segments));
    b.End(Shape::Sphere);
    return set;
}

}  // namespace hl::gfx
