/*
 * Answers questions about the running battle by looking at live objects each time it is asked: the
 * event bus hands over the player and the aim camera, the spawner lists the enemies, a walk of the
 * scene finds the people, and the boards are looked up by name. What cannot be read back later is
 * gathered as it happens. Shots and the boss escape come from listeners set up in the constructor,
 * and damage comes from Observe comparing hit points between calls. The probe therefore has to
 * exist before the first shot, and Observe has to run every frame for the totals to be right.
 */
#include "battle/bot/BattleProbe.h"

#include <cstdio>

#include "arena/BodyPoints.h"
#include "arena/GameStatistics.h"
#include "battle/flow/GameModeManager.h"
#include "battle/result/DropItemDataManger.h"
#include "battle/spawner/EnemyBornManager.h"
#include "combat/camera/CameraRootController.h"
#include "combat/fire/AddBulletButtonPress.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "enemies/model/EnemyModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/ButtonSpot.h"

namespace hl::sim {

namespace {

// A board that is not found counts as not showing, and so does one that exists under an inactive
// parent.
bool showing(FoundByName& board) {
    const GameObject* go = board.get();
    return go && go->activeInHierarchy();
}

// The centre of the first collider on an object carrying T below `root`.
template <class T>
bool zoneCentre(GameObject& root, Vector3& out) {
    // A zone without a collider is passed over and the search goes on. When nothing is found `out`
    // keeps its old value, so callers must supply their own fallback.
    for (T* zone : root.GetComponentsInChildren<T>()) {
        if (Collider* c = zone->gameObject().template GetComponent<Collider>()) {
            out = c->worldCenter();
            return true;
        }
    }
    return false;
}

}  // namespace

BattleProbe::BattleProbe() {
    // Both listeners capture `this`, so the probe must stay at the same address while they are
    // subscribed.
    m_fire = EventBus::Global().listen<ev::FIRE>([this] { ++m_shots; });
    m_escape = EventBus::Global().listen<ev::LEVEL1_GUID_OVER>([this] { m_escaped = true; });
}

void BattleProbe::Observe() {
    const int hp = PlayerHp();
    // The first call only sets the baseline, because m_lastHp starts at -1. Healing raises the
    // baseline without lowering the total: readings of 100, 70, 90, 60 add 30 and 30, giving 60. A
    // hit and a heal between two calls show up only as their net change.
    if (m_lastHp >= 0 && hp < m_lastHp) m_damage += m_lastHp - hp;
    m_lastHp = hp;
}

PlayerData* BattleProbe::Player() const {
    // Null when nobody answers the request, so callers check it before use.
    return EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr);
}

CameraRootController* BattleProbe::CameraRoot() const {
    return EventBus::Global().ask<ev::GETCAMARE>().value_or(nullptr);
}

Camera* BattleProbe::ViewCamera() const { return Camera::main(); }

std::vector<EnemyView> BattleProbe::Enemies() const {
    std::vector<EnemyView> out;
    EnemyBornManager* spawner = EnemyBornManager::Instance();
    if (!spawner) return out;
    for (Transform* t : spawner->GetActiveEnemys()) {
        EnemyModel* model = t->gameObject().GetComponent<EnemyModel>();
        if (!model || !t->gameObject().activeInHierarchy()) continue;
        EnemyView v;
        v.model = model;
        v.body = t->position();
        GameObject& root = t->gameObject();
        v.hasHead = zoneCentre<HitPoint>(root, v.head);
        if (!zoneCentre<BodyPoint>(root, v.body)) v.body = t->position();
        // Without a head zone the head falls back to the body point, which may be the torso
        // collider's centre. Both points are thus usable, and hasHead tells whether the head is
        // real.
        if (!v.hasHead) v.head = v.body;
        out.push_back(v);
    }
    return out;
}

