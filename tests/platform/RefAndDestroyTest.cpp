/*
 * Checks how long objects live and when handles to them go empty. The tests build small trees,
 * mark things with Destroy and run frames with Step; what is marked stays usable until the destroy
 * step inside a frame notifies and frees it. Ref handles show the result from outside, and
 * recorder components append their callbacks to a Journal so that their order can be compared as
 * one list. Both suite names stand for the same fixture and only group the tests.
 */
#include "EngineFixture.h"

#include <unordered_set>

#include "platform/EventBus.h"
#include "platform/Ref.h"

using namespace hl;
using hl::test::AddRecorder;
using hl::test::EngineTest;
using Journal = std::vector<std::string>;

using RefTest = EngineTest;
using DestroyTest = EngineTest;

namespace {
class Health : public Component {
public:
    int hp = 100;
};
}  // namespace

TEST_F(RefTest, EmptiesAfterTheDestroyStepNotBefore) {
    GameObject* go = GameObject::Create("enemy");
    GameObject* child = GameObject::Create("gun", go);
    Ref<GameObject> ref(go);
    Ref<Health> health(go->AddComponent<Health>());
    Ref<GameObject> childRef(child);
    Destroy(go);
    EXPECT_EQ(ref.get(), go);  // still there for the rest of the frame
    EXPECT_TRUE(go->IsDestroying());
    EXPECT_TRUE(child->IsDestroying());
    Step();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(health);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Scene::Current().objectCount(), 0u);

    // A new object may take the freed slot; the old handle must not wake up on it.
    GameObject* reuse = GameObject::Create("reuse");
    // Adds the same component type again so that a reused component slot is tried too, not just a
    // reused object slot.
    reuse->AddComponent<Health>();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(health);
}

// BumpLife retires handles without freeing anything. The handles before and after are made from
// the same address yet differ, so a handle is matched by more than its pointer. Code that pools a
// tree must take fresh handles after the bump, for components and children as well.
TEST_F(RefTest, BumpLifeEmptiesOldHandlesOfTheWholePooledTree) {
    GameObject* go = GameObject::Create("enemy");
    GameObject* child = GameObject::Create("effect", go);
    Health* h = go->AddComponent<Health>();
    Ref<GameObject> before(go);
    Ref<Health> hBefore(h);
    Ref<GameObject> childBefore(child);

    go->BumpLife();
    EXPECT_FALSE(before);
    EXPECT_FALSE(hBefore);
    EXPECT_FALSE(childBefore);
    Ref<GameObject> after(go);
    EXPECT_EQ(after.get(), go);
    EXPECT_EQ(Ref<Health>(h).get(), h);
    EXPECT_NE(before, after);
    EXPECT_EQ(go->GetComponent<Health>(), h);  // the object itself is untouched
}

TEST_F(RefTest, ValueSemantics) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Health* h = a->AddComponent<Health>();
    Ref<GameObject> ra(a), ra2(a), rb(b);
    EXPECT_EQ(ra, ra2);
    EXPECT_NE(ra, rb);
    std::unordered_set<Ref<GameObject>> set{ra, ra2, rb};
    EXPECT_EQ(set.size(), 2u);

    Ref<Component> asBase = Ref<Health>(h);  // upcast keeps identity
    EXPECT_EQ(asBase.get(), h);
    EXPECT_EQ(RefCast<Health>(asBase).get(), h);
    // A cast to a type the component does not have yields an empty handle.
    EXPECT_EQ(RefCast<Transform>(asBase).get(), nullptr);
    EXPECT_FALSE(Ref<GameObject>());
    EXPECT_EQ(Ref<GameObject>(), Ref<GameObject>(nullptr));
}

TEST_F(DestroyTest, StepNotifiesParentsFirstThenFreesTheTree) {
    Journal j;
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    AddRecorder(root, j, "root");
    AddRecorder(a, j, "a");
    AddRecorder(b, j, "b");
    GameObject* keep = GameObject::Create("keep");
    GameObject* sibling = GameObject::Create("sibling", keep);
    GameObject* doomed = GameObject::Create("doomed", keep);
    // Lets the recorders get through their first frame, so that clearing the journal leaves just
    // the frame with the destroys in it.
    Step(1, 0.001f);
    j.clear();

    Destroy(root);
    Destroy(doomed);
    Destroy(a);  // already going with root: once only
    Step(1, 0.001f);
    // Callbacks go phase by phase, not object by object: the whole tree is disabled before the
    // first OnDestroy, parents ahead of children in both. The marked objects still get Update and
    // LateUpdate in that frame.
    EXPECT_EQ(j, (Journal{"root.Update", "a.Update", "b.Update", "root.LateUpdate", "a.LateUpdate", "b.LateUpdate",
                          "root.OnDisable", "a.OnDisable", "b.OnDisable", "root.OnDestroy", "a.OnDestroy",
                          "b.OnDestroy"}));
    EXPECT_EQ(Scene::Current().roots(), (std::vector<GameObject*>{keep}));
    EXPECT_EQ(keep->transform().children(), (std::vector<Transform*>{&sibling->transform()}));
    EXPECT_EQ(Scene::Current().objectCount(), 2u);
}

// Step defaults to 0.25 s a frame: three frames give 0.75 s, ten at time scale 0 add nothing, and
// one more reaches exactly 1.0 s, which is enough.
TEST_F(DestroyTest, DelayRunsInGameTime) {
    GameObject* go = GameObject::Create("effect");
    Ref<GameObject> ref(go);
    Destroy(go, 1.0f);
    Step(3);  // 0.75 s
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    Step(10);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    Step(1);  // 1.0 s of game time
    EXPECT_FALSE(ref);
}

namespace {
// Destroys another object and hangs a new child under its own dying object from OnDestroy.
class Chain : public Component {
public:
    GameObject* next = nullptr;
    // Runs inside the destroy step, so both calls add to the dying objects while they are being
    // worked through. The late child has no Chain of its own, so the growth ends there.
    void OnDestroy() override {
        if (next) Destroy(next);
        GameObject::Create("late child", &gameObject());
    }
};
}  // namespace

TEST_F(DestroyTest, DestroysAskedForDuringTheStepRunInTheSameStep) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    first->AddComponent<Chain>()->next = second;
    Ref<GameObject> secondRef(second);
    Destroy(first);
    Step();
    EXPECT_FALSE(secondRef);
    // The child hung under the dying object went with it.
    EXPECT_EQ(Scene::Current().objectCount(), 0u);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
    Journal j;
    GameObject* go = GameObject::Create("go");
    auto* r = AddRecorder(go, j, "r");
    Ref<Component> ref(r);
    go->AddComponent<Health>();
    Step(1, 0.001f);
    j.clear();
    Destroy(r);
    Destroy(&go->transform());  // refused
    Step(1, 0.001f);
    EXPECT_EQ(j, (Journal{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->components().size(), 2u);  // Transform and Health
    EXPECT_NE(go->GetComponent<Health>(), nullptr);
}

namespace {
using Hit = Event<"DAMAGE", void(int)>;
}

TEST_F(DestroyTest, TargetEventBusGoesWithItsObject) {
    GameObject* go = GameObject::Create("enemy");
    int taken = 0;
    // The callback writes to taken by reference; taken is declared first and so outlives the
    // subscription.
    Subscription sub = go->Events().listen<Hit>([&](int d) { taken += d; });
    go->Events().send<Hit>(5);
    EXPECT_EQ(taken, 5);
    Destroy(go);
    Step();
    EXPECT_FALSE(sub.active());
    sub.reset();  // harmless after the bus is gone
}
