/*
 * Checks ray casts, sphere casts and sphere overlaps against small scenes whose distances can be
 * worked out by hand, then checks how colliders load from JSON. Scenes mostly put shapes along +z
 * from the origin, so an expected distance is a centre minus a half size. Queries run straight
 * after objects are made or changed, with no engine step between, so they must see the current
 * state. Only the destruction test steps, because its handles die there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "platform/ComponentRegistry.h"
#include "platform/scene/FieldReader.h"

using namespace hl;
using namespace hl::test;

namespace {

using PhysicsQueryTest = EngineTest;

constexpr float kEps = 1e-3f;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(PhysicsQueryTest, RaycastTakesTheNearestColliderTheMaskAllows) {
    MakeBox("near", {0, 0, 5}, Vector3::one(), 6);
    MakeBox("far", {0, 0, 10}, Vector3::one(), 7);
    // The trigger lies in front of both solids with its face at 2 - 0.5 = 1.5, so a query that
    // wrongly counted triggers would report it first.
    MakeBox("zone", {0, 0, 2}, Vector3::one(), 6, /*trigger*/ true);

    struct Case {
        std::uint32_t mask;
        float maxDistance;
        bool triggers;
        const char* hit;
        float distance;
    };
    // An infinite reach is accepted as unlimited, while a negative or NaN reach is a plain miss.
    // Masks are tested as sets of bits: the row with both layers fails on distance alone, 4.4
    // against a face at 4.5.
    const Case cases[] = {
        {Physics::kAllLayers, Physics::kMaxDistance, false, "near", 4.5f},
        {Bit(7), Physics::kMaxDistance, false, "far", 9.5f},
        {Bit(6) | Bit(7), 4.4f, false, "-", 0},  // the near face is just out of reach
        {Bit(6), 4.6f, false, "near", 4.5f},
        {Bit(0), Physics::kMaxDistance, false, "-", 0},
        {Physics::kAllLayers, Physics::kMaxDistance, true, "zone", 1.5f},
        {Physics::kAllLayers, std::numeric_limits<float>::infinity(), false, "near", 4.5f},
        {Physics::kAllLayers, -1.0f, false, "-", 0},
        {Physics::kAllLayers, std::nanf(""), false, "-", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mask " << c.mask << " reach " << c.maxDistance << " triggers " << c.triggers);
        const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(NameOf(hit), c.hit);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, kEps);
        }
    }

    // The mask skips the nearer box, and the direction's length of 3 must not shift the contact,
    // which stays at 10 - 0.5 = 9.5.
    const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 3}, Physics::kMaxDistance, Bit(7));  // direction not unit
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, {0, 0, 9.5f});
    ExpectNear(hit->normal, {0, 0, -1});
    EXPECT_EQ(hit->collider.get(), hit->gameObject->GetComponent<Collider>());
    // A zero direction has nothing to normalise, so it counts as a miss even with colliders ahead.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(PhysicsQueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
    // Made out of distance order, so a result in creation order would fail. The box "aside" spans
    // x 2.5 to 3.5 and the ray runs along x 0.
    MakeBox("c", {0, 0, 9}, Vector3::one(), 6);
    MakeBox("a", {0, 0, 3}, Vector3::one(), 6);
    MakeBox("b", {0.3f, 0, 6}, {2, 2, 2}, 7);
    MakeSphere("zone", {0, 0, 4.5f}, 0.5f, 6, true);
    MakeBox("around", {0, 0, 0}, {2, 2, 2}, 6);  // holds the origin: not entered, so not hit
    MakeBox("aside", {3, 0, 6}, Vector3::one(), 6);

    const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(NamesOf(hits), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 2.5f, kEps);
    EXPECT_NEAR(hits[1].distance, 5.0f, kEps);
    EXPECT_NEAR(hits[2].distance, 8.5f, kEps);

    // Layer 6 drops "b", and allowing triggers adds "zone", whose surface starts at 4.5 - 0.5 = 4,
    // between "a" at 2.5 and "c" at 8.5.
    EXPECT_EQ(NamesOf(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Bit(6), true)),
              (std::vector<std::string>{"a", "zone", "c"}));
    // The reach of 6 keeps "b", entered at 5, though its far side lies at 7; what counts is where
    // the ray enters.
    EXPECT_EQ(NamesOf(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 6.0f)), (std::vector<std::string>{"a", "b"}));
}

