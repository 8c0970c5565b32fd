/*
 * Checks how prefab files become objects, both directly through PrefabCache and as entries of a
 * scene, and how long the cache keeps them. Each test writes its prefabs first and then
 * instantiates them, since a cached prefab is not read again when its file changes. The later
 * tests cover release: a prefab stays while a copy lives or a pointer to it is held, and unloading
 * unused assets applies a similar rule to sound clips.
 */
#include <memory>
#include <string>

#include "SceneAssets.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/PrefabCache.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::test::SceneAssetsTest;

namespace {
// The position and sprite differ from plain defaults so that tests can tell whether a value came
// from the prefab or was overridden.
constexpr const char* kResultFail = R"({"name": "resultFail", "transform": {"position": [0, 5, 0]},
  "components": [{"type": "Image", "sprite": "bg"}],
  "children": [{"name": "btnRetry", "components": [{"type": "Button"}]}]})";

using ScenePrefabTest = SceneAssetsTest;
}  // namespace

TEST_F(ScenePrefabTest, CopiesGoUnderTheirParentAndAreIndependent) {
    WritePrefab("actor/common/resultFail", kResultFail);
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* a = PrefabCache::Instantiate("actor/common/resultFail", canvas);
    GameObject* b = PrefabCache::Instantiate("actor/common/resultFail", canvas);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform().parent(), &canvas->transform());
    EXPECT_EQ(a->transform().localPosition(), (Vector3{0, 5, 0}));
    // Both copies have the same name under the same parent; the path lookup yields the first one
    // made.
    EXPECT_EQ(GameObject::Find("Canvas/resultFail/btnRetry"), &a->transform().Find("btnRetry")->gameObject());
    a->GetComponent<Image>()->sprite = "changed";
    EXPECT_EQ(b->GetComponent<Image>()->sprite, "bg");

    GameObject* root = PrefabCache::Instantiate("actor/common/resultFail");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().parent(), nullptr);
}

TEST_F(ScenePrefabTest, AMissingOrBrokenPrefabGivesNothingAndSaysWhy) {
    WritePrefab("ui/badjson", R"({"name": )");
    WritePrefab("ui/list", R"([{"name": "x"}])");
    WritePrefab("ui/badfield", R"({"name": "x", "children": [{"name": "y", "components": [{"type": "Slider", "value": true}]}]})");
    struct Case {
        const char* path;
        const char* expected;
    };
    // The last path would reach the layer table the fixture wrote, so the file exists; it is
    // refused for its form, not for being absent.
    const Case cases[] = {
        {"ui/none", "resources/ui/none.json: no such prefab"},
        {"ui/badjson", "resources/ui/badjson.json:1:10: bad JSON"},
        {"ui/list", "resources/ui/list.json: a prefab file holds one object entry"},
        {"ui/badfield", "resources/ui/badfield.json: object \"x/y\": component \"Slider\": field \"value\" must be a number"},
        {"../settings/layers", "is not a resource path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::size_t before = Scene::Current().objectCount();
        LogSystem::ScopedLogCapture log;
        EXPECT_EQ(PrefabCache::Instantiate(c.path), nullptr);
        // Asserted rather than expected because the next checks index the first record. Exactly
        // one means a failure is not reported twice.
        ASSERT_EQ(log.records().size(), 1u);
        EXPECT_EQ(log.records()[0].level, LogSystem::LogLevel::Error);
        EXPECT_NE(log.records()[0].message.find(c.expected), std::string::npos) << log.records()[0].message;
        // In the "x/y" case the fault lies in a child, so this also shows that the parent is not
        // left in the scene.
        EXPECT_EQ(Scene::Current().objectCount(), before);
    }
}

TEST_F(ScenePrefabTest, ASceneEntryCopiesAPrefabWithItsOwnName) {
    WritePrefab("actor/common/resultFail", kResultFail);
    WriteScene("Play", R"({"objects": [{"name": "sceneUI", "children": [
        {"prefab": "actor/common/resultFail", "name": "failBoard", "active": false,
         "transform": {"position": [1, 0, 0]}}]}]})");
    ASSERT_EQ(SceneManager::LoadScene("Play").status, SceneLoadStatus::Loaded);
    GameObject* board = GameObject::Find("sceneUI/failBoard", true);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->activeSelf());
    // The entry's position replaces the prefab's [0, 5, 0]; adding them would give [1, 5, 0].
    EXPECT_EQ(board->transform().localPosition(), (Vector3{1, 0, 0}));
    EXPECT_NE(GameObject::Find("sceneUI/failBoard/btnRetry", true), nullptr);
    // Fetch itself adds no copy: the one counted is the scene's board.
    EXPECT_EQ(PrefabCache::Instance().Fetch("actor/common/resultFail")->liveInstances(), 1u);
}

TEST_F(ScenePrefabTest, ReleaseUnusedForgetsOnlyWhatNothingUses) {
    // One prefab for each way of being used: fetched with the pointer dropped, with a living copy,
    // with a pointer kept, and with its copy destroyed.
    for (const char* p : {"p/fetched", "p/live", "p/held", "p/gone"}) WritePrefab(p, R"({"name": "v1"})");
    PrefabCache& cache = PrefabCache::Instance();
    ASSERT_NE(cache.Fetch("p/fetched"), nullptr);
    ASSERT_NE(PrefabCache::Instantiate("p/live"), nullptr);
    const std::shared_ptr<PrefabAsset> held = cache.Fetch("p/held");
    Destroy(PrefabCache::Instantiate("p/gone"));
    Step(1);

    // Cached: a changed file is not read again until the prefab has been released.
    WritePrefab("p/fetched", R"({"name": "v2"})");
    GameObject* copy = PrefabCache::Instantiate("p/fetched");
    EXPECT_EQ(copy->name(), "v1");
    // This copy has to go as well, or p/fetched would count as in use and survive the release.
    Destroy(copy);
    Step(1);

    // The two are p/fetched and p/gone.
    EXPECT_EQ(cache.ReleaseUnused(), 2u);
    EXPECT_FALSE(cache.IsCached("p/fetched"));
    EXPECT_FALSE(cache.IsCached("p/gone"));
    EXPECT_TRUE(cache.IsCached("p/live"));
    EXPECT_TRUE(cache.IsCached("p/held"));
    // Having been released, the prefab is read from disk again and now shows the changed name.
    EXPECT_EQ(PrefabCache::Instantiate("p/fetched")->name(), "v2");
}

TEST_F(ScenePrefabTest, UnloadUnusedAssetsAlsoDropsSoundClipsNobodyHolds) {
    WritePrefab("p/source", R"({"name": "speaker", "components": [{"type": "AudioSource", "clip": "sfx/kept"}]})");
    ASSERT_NE(PrefabCache::Instantiate("p/source"), nullptr);
    // The returned clip is not kept, so nothing holds it, whereas sfx/kept is used by the living
    // speaker's AudioSource.
    AudioSystem::LoadClip("sfx/loose");
    ASSERT_TRUE(AudioSystem::Instance().IsLoaded("sfx/loose"));
    SceneManager::UnloadUnusedAssets();
    EXPECT_FALSE(AudioSystem::Instance().IsLoaded("sfx/loose"));
    EXPECT_TRUE(AudioSystem::Instance().IsLoaded("sfx/kept"));
    EXPECT_TRUE(PrefabCache::Instance().IsCached("p/source"));
    // Comparing the whole list also rules out a second release or one of sfx/kept.
    EXPECT_EQ(AudioSystem::Recorder()->released(), (std::vector<std::string>{"sfx/loose"}));
}
