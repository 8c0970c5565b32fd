/*
 * Pins down when the engine calls a component's hooks. Recorders write lines such as "r.Awake"
 * into a journal, and the tests act on objects, step frames and compare the journal with the exact
 * expected order. Awake and OnEnable run during the call that makes a component live, while Start
 * waits for a frame and destruction waits for the end of one. The last test covers creating
 * components by name and filling their fields.
 */
#include "EngineFixture.h"

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"

using namespace hl;
using hl::test::AddRecorder;
using hl::test::EngineTest;
using hl::test::Recorder;
using Journal = std::vector<std::string>;

using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, HooksRunInOrderFromAddToDestroy) {
    Journal j;
    GameObject* go = GameObject::Create("enemy");
    AddRecorder(go, j, "r");
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable"}));  // at once on an active object

    j.clear();
    Step(1, 0.02f);  // exactly one fixed step
    EXPECT_EQ(j, (Journal{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));

    j.clear();
    Destroy(go);
    EXPECT_TRUE(j.empty());  // nothing until the destroy step
    // Too short for a fixed step, so FixedUpdate is missing. The doomed object still gets its
    // updates before it is torn down.
    Step(1, 0.01f);
    EXPECT_EQ(j, (Journal{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationBeforeAwake) {
    Journal j;
    GameObject* go = GameObject::Create("hidden");
    // Must come before the recorder is added, since on an active object Awake would run during the
    // add.
    go->SetActive(false);
    AddRecorder(go, j, "r");
    Step(3, 0.001f);
    EXPECT_TRUE(j.empty());

    go->SetActive(true);
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable"}));
    j.clear();
    Step(1, 0.001f);  // no fixed step this frame: Start comes before the first Update
    EXPECT_EQ(j, (Journal{"r.Start", "r.Update", "r.LateUpdate"}));

    // Destroying something that never woke calls nothing on it.
    Journal k;
    GameObject* never = GameObject::Create("never");
    never->SetActive(false);
    AddRecorder(never, k, "n");
    Destroy(never);
    Step();
    EXPECT_TRUE(k.empty());
}

TEST_F(LifecycleTest, SetActivePropagatesParentsFirstAndRespectsOwnFlags) {
    Journal j;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    GameObject* grand = GameObject::Create("grand", child);
    AddRecorder(parent, j, "p");
    AddRecorder(child, j, "c");
    AddRecorder(grand, j, "g");
    // Drops the Awake and OnEnable lines of the setup, so that only the effects of SetActive are
    // compared.
    j.clear();

    parent->SetActive(false);
    EXPECT_EQ(j, (Journal{"p.OnDisable", "c.OnDisable", "g.OnDisable"}));
    EXPECT_FALSE(grand->activeInHierarchy());
    // Each object keeps its own flag apart from the combined state: the grandchild is switched on
    // itself but hidden by an ancestor.
    EXPECT_TRUE(grand->activeSelf());

    j.clear();
    child->SetActive(false);  // below an inactive parent: only the flag changes
    child->SetActive(true);
    EXPECT_TRUE(j.empty());
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"p.OnEnable"}));  // the child keeps its own switch off

    j.clear();
    child->SetActive(true);
    // The grandchild comes back along with the child, because its own flag was on all the time.
    EXPECT_EQ(j, (Journal{"c.OnEnable", "g.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
    Journal j;
    GameObject* pool = GameObject::Create("pool");
    pool->SetActive(false);
    GameObject* bullet = GameObject::Create("bullet");
    AddRecorder(bullet, j, "b");
    j.clear();
    // The bullet's own flag is not touched. Moving it below an inactive object is enough to
    // disable it, and taking it out enables it again.
    bullet->transform().SetParent(&pool->transform());
    EXPECT_EQ(j, (Journal{"b.OnDisable"}));
    bullet->transform().SetParent(nullptr);
    EXPECT_EQ(j, (Journal{"b.OnDisable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButWaitsToStart) {
    Journal j;
    GameObject* go = GameObject::Create("go");
    // Built by hand because the journal, the label and the disabled flag have to be in place
    // before the add, which runs Awake.
    auto r = std::make_unique<Recorder>();
    r->journal = &j;
    r->label = "r";
    r->SetEnabled(false);
    auto* rec = static_cast<Recorder*>(go->AddComponent(std::move(r)));
    Step(2, 0.02f);
    // Awake depends on the object being active and not on the component's flag, while OnEnable,
    // Start and the updates stay away for both frames.
    EXPECT_EQ(j, (Journal{"r.Awake"}));
    EXPECT_FALSE(rec->started());

    rec->SetEnabled(true);
    Step(1, 0.001f);
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    j.clear();
    rec->SetEnabled(false);
    rec->SetEnabled(true);
    Step(1, 0.001f);
    EXPECT_EQ(j, (Journal{"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));  // Start only once
}

namespace {
// Adds a recorder to its object during its first Update.
class Spawner : public Component {
public:
    Journal* journal = nullptr;
    void Update() override {
        // Adds to the object's components while they are being updated, so the engine has to cope
        // with the list growing under it.
        if (!done) hl::test::AddRecorder(&gameObject(), *journal, "late");
        done = true;
    }
    bool done = false;
};
}  // namespace

TEST_F(LifecycleTest, ComponentAddedDuringUpdateJoinsNextFrame) {
    Journal j;
    GameObject* go = GameObject::Create("go");
    // Setting the journal after the add is early enough, because it is first used in Update.
    go->AddComponent<Spawner>()->journal = &j;
    Step(1, 0.001f);
    // The newcomer wakes at once but gets neither Start nor LateUpdate in the frame that added it.
    EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"}));
    Step(1, 0.001f);
    EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

namespace {
class Turret : public Component {
public:
    float range = 0;
    bool awakeSawRange = false;
    // A missing field gives 0, which would leave the flag set in Awake false.
    void Deserialize(const nlohmann::json& f) override { range = f.value("range", 0.0f); }
    // Notes whether the field had already arrived, which cannot be told from the finished
    // component.
    void Awake() override { awakeSawRange = range > 0; }
};
}  // namespace

TEST_F(LifecycleTest, RegistryCreatesByNameAndFieldsArriveBeforeAwake) {
    EXPECT_TRUE(ComponentRegistry::Register<Turret>("TestTurret"));
    // A name already taken is refused with false. The cast to Turret further down shows that the
    // first registration is the one in use.
    EXPECT_FALSE(ComponentRegistry::Register<Recorder>("TestTurret"));  // the first one stays
    resetProcessState();  // registrations are code, not process state
    EXPECT_TRUE(ComponentRegistry::Has("TestTurret"));
    // An unknown name gives null, so callers have to check before they use the result.
    EXPECT_EQ(ComponentRegistry::Create("NoSuchComponent"), nullptr);

    GameObject* go = GameObject::Create("cannon");
    const auto fields = nlohmann::json::parse(R"({"range": 12.5})");
    // The fields are handed over with the component, because a call after the add would come too
    // late for Awake.
    Component* c = go->AddComponent(ComponentRegistry::Create("TestTurret"), &fields);
    auto* turret = dynamic_cast<Turret*>(c);
    ASSERT_NE(turret, nullptr);
    // 12.5 has an exact float form, so comparing for equality is sound.
    EXPECT_EQ(turret->range, 12.5f);
    EXPECT_TRUE(turret->awakeSawRange);
}
