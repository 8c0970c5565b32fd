/*
 * Checks the transform tree: world poses derived from local values, re-parenting, lookups by path,
 * name and component type, and the notices sent to watchers. The pose tests use a quarter turn
 * about Y, which takes +X to -Z and +Z to +X, so expected values can be worked out by hand. The
 * lookup tests switch an object in the middle of a tree off and ask again, since some lookups pass
 * through inactive objects and others skip them unless told otherwise. The watcher test depends on
 * the pose being read between changes, as a read is what makes the next change heard.
 */
#include "EngineFixture.h"

#include <functional>

#include "platform/Log.h"

using namespace hl;
using hl::test::EngineTest;

namespace {
// Compares each axis on its own, so a failure names the axis that is off. The tolerance absorbs
// the float error of going through rotations.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

using TransformTest = EngineTest;

TEST_F(TransformTest, ChildWorldPoseFollowsTheParentChain) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns to
    // (0, 0, -2), and the parent's (10, 0, 0) is added. This read also fills the cache that the
    // next step has to invalidate.
    ExpectNear(child->transform().position(), {10, 0, -2});
    ExpectNear(child->transform().forward(), {1, 0, 0});

    // The cached world matrix must notice a change further up.
    parent->transform().SetLocalPosition({0, 5, 0});
    ExpectNear(child->transform().position(), {0, 5, -2});

    // World setters write the local values that produce them.
    child->transform().SetPosition({3, 5, 0});
    // Worked backwards: (3, 5, 0) less the parent's (0, 5, 0) is (3, 0, 0), the inverse turn makes
    // it (0, 0, 3), and dividing by the scale of 2 gives 1.5.
    ExpectNear(child->transform().localPosition(), {0, 0, 1.5f});
    child->transform().SetRotation(Quaternion::identity());
    ExpectNear(child->transform().forward(), {0, 0, 1});
    // Cancelling the parent's 90 degrees takes a local turn of -90, which is reported as 270. The
    // wider tolerance is there because these are degrees.
    ExpectNear(child->transform().localEulerAngles(), {0, 270, 0}, 1e-2f);
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({5, 0, 0});
    a->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({5, 0, 3});

    b->transform().SetParent(&a->transform());  // world pose stays
    ExpectNear(b->transform().position(), {5, 0, 3});
    ExpectNear(b->transform().forward(), {0, 0, 1});

    GameObject* c = GameObject::Create("c");
    c->transform().SetLocalPosition({1, 0, 0});
    c->transform().SetParent(&a->transform(), false);  // local values stay
    ExpectNear(c->transform().localPosition(), {1, 0, 0});
    // With the local values kept, the world pose changes instead: (1, 0, 0) turns to (0, 0, -1)
    // and is added to a's (5, 0, 0).
    ExpectNear(c->transform().position(), {5, 0, -1});

    b->transform().SetParent(nullptr);
    ExpectNear(b->transform().position(), {5, 0, 3});
    // An object that leaves its parent joins the end of the root list.
    EXPECT_EQ(Scene::Current().roots().back(), b);
}

// Hanging a below c would close the loop a, b, c, a, and a below itself is the shortest such loop.
// Both calls must leave the tree as it was and write one log record each.
TEST_F(TransformTest, RefusesToMakeAnObjectItsOwnAncestor) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", b);
    LogSystem::ScopedLogCapture cap;
    a->transform().SetParent(&c->transform());
    a->transform().SetParent(&a->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(c->transform().parent(), &b->transform());
    EXPECT_EQ(cap.records().size(), 2u);
}

