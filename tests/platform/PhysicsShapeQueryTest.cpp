// Ray and sphere casts against single shapes, checked against a slow oracle: the distance from
// the moving centre to the shape (ClosestPoint) is convex along the path, so its first crossing
// of the radius can be found by search.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/Random.h"

using namespace hl;
using namespace hl::test;

namespace {

using PhysicsShapeQueryTest = EngineTest;

struct Oracle {
    bool hit = false;
    bool grazing = false;  // too close to touching for either answer to be wrong
    float distance = 0;
};

Oracle FirstTouch(const Collider& c, const Vector3& o, const Vector3& d, float r, float reach) {
    auto gap = [&](float t) { return Vector3::Distance(c.ClosestPoint(o + d * t), o + d * t) - r; };
    float lo = 0, hi = reach;
    for (int i = 0; i < 200; ++i) {  // the gap's minimum
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        (gap(m1) < gap(m2) ? hi : lo) = gap(m1) < gap(m2) ? m2 : m1;
    }
    const float tMin = (lo + hi) / 2;
    Oracle out;
    const float closest = std::min(gap(tMin), gap(reach));
    if (std::fabs(closest) < 2e-3f || std::fabs(gap(reach)) < 2e-3f) out.grazing = true;
    if (closest > 0) return out;
    out.hit = true;
    float a = 0, b = gap(tMin) <= 0 ? tMin : reach;
    for (int i = 0; i < 60; ++i) {
        const float m = (a + b) / 2;
        (gap(m) > 0 ? a : b) = m;
    }
    out.distance = b;
    return out;
}

TEST_F(PhysicsShapeQueryTest, CastsAgreeWithTheSearchedFirstTouch) {
    Random rng(20240611);
    int checked = 0, hits = 0;
    for (int n = 0; n < 400; ++n) {
        GameObject* go = GameObject::Create("shape");
        go->transform().SetPosition({rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)});
        go->transform().SetEulerAngles({rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f)});
        Collider* c = nullptr;
        switch (n % 3) {
            case 0: {
                auto* box = go->AddComponent<BoxCollider>();
                box->SetSize({rng.Range(0.2f, 3.0f), rng.Range(0.2f, 3.0f), rng.Range(0.2f, 3.0f)});
                c = box;
                break;
            }
            case 1: {
                auto* s = go->AddComponent<SphereCollider>();
                s->SetRadius(rng.Range(0.2f, 1.5f));
                c = s;
                break;
            }
            default: {
                auto* cap = go->AddComponent<CapsuleCollider>();
                cap->SetRadius(rng.Range(0.1f, 0.8f));
                cap->SetHeight(rng.Range(0.2f, 4.0f));
                cap->SetDirection(rng.Range(0, 3));
                c = cap;
                break;
            }
        }
        // From a few units off, roughly toward the shape, often passing its edges.
        const Vector3 o{rng.Range(-6.0f, 6.0f), rng.Range(-6.0f, 6.0f), rng.Range(-6.0f, 6.0f)};
        const Vector3 aim{rng.Range(-1.5f, 1.5f), rng.Range(-1.5f, 1.5f), rng.Range(-1.5f, 1.5f)};
        const Vector3 d = (aim - o).Normalized();
        const float r = n % 2 ? rng.Range(0.05f, 1.2f) : 0.0f;
        const float reach = 15.0f;

        const Oracle want = FirstTouch(*c, o, d, r, reach);
        const bool startsTouching = Vector3::Distance(c->ClosestPoint(o), o) <= r + 2e-3f;
        const auto got = r > 0 ? Physics::SphereCast(o, r, d, reach) : Physics::Raycast(o, d, reach);
        struct Gone {
            GameObject* go;
            ~Gone() {
                Destroy(go);
                Engine::Instance().Step(0);
            }
        } gone{go};
        if (want.grazing || startsTouching) continue;
        ++checked;
        SCOPED_TRACE(::testing::Message() << "case " << n << " radius " << r);
        ASSERT_EQ(got.has_value(), want.hit);
        if (!got) continue;
        ++hits;
        EXPECT_NEAR(got->distance, want.distance, 1e-3f);
        // The contact lies on the shape, a radius from the centre at the hit, along the normal.
        const Vector3 centre = o + d * got->distance;
        EXPECT_NEAR(Vector3::Distance(c->ClosestPoint(got->point), got->point), 0.0f, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(got->point + got->normal * r, centre), 0.0f, 2e-3f);
        EXPECT_LT(Vector3::Dot(got->normal, d), 1e-3f);
    }
    // The cases must have exercised both answers.
    EXPECT_GT(checked, 300);
    EXPECT_GT(hits, 100);
    EXPECT_LT(hits, checked - 50);
}

}  // namespace
