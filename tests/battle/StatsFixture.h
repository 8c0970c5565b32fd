#pragma once
// The statistics and result-board tests' world: the profile fixture's store, clock and tables,
// a scripted advertising service, frames of 0.02 s (one fixed step each), the shipped board
// layouts copied into the temporary assets, and stand-in enemies whose facts the kill handlers
// ask for.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arena/StatsLinks.h"
#include "battle/result/BattleResultLinks.h"
#include "data/EventName.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/scene/PrefabCache.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/FakeAds.h"
#include "platform/services/Services.h"
#include "platform/ui/Widgets.h"
#include "weapons/HeroTestTables.h"

namespace hl::test {

// Stands in for an enemy: the kill handlers only pass it on and ask its facts.
struct FakeEnemy {
    StatsLinks::KilledEnemy facts;
    EnemyModel& model() { return reinterpret_cast<EnemyModel&>(*this); }
};

class StatsFixture : public HeroTablesFixture {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        HeroTablesFixture::SetUp();
        RegisterEngineComponents();
        BattleResultLinks::RegisterComponents();
        ads_ = std::make_shared<FakeAds>();
        Services::Install(ads_);
        facts_ = EventBus::Global().listen<StatsLinks::KilledEnemyInfo>(
            [](EnemyModel& e) { return reinterpret_cast<FakeEnemy&>(e).facts; });
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::Instance().Step(kFrame);
            Services::Pump();
        }
    }
    // Whole seconds of game time.
    static void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    static void Kill(FakeEnemy& enemy, int head) { EventBus::Global().send<ev::ENEMYDEAD_SHOW>(enemy.model(), head); }

    void Write(std::string_view relativePath, std::string_view text) {
        const auto p = AssetsRoot() / relativePath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void WritePrefab(std::string_view path, std::string_view json) { Write("resources/" + std::string(path) + ".json", json); }
    // A layout as the game ships it.
    void UseShippedPrefab(std::string_view path) {
        const std::string file = "resources/" + std::string(path) + ".json";
        std::filesystem::create_directories((AssetsRoot() / file).parent_path());
        std::filesystem::copy_file(std::filesystem::path(HOLDLINE_ASSETS_DIR) / file, AssetsRoot() / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void WriteList(const std::string& name, const std::string& header, const std::vector<std::string>& rows) {
        WriteRows(name, header, rows);
    }

    // Widgets below an object by path.
    template <class T>
    static T* At(GameObject* root, std::string_view path) {
        if (!root) return nullptr;
        Transform* t = root->transform().Find(path);
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    static std::string TextAt(GameObject* root, std::string_view path) {
        Text* t = At<Text>(root, path);
        return t ? t->text : "<no text at " + std::string(path) + ">";
    }
    static bool ShownAt(GameObject* root, std::string_view path) {
        if (!root) return false;
        Transform* t = root->transform().Find(path);
        return t && t->gameObject().activeInHierarchy();
    }

    FakeAds& ads() { return *ads_; }

private:
    std::shared_ptr<FakeAds> ads_;
    Subscription facts_;
};

}  // namespace hl::test