// Transform::Find starts at the direct children and follows the path one level per name, whereas
// FindDeep searches all levels below. The board is inactive throughout, which must not hide it or
// its children. A doubled slash counts as one, and an empty path finds nothing.
TEST_F(TransformTest, FindWalksPathsThroughInactiveObjects) {
    GameObject* ui = GameObject::Create("ui");
    GameObject* board = GameObject::Create("resultSucess", ui);
    GameObject::Create("other", board);
    GameObject* image = GameObject::Create("resultSucessImage", board);
    board->SetActive(false);

    struct Case {
        const char* path;
        GameObject* expect;
    } cases[] = {
        {"resultSucess/resultSucessImage", image},
        {"resultSucess", board},
        {"resultSucess//resultSucessImage", image},
        {"resultSucessImage", nullptr},  // not a direct child
        {"resultSucess/missing", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        Transform* t = ui->transform().Find(c.path);
        EXPECT_EQ(t ? &t->gameObject() : nullptr, c.expect) << c.path;
    }
    EXPECT_EQ(ui->transform().FindDeep("resultSucessImage"), &image->transform());
    EXPECT_EQ(ui->transform().FindDeep("ui"), nullptr);  // below, not itself
}

TEST_F(TransformTest, SceneFindSkipsInactiveUnlessAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    GameObject* second = GameObject::Create("root");
    GameObject* other = GameObject::Create("leaf", second);

    EXPECT_EQ(GameObject::Find("leaf"), leaf);  // first in depth-first order
    EXPECT_EQ(GameObject::Find("root/mid/leaf"), leaf);
    // The first root has mid but no direct child called leaf, so the search has to go on to the
    // second root instead of giving up. The leading slash is accepted.
    EXPECT_EQ(GameObject::Find("/root/leaf"), other);  // tries the next root of that name
    mid->SetActive(false);
    EXPECT_EQ(GameObject::Find("leaf"), other);
    // The inactive mid blocks the path in the first tree, and the second root has no mid at all.
    EXPECT_EQ(GameObject::Find("root/mid/leaf"), nullptr);
    EXPECT_EQ(GameObject::Find("root/mid/leaf", true), leaf);
    EXPECT_EQ(GameObject::Find("mid", true), mid);
    EXPECT_EQ(GameObject::Find("nothing"), nullptr);
}

namespace {
class Marker : public Component {};
class OtherMarker : public Component {};
}  // namespace

TEST_F(TransformTest, ComponentLookupsUpAndDownTheTree) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    Marker* onLeaf = leaf->AddComponent<Marker>();
    Marker* onMid = mid->AddComponent<Marker>();
    Marker* onMid2 = mid->AddComponent<Marker>();
    OtherMarker* onRoot = root->AddComponent<OtherMarker>();

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onMid);
    // A parent's components come before its children's, and those on one object keep the order in
    // which they were added.
    EXPECT_EQ((root->GetComponentsInChildren<Marker>()), (std::vector<Marker*>{onMid, onMid2, onLeaf}));
    EXPECT_EQ(mid->GetComponents<Marker>().size(), 2u);
    EXPECT_EQ(leaf->GetComponentInParent<OtherMarker>(), onRoot);
    // The upward search begins at the object itself, so leaf's own marker wins over the two on
    // mid.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), onLeaf);
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(onLeaf->GetComponent<Transform>(), &leaf->transform());

    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), onMid);
    // Turning mid off hides its own two markers and also the one on leaf, which is inactive
    // through its parent.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 0u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
}

namespace {
struct MoveCounter final : TransformWatcher {
    int moved = 0;
    bool gone = false;
    void TransformMoved() override { ++moved; }
    void TransformGone() override { gone = true; }
};
}  // namespace

// A watcher hears each change once until the pose is read again, through its ancestors too; a
// value set over itself is no change; a destroyed transform says so last.
TEST_F(TransformTest, WatchersHearRealMovesOnceUntilRead) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    parent->transform().SetLocalPosition({1, 2, 3});
    child->transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    MoveCounter w;
    // The values set above come before the watcher is added, and the read after it leaves the pose
    // up to date, so the first case starts with nothing pending.
    child->transform().AddWatcher(&w);
    (void)child->transform().position();

    struct Case {
        const char* what;
        std::function<void()> act;
        int heard;
    };
    // The first four cases write a value that is already in place, so no notice is due. The scale
    // case relies on the parent still having the default scale of one.
    const Case cases[] = {
        {"the same local position", [&] { parent->transform().SetLocalPosition({1, 2, 3}); }, 0},
        {"the same world position", [&] { child->transform().SetPosition(child->transform().position()); }, 0},
        {"the same rotation", [&] { child->transform().SetLocalRotation(child->transform().localRotation()); }, 0},
        {"the same scale", [&] { parent->transform().SetLocalScale(Vector3::one()); }, 0},
        {"the parent moved", [&] { parent->transform().SetLocalPosition({1, 2, 4}); }, 1},
        {"moved twice unread", [&] {
             child->transform().SetLocalPosition({0, 1, 0});
             // Nothing reads the pose between the two writes, so the second adds no notice and the
             // count stays at 1.
             child->transform().SetLocalPosition({0, 2, 0});
         }, 1},
        {"scaled", [&] { child->transform().SetLocalScale({2, 2, 2}); }, 1},
        {"re-parented", [&] { child->transform().SetParent(nullptr); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, while the position read at the end of the loop makes the watcher
        // due for a notice again.
        w.moved = 0;
        c.act();
        EXPECT_EQ(w.moved, c.heard);
        (void)child->transform().position();
    }
    EXPECT_FALSE(w.gone);
    // The child was moved to the top by the last case, so it is destroyed by its own call and not
    // through its parent. The notice comes when the frame carries the destruction out.
    Destroy(child);
    Step(1);
    EXPECT_TRUE(w.gone);
}
