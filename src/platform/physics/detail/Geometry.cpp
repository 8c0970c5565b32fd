/*
 * Finds nearest points and entry distances for boxes, spheres and capsules. Each public function
 * moves its input into the shape's own frame, where the shape is centred at zero and lined up with
 * the axes, solves it there and turns the result back into world space. Rotation keeps lengths, so
 * distances need no conversion. A moving sphere is handled as a ray against the shape grown by the
 * sphere's radius, and the starts that already touch are sorted out before the ray helpers run.
 */
#include "platform/physics/detail/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hl::physics_detail {
namespace {

using Kind = ColliderShape::Kind;
// Marks a miss: it loses every std::min and fails the t > maxDistance checks. That needs a finite
// maxDistance, because infinity is not greater than infinity.
constexpr float kInf = std::numeric_limits<float>::infinity();

float& axis(Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
float axis(const Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }


// The capsule's segment end points in its own frame.
void segment(const ColliderShape& s, Vector3& a, Vector3& b) {
    a = b = Vector3{};
    // With axis 1 and halfHeight 0.5 the ends are (0, -0.5, 0) and (0, 0.5, 0).
    axis(a, s.axis) = -s.halfHeight;
    axis(b, s.axis) = s.halfHeight;
}

Vector3 closestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // A capsule without a straight part has both ends in one place; returning here avoids dividing
    // by zero.
    if (len2 <= 0.0f) return a;
    return a + ab * std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

Vector3 closestOnBox(const Vector3& he, const Vector3& p) {
    return {std::clamp(p.x, -he.x, he.x), std::clamp(p.y, -he.y, he.y), std::clamp(p.z, -he.z, he.z)};
}

// Entry distance of a ray into a sphere, the origin outside it.
float raySphere(const Vector3& c, float r, const Vector3& o, const Vector3& d) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d);
    const float cc = m.SqrMagnitude() - r * r;
    // Outside and heading away is a miss. Without this the negative root would be clamped to 0 and
    // reported as a hit.
    if (cc > 0.0f && b > 0.0f) return kInf;
    const float disc = b * b - cc;
    if (disc < 0.0f) return kInf;
    // With d of unit length the quadratic needs no division. From (-3, 0, 0) along +X towards a
    // unit sphere at zero, b is -3, cc is 8 and disc is 1, so the entry is at 3 - 1 = 2.
    return std::max(0.0f, -b - std::sqrt(disc));
}

// Entry distance into a capsule (segment a-b, radius r) as the union of its side and two balls.
float rayCapsule(const Vector3& a, const Vector3& b, float r, const Vector3& o, const Vector3& d) {
    float best = std::min(raySphere(a, r, o, d), raySphere(b, r, o, d));
    const Vector3 ba = b - a, oa = o - a;
    const float baba = ba.SqrMagnitude();
    if (baba > 0.0f) {
        const float bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa);
        // The quadratic of the endless cylinder round a-b, scaled by baba to avoid normalising the
        // axis. qa shrinks to zero as the ray becomes parallel to that axis.
        const float qa = baba - bard * bard;
        const float qb = baba * Vector3::Dot(oa, d) - baoa * bard;
        const float qc = baba * oa.SqrMagnitude() - baoa * baoa - r * r * baba;
        const float h = qb * qb - qa * qc;
        // A nearly parallel ray would divide by almost zero; it enters through an end, which the
        // two balls above have covered.
        if (qa > 1e-9f * baba && h >= 0.0f) {
            const float t = (-qb - std::sqrt(h)) / qa;
            // Position along the axis, scaled so that 0 is a and baba is b. Hits beyond either end
            // lie on the endless cylinder but not on the capsule.
            const float y = baoa + t * bard;
            if (t >= 0.0f && y >= 0.0f && y <= baba) best = std::min(best, t);
        }
    }
    return best;
}