std::vector<EnemyView> BattleProbe::People() const {
    std::vector<EnemyView> out;
    if (!Engine::Exists()) return out;
    // Searches the whole scene and picks by type, where Enemies relies on the spawner's list and
    // does not look at the type.
    for (GameObject* root : Engine::Instance().scene().roots()) {
        for (EnemyModel* model : root->GetComponentsInChildren<EnemyModel>()) {
            const auto type = static_cast<E_ENEMY_TYPE>(model->EnemyType());
            const bool person = type == E_ENEMY_TYPE::PEOPLE || type == E_ENEMY_TYPE::FLEEPEOPLE ||
                                type == E_ENEMY_TYPE::SURRENDERPEOPLE;
            if (!person || model->IsDead() || !model->gameObject().activeInHierarchy()) continue;
            EnemyView v;
            v.model = model;
            GameObject& go = model->gameObject();
            v.hasHead = zoneCentre<HitPoint>(go, v.head);
            if (!zoneCentre<BodyPoint>(go, v.body)) v.body = model->transform().position();
            if (!v.hasHead) v.head = v.body;
            out.push_back(v);
        }
    }
    return out;
}

bool BattleProbe::Decided() const {
    if (showing(m_winBoard) || showing(m_lossBoard)) return true;
    const GameModeManager* m = GameModeManager::Current();
    // Only a win is taken from the manager; a loss counts as decided once its board shows.
    return m && m->outcome() == GameModeManager::Outcome::Won;
}

bool BattleProbe::Won() const {
    if (showing(m_winBoard)) return true;
    // The loss board outranks a manager that reports a win. False also covers a battle still
    // running, so ask Decided first, as Describe does.
    if (showing(m_lossBoard)) return false;
    const GameModeManager* m = GameModeManager::Current();
    return m && m->outcome() == GameModeManager::Outcome::Won;
}

bool BattleProbe::ReviveOffered() const { return showing(m_reviveBoard); }

int BattleProbe::PlayerHp() const {
    const PlayerData* p = Player();
    return p ? p->GetCurHP() : 0;
}

std::map<std::string, int> BattleProbe::Loot() const {
    using T = DropItemDataManger::EN_DropItemType;
    const DropItemDataManger& drops = DropItemDataManger::Instance();
    std::map<std::string, int> out;
    auto add = [&](const char* name, T type) {
        // Zero counts are left out, so a missing key means none dropped.
        if (const int n = drops.GetDropItemNumByType(type); n != 0) out[name] = n;
    };
    add("diamonds", T::e_diamond);
    add("luck bags", T::e_luck);
    add("kill rewards", T::e_kill);
    add("head-shot rewards", T::e_head);
    for (const auto& [id, item] : drops.GetItems())
        if (item.itemCount != 0) out["item " + std::to_string(id)] = item.itemCount;
    return out;
}

std::string BattleProbe::Describe() const {
    const PlayerData* p = Player();
    EnemyBornManager* spawner = EnemyBornManager::Instance();
    char line[256];
    const GameObject* button = m_clipButton.get();
    const AddBulletButtonPress* clip = button ? button->GetComponent<AddBulletButtonPress>() : nullptr;
    // The run buttons a tap would press now: "<" left, ">" right, "-" neither way.
    const bool left = FindButtonSpot({"leftDirection"}).has_value();
    const bool right = FindButtonSpot({"rightDirection"}).has_value();
    const char* runs = left && right ? "<>" : left ? "<" : right ? ">" : "-";
    // Here -1 marks a value whose source is absent, which keeps it apart from a real 0. A line too
    // long for the buffer is cut short, not overrun.
    std::snprintf(line, sizeof line, "hp %d/%d action %d runs %s clip %d%s | rows %d/%d alive %d kills %d%s%s",
                  p ? p->GetCurHP() : -1, p ? p->GetMaxHP() : -1, p ? static_cast<int>(p->m_actionState) : -1, runs,
                  clip ? clip->getCurrentBullet() : -1, clip && clip->getAddBulletStatus() ? " reloading" : "", spawner ? spawner->releasedRows() : -1, spawner ? spawner->waveTable().size() : -1,
                  spawner ? static_cast<int>(spawner->GetActiveEnemys().size()) : -1,
                  GameStatistics::GetKillEnemyCount(), ReviveOffered() ? " revive?" : "",
                  Decided() ? (Won() ? " WON" : " LOST") : "");
    return line;
}

}  // namespace hl::sim
