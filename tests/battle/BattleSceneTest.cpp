// A shipped battle map loaded the way the game loads it: the player's side plays out of the scene
// and interface files alone, with no component added by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "battle/RegisterGameComponents.h"
#include "battle/flow/GameModeManager.h"
#include "battle/spawner/EnemyBornManager.h"
#include "combat/fire/AddBulletButtonPress.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "profile/PlayerDataManager.h"
#include "profile/ProfileFixture.h"

namespace hl {
namespace {

class BattleSceneTest : public test::ProfileFixture {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        ProfileFixture::SetUp();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
        RegisterGameComponents();
        GlobalData::Instance().m_curModeType = EN_MODETYPE::E_Adventure;
        GlobalData::Instance().m_levelNum = 1;
        // What the title screen does for a fresh profile: the hero and the weapons in the package.
        PlayerDataManager::GetInstance().LoadOrCreate();
        PlayerDataManager::GetInstance().Init();
        arrivals_ = EventBus::Global().listen<ev::PLAYER_FIRST_ARRIVED>([this] { ++arrived_; });
        newLevels_ = EventBus::Global().listen<ev::NEWLEVEL>([this] { ++newLevel_; });
    }

    // Frames until `done` holds or `seconds` of game time have passed.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Engine::Instance().Step(kFrame);
        }
        return done();
    }

    GameObject* Widget(const std::string& name) {
        GameObject* ui = GameObject::Find("sceneUI", true);
        if (!ui) return nullptr;
        Transform* t = ui->transform().FindDeep(name);
        return t ? &t->gameObject() : nullptr;
    }

    Subscription arrivals_, newLevels_;
    int arrived_ = 0;
    int newLevel_ = 0;
};

TEST_F(BattleSceneTest, TheYardStartsTheLevelAndThePlayerRunsToTheFirstCover) {
    LogSystem::ScopedLogCapture log;
    const SceneLoadResult loaded = SceneManager::LoadScene("PlayScene_Yard");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    ASSERT_TRUE(RunUntil([&] { return arrived_ > 0; }, 20.0f)) << "the player never reached the first cover";
    EXPECT_EQ(newLevel_, 1);
    EXPECT_EQ(arrived_, 1);
    EXPECT_NE(EnemyBornManager::Instance(), nullptr);
    // The interface is up for the fight: its controls are showing.
    for (const char* name : {"fireButton", "crouchButton", "hpBar", "Crosshair"}) {
        GameObject* w = Widget(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->activeInHierarchy()) << name;
    }

    // It walked off its start and stands behind one of the covers.
    GameObject* player = GameObject::Find("Player", true);
    ASSERT_NE(player, nullptr);
    GameObject* covers = GameObject::Find("barrier", true);
    ASSERT_NE(covers, nullptr);
    float nearest = 1e9f;
    for (Transform* c : covers->transform().children()) {
        const Vector3 d = player->transform().position() - c->position();
        nearest = std::min(nearest, Vector2(d.x, d.z).Magnitude());
    }
    EXPECT_LT(nearest, 2.5f);
}

TEST_F(BattleSceneTest, PressingTheFireButtonThroughInputSpendsBullets) {
    ASSERT_TRUE(SceneManager::LoadScene("PlayScene_Yard").ok());
    ASSERT_TRUE(RunUntil([&] { return arrived_ > 0; }, 20.0f));
    GameObject* fire = Widget("fireButton");
    GameObject* reload = Widget("addBulletButton");
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(reload, nullptr);
    auto* ammo = reload->GetComponent<AddBulletButtonPress>();
    ASSERT_NE(ammo, nullptr);
    const int before = ammo->m_currentBullet;
    ASSERT_GT(before, 0);

    const Vector2 spot = RectTransform::CanvasRectOf(*fire).center();
    constexpr int kFinger = 3;
    Input::Push(InputEvent::Down(kFinger, spot));
    RunUntil([] { return false; }, 1.0f);
    Input::Push(InputEvent::Up(kFinger, spot));
    Engine::Instance().Step(kFrame);
    EXPECT_LT(ammo->m_currentBullet, before);
}

}  // namespace
}  // namespace hl