// Entry into a box of half extents he at the origin: distance and entry axis. An origin inside
// enters at 0 with axis -1.
bool rayBox(const Vector3& he, const Vector3& o, const Vector3& d, float& tEnter, int& entryAxis) {
    // Clips the ray against the three pairs of faces: the latest entry and the earliest exit bound
    // the part inside the box. For half extents 1, from (-3, 0, 0) along +X, the X faces give 2
    // and 4, so it enters at 2 on axis 0.
    tEnter = 0.0f;
    float tExit = kInf;
    entryAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float oi = axis(o, i), di = axis(d, i), hi = axis(he, i);
        // Parallel to this pair of faces: either between them all the way or never.
        if (std::fabs(di) < 1e-12f) {
            if (oi < -hi || oi > hi) return false;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            entryAxis = i;
        }
        tExit = std::min(tExit, t2);
        // Also drops a box behind the ray, whose exit is negative while tEnter starts at 0.
        if (tEnter > tExit) return false;
    }
    return true;
}

bool insideBox(const Vector3& he, const Vector3& p) {
    return std::fabs(p.x) <= he.x && std::fabs(p.y) <= he.y && std::fabs(p.z) <= he.z;
}

// The normal may come in at any length, as it is normalised here; callers pass plain offsets from
// a centre or segment.
ShapeHit toWorld(const ShapePose& s, float t, const Vector3& localPoint, const Vector3& localNormal) {
    return {t, s.center + s.rotation * localPoint, (s.rotation * localNormal).Normalized()};
}

// A moving sphere against a box: the ray against the box grown by r, then, where it enters by
// an edge or corner region, against the capsules round those edges.
std::optional<ShapeHit> sphereBox(const ShapePose& s, const Vector3& o, const Vector3& d, float r, float maxDistance) {
    const Vector3 he = s.shape.halfExtents;
    float t;
    int entry;
    // The grown box encloses everywhere the sphere's centre can be when touching, so missing it is
    // a real miss. Its sharp corners stick out too far, which the edge test below corrects.
    if (!rayBox(he + Vector3::one() * r, o, d, t, entry) || t > maxDistance) return std::nullopt;
    const Vector3 p = o + d * t;
    int outside[3], n = 0;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(axis(p, i)) > axis(he, i)) outside[n++] = i;
    if (n <= 1) {
        if (entry < 0) return std::nullopt;  // starts against a face: overlapping already
        Vector3 normal;
        axis(normal, entry) = axis(p, entry) > 0 ? 1.0f : -1.0f;
        // Steps back from the sphere's centre to the face. With half extents 1 and r 0.5, a centre
        // at x = -1.5 touches at x = -1.
        return toWorld(s, t, p - normal * r, normal);
    }
    // The corner nearest the entry point; the edges through it run along the other axes.
    Vector3 corner;
    for (int i = 0; i < 3; ++i) axis(corner, i) = axis(p, i) > 0 ? axis(he, i) : -axis(he, i);
    float best = kInf;
    Vector3 bestA, bestB;
    // With axes 0 and 2 outside, the edge runs along 3 - 0 - 2 = 1.
    for (int k = 0; k < n; ++k) {
        // With two axes outside the one edge runs along the third; with three, along each.
        const int along = n == 2 ? 3 - outside[0] - outside[1] : outside[k];
        Vector3 a = corner, b = corner;
        axis(a, along) = -axis(he, along);
        axis(b, along) = axis(he, along);
        const float te = rayCapsule(a, b, r, o, d);
        if (te < best) {
            best = te;
            bestA = a;
            bestB = b;
        }
        if (n == 2) break;
    }
    if (best > maxDistance) return std::nullopt;
    const Vector3 q = o + d * best;
    const Vector3 onEdge = closestOnSegment(bestA, bestB, q);
    // At entry the centre is r away from the edge, so dividing by r gives a unit normal.
    return toWorld(s, best, onEdge, (q - onEdge) / r);
}

}  // namespace