TEST_F(PhysicsQueryTest, SphereCastStopsWhereTheSphereFirstTouches) {
    MakeBox("wall", {0, 0, 5}, Vector3::one(), 6);      // near face at z 4.5, side faces at x ±0.5
    // It spans z 0.1 to 1.1 and its layer is in the mask, yet the first two rows expect the wall:
    // a collider touched at the start is passed over, not reported at distance 0.
    MakeBox("overlapped", {0, 0, 0.6f}, Vector3::one(), 7);  // the start sphere already overlaps it

    struct Case {
        float x;
        const char* hit;
        float distance;
    };
    // Distances are the travel of the sphere's centre. In the second row the edge is 0.9 - 0.5 =
    // 0.4 to the side, so contact comes sqrt(0.25 - 0.16) = 0.3 before z 4.5, at 4.2. In the third
    // the gap is 0.6, more than the radius.
    const Case cases[] = {
        {0.0f, "wall", 4.0f},   // face on: the surface is radius 0.5 ahead of the centre
        {0.9f, "wall", 4.2f},   // grazes the edge at x 0.5: 0.4 across leaves 0.3 along
        {1.1f, "-", 0.0f},      // passes beside it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const auto hit = Physics::SphereCast({c.x, 0, 0}, 0.5f, {0, 0, 1}, 20.0f, Bit(6) | Bit(7));
        EXPECT_EQ(NameOf(hit), c.hit);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        }
    }
    const auto face = Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20.0f, Bit(6));
    ASSERT_TRUE(face);
    ExpectNear(face->point, {0, 0, 4.5f});
    ExpectNear(face->normal, {0, 0, -1});

    // The centre needs 4.0 to reach the wall, so 3.9 falls short although the sphere's front would
    // get to 4.4.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 3.9f, Bit(6)));
    // A zero radius is refused as a miss; it does not turn into a ray cast.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.0f, {0, 0, 1}, 20.0f));
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsWhatTouchesNearestFirst) {
    MakeBox("inside", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 6);
    MakeSphere("ball", {2.5f, 0, 0}, 1.0f, 7);  // surface 1.5 from the centre
    // Unturned, its face would be at 3.6 - 0.5 = 3.1, outside the radius of 3. Only the turned
    // corner at about 2.89 brings it in, so the test fails if rotation is ignored.
    GameObject* turned = MakeBox("turned", {0, 0, 3.6f}, Vector3::one(), 6);
    turned->transform().SetEulerAngles({0, 45, 0});  // its corner reaches to 3.6 - 0.707
    MakeBox("square", {3.6f, 0, 3.6f}, Vector3::one(), 6);  // unturned: its nearest corner is 4.4 away
    MakeBox("zone", {0, -1.5f, 0}, Vector3::one(), 6, true);
    GameObject* pill = GameObject::Create("pill");
    pill->transform().SetPosition({-2.8f, 0, 0});
    auto* cap = pill->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.3f);
    cap->SetHeight(3.0f);
    cap->SetDirection(2);  // lying along z: its side is 2.5 from the centre

    const auto hits = Physics::OverlapSphere({0, 0, 0}, 3.0f);
    EXPECT_EQ(NamesOf(hits), (std::vector<std::string>{"inside", "ball", "pill", "turned"}));
    ASSERT_EQ(hits.size(), 4u);
    // The query centre lies inside this box, so the distance is exactly zero, not a depth.
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_NEAR(hits[1].distance, 1.5f, kEps);
    ExpectNear(hits[1].point, {1.5f, 0, 0});
    // The normal points from the ball's surface back towards the query centre.
    ExpectNear(hits[1].normal, {-1, 0, 0});
    EXPECT_NEAR(hits[2].distance, 2.5f, kEps);
    EXPECT_NEAR(hits[3].distance, 3.6f - std::sqrt(0.5f), kEps);

    // "zone" has its top at y -1, so at distance 1 it sorts between "inside" and "turned"; "pill"
    // is on layer 0 and drops out.
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 0}, 3.0f, Bit(6), true)),
              (std::vector<std::string>{"inside", "zone", "turned"}));
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 0}, 3.0f, Bit(7))), (std::vector<std::string>{"ball"}));
}

