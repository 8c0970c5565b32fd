// The shipped scenes and screens load with the engine's loader, and the battle maps are
// playable: spawn points hidden from the player's covers, enemy covers at fighting range, and
// every spawn point walkable to every enemy cover point.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/RegisterGameComponents.h"
#include "data/Layers.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderData.h"
#include "platform/scene/PrefabCache.h"
#include "platform/scene/SceneManager.h"

namespace hl {
namespace {

// Loads the shipped scenes and prefabs while capturing the log, then checks by geometry that the
// battle maps can be played. The fixture points the resource root at the shipped assets and puts
// the earlier root back afterwards. For the maps, pointsOf turns scene objects into lists of
// positions, and three tests compare them by ray casts, distances and walking paths. Each of these
// loads its map first, because the points are read from the active scene.
const std::filesystem::path kAssets = HOLDLINE_ASSETS_DIR;

// Gives paths relative to dir, without extension and with forward slashes, so loading.json becomes
// "loading", the form LoadScene takes. Sorted because directory iteration has no fixed order.
std::vector<std::string> filesUnder(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json")
            out.push_back(std::filesystem::relative(e.path(), dir).replace_extension().generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

class ShippedScenes : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        // Saved before the root is replaced, so TearDown can restore it for other tests in the
        // process.
        previous_ = Resources::Root();
        Resources::SetRoot(kAssets);
        RegisterGameComponents();
    }
    void TearDown() override {
        resetProcessState();
        Resources::SetRoot(previous_);
    }

    // The errors and warnings logged, one line each.
    static std::string complaints(const LogSystem::ScopedLogCapture& log) {
        // Collects the text itself rather than a count, so a failed comparison with "" prints the
        // messages.
        std::string out;
        for (const auto& r : log.records())
            if (r.level != LogSystem::LogLevel::Info) out += r.message + "\n";
        return out;
    }

    std::filesystem::path previous_;
};

TEST_F(ShippedScenes, EverySceneAndPrefabLoadsWithoutComplaint) {
    const auto scenes = filesUnder(kAssets / "scenes");
    // Without these names an empty or half-copied folder would pass, as the loop below checks only
    // what it finds.
    for (const char* needed : {"Splash", "TitleScene", "loading", "MenuScene", "PlayScene_Base"})
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), needed), scenes.end()) << needed;
    for (const auto& name : scenes) {
        // A new capture for each scene ties every message to the scene that caused it.
        LogSystem::ScopedLogCapture log;
        const SceneLoadResult r = SceneManager::LoadScene(name);
        EXPECT_EQ(r.status, SceneLoadStatus::Loaded) << name << ": " << r.error;
        EXPECT_EQ(complaints(log), "") << name;
    }
    // The screens the game makes by their resource paths (prefab copies in the scenes load above).
    for (const char* path : {"mainUI/TitleUI", "mainUI/LoadingUI", "mainUI/MainUI", "mainUI/LevelScreen",
                             "mainUI/LevelInfoBoard", "mainUI/StarAward", "mainUI/StarAwardPg", "mainUI/SettingBoard",
                             "common/BuyEnergyBoard", "common/ReBornPresent", "common/SucDropItem",
                             "battleui/sceneUI", "battleui/endlessui/scorePop", "actor/common/resultFail",
                             "actor/common/AudioMgr"}) {
        LogSystem::ScopedLogCapture log;
        GameObject* copy = PrefabCache::Instantiate(path);
        EXPECT_NE(copy, nullptr) << path;
        EXPECT_EQ(complaints(log), "") << path;
        // A null copy has only been reported by EXPECT at this point, so the loop goes on and has
        // to skip it here.
        if (copy) Destroy(copy);
    }
}

struct MapPoints {
    std::vector<Vector3> stands;   // where the player stops at each cover
    std::vector<Vector3> spawns;
    std::vector<Vector3> covers;   // enemy cover objects
    std::vector<Vector3> enemyPoints;  // where an enemy stands behind its cover: back 1.5, and 1.5 aside
};

// Needs a loaded map with objects named barrier, bornPoint and blindage, whose direct children are
// the covers and spawn points. The step in front of a player cover grows with its depth: a z scale
// of 2 puts the stand 1.5 units forward.
MapPoints pointsOf() {
    MapPoints p;
    for (Transform* c : GameObject::Find("barrier")->transform().children())
        p.stands.push_back(c->position() + c->forward() * (0.75f * c->localScale().z));
    for (Transform* s : GameObject::Find("bornPoint")->transform().children()) p.spawns.push_back(s->position());
    for (Transform* b : GameObject::Find("blindage")->transform().children()) {
        p.covers.push_back(b->position());
        // Behind means against the cover's forward direction. Each cover gives three points, so 12
        // covers give 36.
        const Vector3 back = -b->forward() * 1.5f;
        for (float side : {0.0f, -1.5f, 1.5f}) p.enemyPoints.push_back(b->position() + back + b->right() * side);
    }
    return p;
}

