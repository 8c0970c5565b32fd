#pragma once
// A player role on the shipped action table and animation controller, in a temporary assets
// root: the role object "Police" with its animator, sound source, battle model (a hand-made hero
// of 100 hit points carrying three weapons) and controller. Frames are 1/60 s of game time.
#include <filesystem>
#include <string>
#include <vector>

#include "arena/AudioMusicManager.h"
#include "combat/role/ActionManager.h"
#include "combat/role/Actions.h"
#include "combat/role/PlayerData.h"
#include "combat/role/RoleController.h"
#include "data/EventName.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "profile/PlayerDataManager.h"
#include "profile/ProfileFixture.h"

namespace hl::test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline HeroWeaponData MakeWeapon(int id, int type, float reloadSpeed) {
    HeroWeaponData w;
    w.wpn_ID = id;
    w.wpn_all_ID = id * 1000 + 1;
    w.wpn_type = type;
    w.SetWeapon_reload_speed(reloadSpeed);
    w.sound_fire = "wpn_fire";
    w.sound_reload = "wpn_reload";
    return w;
}

class RoleFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        CopyShipped("tables/StateTranslate.csv");
        CopyShipped("controllers/player.json");
        CopyShipped("settings/layers.json");
        WriteTable("allAudio", "name,path,volume",
                   {"fight_heart,audio/heart,1", "wpn_fire,audio/fire,1", "wpn_reload,audio/reload,1",
                    "player_Dead,audio/dead,1", "wpn_switch,audio/switch,1", "fight_yes,audio/yes,1",
                    "fight_grenade_throw,audio/throw,1", "fight_rocket,audio/rocket,1", "fight_add_hp,audio/hp,1",
                    "player_footstep1,audio/step,1"});
        AudioMusicManager::Register();
        GameObject::Create("AudioMgr")->AddComponent<AudioMusicManager>();
    }

    static void CopyShipped(const std::string& rel) {
        const std::filesystem::path to = Resources::Root() / rel;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::filesystem::path(HOLDLINE_ASSETS_DIR) / rel, to,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The role, started by one frame. `reloadSpeed` is the weapon in hand's; slot 1 holds a
    // sniper rifle.
    RoleController* MakeRole(float reloadSpeed = 4.0f, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("Police", parent);
        animator_ = go->AddComponent<Animator>();
        EXPECT_TRUE(animator_->SetController("player"));
        go->AddComponent<AudioSource>();
        pd_ = go->AddComponent<PlayerData>();
        HeroData hero;
        hero.hero_total_HP = 100;
        pd_->Init(hero, {MakeWeapon(1101, 1, reloadSpeed), MakeWeapon(1201, 2, 3.0f), MakeWeapon(1301, 3, 5.0f)});
        role_ = go->AddComponent<RoleController>();
        Frames(1);
        manager_ = role_->actionManager();
        return role_;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Instance().Step(kFrame);
    }
    // Frames until `done` holds, at most `limit`; how many it took (limit + 1 if never).
    template <class Pred>
    static int FramesUntil(Pred done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return limit + 1;
    }

    static void Act(ActionEvent e) { EventBus::Global().send<ev::ACTIONEVENT>(e, RoleController::kPlayerControllerID); }
    static void UpAct(ActionEvent e) {
        EventBus::Global().send<ev::UPACTIONEVENT>(e, RoleController::kPlayerControllerID);
    }

    // The running actions, body ones first in visiting order.
    std::vector<RoleActionType> Running() const {
        std::vector<RoleActionType> out;
        for (const auto& a : manager_->actions())
            if (a->m_Act && a->layer() == ActionLayer::Body) out.push_back(a->m_ActionType);
        for (const auto& a : manager_->actions())
            if (a->m_Act && a->layer() == ActionLayer::Upper) out.push_back(a->m_ActionType);
        return out;
    }
    RoleActionType Body() const { return manager_->BodyAction(); }
    bool Runs(RoleActionType t) const { return manager_->IsRunning(t); }
    std::string BodyState() const { return animator_->GetCurrentState(0).name; }
    std::string UpperState() const { return animator_->GetCurrentState(1).name; }

    static PlayerDataManager& Profile() { return PlayerDataManager::GetInstance(); }

    RoleController* role_ = nullptr;
    ActionManager* manager_ = nullptr;
    PlayerData* pd_ = nullptr;
    Animator* animator_ = nullptr;
};

}  // namespace hl::test