TEST_F(PhysicsQueryTest, InactiveDisabledAndDestroyedCollidersAreNotHit) {
    GameObject* parent = GameObject::Create("enemy");
    GameObject* body = MakeBox("body", {0, 0, 5});
    body->transform().SetParent(&parent->transform());
    MakeBox("wall", {0, 0, 20});

    // Kept until the end, so that its handles can be checked after the object is destroyed.
    const auto first = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(NameOf(first), "body");

    // Only the parent is switched off, yet the child's collider must vanish too; the wall behind
    // shows that the ray carries on past it.
    parent->SetActive(false);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "wall");
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 1.0f).empty());
    parent->SetActive(true);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "body");

    body->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "wall");
    body->GetComponent<Collider>()->SetEnabled(true);

    // Once destroy is asked for, the object is out of queries; once done, old hits point nowhere.
    Destroy(parent);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "wall");
    // The step completes the destruction, which takes the child with its parent, and the handles
    // in the saved hit then report dead instead of dangling.
    Step();
    EXPECT_FALSE(first->collider.alive());
    EXPECT_FALSE(first->gameObject.alive());
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "wall");
}

TEST_F(PhysicsQueryTest, CollidersFollowTheirTransformScaleAndLayer) {
    GameObject* root = GameObject::Create("root");
    GameObject* crate = MakeBox("crate", {0, 0, 0}, Vector3::one(), 6);
    crate->transform().SetParent(&root->transform(), false);
    // The local offset moves the near face to 1 - 0.5 = 0.5, which is 10.5 from a ray starting at
    // z -10.
    crate->GetComponent<BoxCollider>()->SetCenter({0, 0, 1});
    EXPECT_NEAR(Physics::Raycast({0, 0, -10}, {0, 0, 1})->distance, 10.5f, kEps);

    root->transform().SetPosition({0, 0, 4});  // the parent moves: the child's collider follows
    EXPECT_NEAR(Physics::Raycast({0, 0, -10}, {0, 0, 1})->distance, 14.5f, kEps);

    // With z doubled, the offset of 1 becomes 2 and the half size of 0.5 becomes 1, giving 10 + 4
    // + 2 - 1 = 15.
    root->transform().SetLocalScale({1, 1, 2});  // scale stretches the box and its offset
    EXPECT_NEAR(Physics::Raycast({0, 0, -10}, {0, 0, 1})->distance, 10 + 4 + 2 - 1, kEps);

    crate->SetLayer(9);
    EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100, Bit(6)));
    EXPECT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100, Bit(9)));

    // Half of 3, doubled by the root's scale, is 3, so the near face comes forward to a distance
    // of 13.
    crate->GetComponent<BoxCollider>()->SetSize({1, 1, 3});
    EXPECT_NEAR(Physics::Raycast({0, 0, -10}, {0, 0, 1})->distance, 10 + 4 + 2 - 3, kEps);
}

TEST_F(PhysicsQueryTest, ComponentsReadTheirFieldsFromSceneEntries) {
    // Registration has to come first, since the components below are created by type name.
    RegisterPhysicsComponents();
    GameObject* go = GameObject::Create("barrel");
    const auto fields = nlohmann::json::parse(R"({"center": [0, 1, 0], "radius": 0.25, "height": 2,
                                                  "direction": 0, "isTrigger": true})");
    auto* cap = dynamic_cast<CapsuleCollider*>(go->AddComponent(ComponentRegistry::Create("CapsuleCollider"), &fields));
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->center(), Vector3(0, 1, 0));
    EXPECT_EQ(cap->radius(), 0.25f);
    EXPECT_EQ(cap->height(), 2.0f);
    EXPECT_EQ(cap->direction(), 0);
    EXPECT_TRUE(cap->isTrigger());

    struct Bad {
        const char* type;
        const char* fields;
    };
    // One faulty field per row: wrong type, axis outside 0 to 2, negative radius, short vector,
    // negative size component and zero mass. Each must throw instead of being clamped or ignored.
    const Bad bad[] = {
        {"CapsuleCollider", R"({"radius": "wide"})"},
        {"CapsuleCollider", R"({"direction": 3})"},
        {"SphereCollider", R"({"radius": -1})"},
        {"BoxCollider", R"({"center": [1, 2]})"},
        {"BoxCollider", R"({"size": [1, -2, 1]})"},
        {"Rigidbody", R"({"mass": 0})"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.fields);
        EXPECT_THROW(ComponentRegistry::Create(b.type)->Deserialize(nlohmann::json::parse(b.fields)), FieldError);
    }
    // A field the component does not have is left for the loader to report.
    const auto stray = nlohmann::json::parse(R"({"size": [1, 2, 3], "radius": 1})");
    // Opened before the read so that it can track which fields get used: the sphere takes
    // "radius", leaving "size" as the only unknown one.
    FieldUseScope use(stray);
    ComponentRegistry::Create("SphereCollider")->Deserialize(stray);
    EXPECT_EQ(use.Unknown(), std::vector<std::string>{"size"});
}

}  // namespace