// The parameter is the map's scene name, so each test below runs once per map and names it in its
// failures.
class ShippedBattleMap : public ShippedScenes, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedBattleMap, SpawnPointsAreHiddenFromEveryCover) {
    // An ASSERT, since pointsOf would otherwise look for its objects in a scene that did not load.
    ASSERT_EQ(SceneManager::LoadScene(GetParam()).status, SceneLoadStatus::Loaded);
    const MapPoints p = pointsOf();
    // The lower limits also keep the loops below from passing because there was nothing to check.
    EXPECT_GE(p.stands.size(), 3u);
    EXPECT_GE(p.spawns.size(), 6u);
    EXPECT_LE(p.spawns.size(), 12u);
    for (const Vector3& stand : p.stands) {
        // Sight runs from 1.6 above the stand to 1.0 above the spawn point, so something lower
        // than that line does not count as hiding it.
        const Vector3 eye = stand + Vector3{0, 1.6f, 0};
        for (const Vector3& spawn : p.spawns) {
            const Vector3 target = spawn + Vector3{0, 1.0f, 0};
            const Vector3 d = target - eye;
            // The ray is exactly as long as the distance to the target, so a wall behind the spawn
            // point cannot pass for cover. Only layers that stop bullets count.
            const auto hit = Physics::Raycast(eye, d.Normalized(), d.Magnitude(), Layers::Get().BulletBlockers);
            EXPECT_TRUE(hit.has_value()) << GetParam() << ": spawn point at " << spawn.x << ", " << spawn.z
                                         << " in sight of the cover at " << stand.x;
        }
    }
}

TEST_P(ShippedBattleMap, EnemyCoversAreAtFightingRange) {
    ASSERT_EQ(SceneManager::LoadScene(GetParam()).status, SceneLoadStatus::Loaded);
    const MapPoints p = pointsOf();
    EXPECT_GE(p.covers.size(), 12u);
    EXPECT_LE(p.covers.size(), 20u);
    for (const Vector3& stand : p.stands)
        for (const Vector3& cover : p.covers) {
            // Measured from where the player stops to the cover object itself, not to the enemy
            // points behind it. Every pair must fit, so moving one cover affects the check against
            // all stands.
            const float d = Vector3::Distance(stand, cover);
            EXPECT_GE(d, 15.0f) << GetParam() << ": cover at " << cover.x << ", " << cover.z;
            EXPECT_LE(d, 45.0f) << GetParam() << ": cover at " << cover.x << ", " << cover.z;
        }
}

TEST_P(ShippedBattleMap, EveryEnemyPointIsWalkableFromEverySpawnPoint) {
    ASSERT_EQ(SceneManager::LoadScene(GetParam()).status, SceneLoadStatus::Loaded);
    // Built from the scene just loaded, so it has to follow LoadScene and come before any path is
    // asked for.
    ASSERT_TRUE(NavMesh::BuildFromScene());
    const MapPoints p = pointsOf();
    std::vector<Vector3> corners;
    // Checks every pair: with the smallest allowed map, 6 spawn points and 12 covers, that is 6
    // times 36, or 216 paths. The corners are not read; the vector is only there to receive them.
    for (const Vector3& spawn : p.spawns)
        for (const Vector3& point : p.enemyPoints)
            EXPECT_EQ(NavMesh::CalculatePath(spawn, point, corners), NavMeshPathStatus::PathComplete)
                << GetParam() << ": from " << spawn.x << ", " << spawn.z << " to " << point.x << ", " << point.z;
    // The player runs from the rig's start along the cover line.
    const Vector3 start = GameObject::Find("Player")->transform().position();
    for (const Vector3& stand : p.stands) {
        EXPECT_EQ(NavMesh::CalculatePath(start, stand, corners), NavMeshPathStatus::PathComplete)
            << GetParam() << ": cover at " << stand.x;
        // A path to the stand is not enough: walkable ground must also lie within half a unit of
        // it, so the player can stop at the cover itself.
        const auto nearest = NavMesh::FindNearestPoint(stand);
        ASSERT_TRUE(nearest.has_value());
        EXPECT_LE(Vector3::Distance(*nearest, stand), 0.5f) << GetParam() << ": cannot stand at cover " << stand.x;
    }
}

// A new battle map has to be added here to get the playability checks; the loading test finds it
// in the scenes folder by itself.
INSTANTIATE_TEST_SUITE_P(Maps, ShippedBattleMap,
                         ::testing::Values("PlayScene_Yard", "PlayScene_Street", "PlayScene_Dock", "PlayScene_Plant",
                                           "PlayScene_Base"));

}  // namespace
}  // namespace hl
