/*
 * Checks when a scene change takes effect and what survives it. Outside a frame LoadScene
 * completes before it returns; from a component's Update it only leaves a request that is carried
 * out at the end of that frame. LoadSceneAsync spreads the preparation over frames, and its
 * operation reports progress, status and error. Small components ask for the changes from inside a
 * scene, while the journal and static fields keep what they saw after the scene holding them is
 * gone.
 */
#include <memory>
#include <string>
#include <vector>

#include "SceneAssets.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/TimerUtil.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/SceneManager.h"

using namespace hl;
using hl::test::SceneAssetsTest;
using Journal = std::vector<std::string>;

namespace {
Journal g_journal;

class Noter : public Component {
public:
    std::string label;
    void Deserialize(const nlohmann::json& f) override {
        FieldReader r(f);
        r.Read("label", label);
    }
    void Awake() override { g_journal.push_back(label + ".Awake"); }
    void Update() override { g_journal.push_back(label + ".Update"); }
    void OnDestroy() override { g_journal.push_back(label + ".OnDestroy"); }
};

// A menu button that changes the scene from its Update.
class LeaveOnUpdate : public Component {
public:
    std::string next;
    // Static because the component goes with its scene. It starts at a value other than Pending,
    // so the test can tell that the call was made.
    static inline SceneLoadStatus s_status = SceneLoadStatus::Canceled;
    void Deserialize(const nlohmann::json& f) override {
        FieldReader r(f);
        r.Read("next", next);
    }
    void Update() override {
        if (next.empty()) return;
        s_status = SceneManager::LoadScene(next).status;
        // Makes the request once. The component is still alive here because the change waits for
        // the frame to end.
        next.clear();
    }
};

// The loading screen: starts the background load and watches its progress every frame.
class LoadingScreen : public Component {
public:
    std::string next;
    static inline std::shared_ptr<SceneLoadOperation> s_op;
    static inline std::vector<float> s_seen;
    void Deserialize(const nlohmann::json& f) override {
        FieldReader r(f);
        r.Read("next", next);
    }
    void Start() override { s_op = SceneManager::LoadSceneAsync(next); }
    // Start has to run before the first Update, as that is where s_op is set.
    void Update() override { s_seen.push_back(s_op->progress()); }
};

class SceneManagerTest : public SceneAssetsTest {
protected:
    void SetUp() override {
        SceneAssetsTest::SetUp();
        ComponentRegistry::Register<Noter>("TestNoter");
        ComponentRegistry::Register<LeaveOnUpdate>("TestLeaveOnUpdate");
        ComponentRegistry::Register<LoadingScreen>("TestLoadingScreen");
        g_journal.clear();
        // Statics outlast a test; an old operation or old progress values would be taken for this
        // one's.
        LoadingScreen::s_op.reset();
        LoadingScreen::s_seen.clear();
        // A root with five children: six objects.
        WriteScene("Big", R"({"objects": [{"name": "big", "children": [
            {"name": "c1"}, {"name": "c2"}, {"name": "c3"}, {"name": "c4"}, {"name": "c5"}]}]})");
        WriteScene("loading", R"({"objects": [{"name": "loadingUI",
            "components": [{"type": "TestLoadingScreen", "next": "Big"}]}]})");
    }
};
}  // namespace