Vector3 ClosestPoint(const ShapePose& s, const Vector3& p) {
    const Vector3 local = s.inverse * (p - s.center);
    Vector3 q;
    switch (s.shape.kind) {
        case Kind::Box: q = closestOnBox(s.shape.halfExtents, local); break;
        case Kind::Sphere: {
            const float d = local.Magnitude();
            // A point at the centre takes the first branch, so d is not zero in the division.
            q = d <= s.shape.radius ? local : local * (s.shape.radius / d);
            break;
        }
        case Kind::Capsule: {
            Vector3 a, b;
            segment(s.shape, a, b);
            const Vector3 seg = closestOnSegment(a, b, local);
            const Vector3 off = local - seg;
            const float d = off.Magnitude();
            q = d <= s.shape.radius ? local : seg + off * (s.shape.radius / d);
            break;
        }
    }
    return s.center + s.rotation * q;
}

std::optional<ShapeHit> RayEntry(const ShapePose& s, const Vector3& origin, const Vector3& dir, float maxDistance) {
    const Vector3 o = s.inverse * (origin - s.center);
    // A direction is only rotated, not shifted, and so stays unit length.
    const Vector3 d = s.inverse * dir;
    switch (s.shape.kind) {
        case Kind::Box: {
            const Vector3& he = s.shape.halfExtents;
            float t;
            int entry;
            // Tests inside first, since rayBox reports such an origin as an entry at 0. A negative
            // entry axis has no face to take a normal from.
            if (insideBox(he, o) || !rayBox(he, o, d, t, entry) || entry < 0 || t > maxDistance) return std::nullopt;
            Vector3 normal;
            // The struck face looks against the ray: moving along +X gives the normal -X.
            axis(normal, entry) = axis(d, entry) > 0 ? -1.0f : 1.0f;
            return toWorld(s, t, o + d * t, normal);
        }
        case Kind::Sphere: {
            if (o.SqrMagnitude() <= s.shape.radius * s.shape.radius) return std::nullopt;
            const float t = raySphere({}, s.shape.radius, o, d);
            if (t > maxDistance) return std::nullopt;
            const Vector3 p = o + d * t;
            return toWorld(s, t, p, p);
        }
        case Kind::Capsule: {
            Vector3 a, b;
            segment(s.shape, a, b);
            const float r = s.shape.radius;
            if ((o - closestOnSegment(a, b, o)).SqrMagnitude() <= r * r) return std::nullopt;
            const float t = rayCapsule(a, b, r, o, d);
            if (t > maxDistance) return std::nullopt;
            const Vector3 p = o + d * t;
            return toWorld(s, t, p, p - closestOnSegment(a, b, p));
        }
    }
    return std::nullopt;
}

std::optional<ShapeHit> SphereEntry(const ShapePose& s, const Vector3& origin, const Vector3& dir, float radius,
                                    float maxDistance) {
    // Removes starts that touch or overlap for every kind of shape; the ray helpers below would
    // report those as hits at distance 0.
    if (Vector3::Distance(ClosestPoint(s, origin), origin) <= radius) return std::nullopt;
    const Vector3 o = s.inverse * (origin - s.center);
    const Vector3 d = s.inverse * dir;
    switch (s.shape.kind) {
        case Kind::Box: return sphereBox(s, o, d, radius, maxDistance);
        case Kind::Sphere: {
            // A shape of radius 1 and a moving sphere of 0.5 become a point against a ball of 1.5,
            // so from 4 away it touches after 2.5. The contact is then put back on the real
            // surface, 1 from the centre.
            const float t = raySphere({}, s.shape.radius + radius, o, d);
            if (t > maxDistance) return std::nullopt;
            const Vector3 n = (o + d * t).Normalized();
            return toWorld(s, t, n * s.shape.radius, n);
        }
        case Kind::Capsule: {
            Vector3 a, b;
            segment(s.shape, a, b);
            const float t = rayCapsule(a, b, s.shape.radius + radius, o, d);
            if (t > maxDistance) return std::nullopt;
            const Vector3 q = o + d * t;
            const Vector3 onSeg = closestOnSegment(a, b, q);
            const Vector3 n = (q - onSeg).Normalized();
            return toWorld(s, t, onSeg + n * s.shape.radius, n);
        }
    }
    return std::nullopt;
}

}  // namespace hl::physics_detail