TEST_F(SceneManagerTest, PersistentObjectsSurviveAndEverythingElseGoes) {
    GameObject* audio = GameObject::Create("AudioMgr");
    DontDestroyOnLoad(audio);
    TimerUtil::Instance();  // its host "Timers"
    WriteScene("A", R"({"objects": [{"name": "a1"}]})");
    WriteScene("B", R"({"objects": [{"name": "b1"}]})");
    ASSERT_TRUE(SceneManager::LoadScene("A").ok());
    Ref<GameObject> a1(GameObject::Find("a1"));
    ASSERT_TRUE(a1);

    ASSERT_EQ(SceneManager::LoadScene("B").status, SceneLoadStatus::Loaded);
    EXPECT_FALSE(a1);
    // The same pointer comes back: the object was kept, not built again.
    EXPECT_EQ(GameObject::Find("AudioMgr"), audio);
    EXPECT_NE(GameObject::Find("Timers"), nullptr);
    EXPECT_NE(GameObject::Find("b1"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
}

TEST_F(SceneManagerTest, AChangeAskedForInAFrameHappensAtItsEndWithNoFrameRunningBoth) {
    WriteScene("A", R"({"objects": [
        {"name": "menu", "components": [{"type": "TestLeaveOnUpdate", "next": "B"}]},
        {"name": "old", "components": [{"type": "TestNoter", "label": "old"}]}]})");
    WriteScene("B", R"({"objects": [{"name": "new", "components": [{"type": "TestNoter", "label": "new"}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("A").ok());

    Step(1);
    // Pending is what a caller inside a frame gets, as the outcome is not known yet. By the time
    // Step returns the change has been made.
    EXPECT_EQ(LeaveOnUpdate::s_status, SceneLoadStatus::Pending);
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("new"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
    Step(1);
    // The old scene finished its frame, went in its destroy step, and the new one runs from the next.
    EXPECT_EQ(g_journal, (Journal{"old.Awake", "old.Update", "old.OnDestroy", "new.Awake", "new.Update"}));
}

// Big has six objects, so at two a frame building takes three frames, and reading the file adds at
// least one more: four or more progress values, each above the one before.
TEST_F(SceneManagerTest, ABackgroundLoadRisesOverFramesAndShowsOneBeforeTheChange) {
    SceneManager::Instance().SetObjectsPerFrame(2);
    ASSERT_TRUE(SceneManager::LoadScene("loading").ok());
    Ref<GameObject> loadingUI(GameObject::Find("loadingUI"));
    int frames = 0;
    // The handle empties when the loading scene is destroyed; the cap of 50 ends the loop if that
    // never happens.
    while (loadingUI && frames < 50) {
        Step(1);
        ++frames;
    }
    ASSERT_FALSE(loadingUI);
    const std::vector<float>& seen = LoadingScreen::s_seen;
    ASSERT_GE(seen.size(), 4u);  // six objects at two a frame, after reading the file
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i - 1], seen[i]) << "frame " << i;
    EXPECT_LT(seen.front(), 0.5f);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);  // the loading screen's last frame shows a full bar

    const auto& op = LoadingScreen::s_op;
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->status(), SceneLoadStatus::Loaded);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Big");
    EXPECT_NE(GameObject::Find("big/c5"), nullptr);
}

TEST_F(SceneManagerTest, ABackgroundLoadThatHitsABadEntryLeavesTheLoadingScreenUp) {
    // Replaces the good Big that SetUp wrote. At one object a frame big, c1 and c2 come before the
    // faulty c3, so the load fails part way and not on the first entry.
    WriteScene("Big", R"({"objects": [{"name": "big", "children": [
        {"name": "c1"}, {"name": "c2"}, {"name": "c3", "components": [{"type": "Nope"}]}]}]})");
    SceneManager::Instance().SetObjectsPerFrame(1);
    LogSystem::ScopedLogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene("loading").ok());
    Step(10);
    const auto& op = LoadingScreen::s_op;
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->status(), SceneLoadStatus::BadFile);
    EXPECT_LT(op->progress(), 1.0f);
    EXPECT_TRUE(log.contains(op->error()));
    EXPECT_NE(op->error().find("object \"big/c3\": unknown component type \"Nope\""), std::string::npos);
    EXPECT_NE(GameObject::Find("loadingUI"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "loading");
}

TEST_F(SceneManagerTest, ALaterLoadCancelsOneStillRunning) {
    WriteScene("A", R"({"objects": [{"name": "a1"}]})");
    WriteScene("B", R"({"objects": [{"name": "b1"}]})");
    const auto first = SceneManager::LoadSceneAsync("A");
    const auto second = SceneManager::LoadSceneAsync("B");
    EXPECT_EQ(first->status(), SceneLoadStatus::Canceled);
    Step(5);
    EXPECT_EQ(second->status(), SceneLoadStatus::Loaded);
    EXPECT_EQ(GameObject::Find("a1"), nullptr);

    const auto third = SceneManager::LoadSceneAsync("A");
    // A direct load also overrules a background one. The frames run afterwards would reveal it if
    // the canceled load still went through.
    ASSERT_EQ(SceneManager::LoadScene("Big").status, SceneLoadStatus::Loaded);
    EXPECT_EQ(third->status(), SceneLoadStatus::Canceled);
    Step(5);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Big");
    EXPECT_EQ(GameObject::Find("a1"), nullptr);
}

TEST_F(SceneManagerTest, APreparedSceneWaitsWhileActivationIsHeld) {
    const auto op = SceneManager::LoadSceneAsync("Big");
    // Set before the first frame runs, so the load cannot already have been activated.
    op->allowSceneActivation = false;
    Step(10);
    // Progress 1 means prepared, not done: the objects cannot be found until activation is allowed
    // and a frame has run.
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("big"), nullptr);
    op->allowSceneActivation = true;
    Step(1);
    EXPECT_EQ(op->status(), SceneLoadStatus::Loaded);
    EXPECT_NE(GameObject::Find("big"), nullptr);
}
