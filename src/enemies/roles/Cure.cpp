/*
 * Shows a heal effect by switching on a prepared, hidden child object. MakeCureEffect builds that
 * child for an enemy or the player; a heal switches it off and on, and CureCtrl on the child times
 * its hiding. CureEnemy::AddHp also raises hit points, while CurePolice::AddHp changes none and
 * just shows the effect.
 */
#include "enemies/roles/Cure.h"

#include <algorithm>

#include "arena/BodyPoints.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/roles/ZombieParts.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/scene/PrefabCache.h"

namespace hl {

GameObject* MakeCureEffect(const std::string& path, GameObject& parent, const Transform& anchor) {
    GameObject* fx = PrefabCache::Instance().Fetch(path) ? PrefabCache::Instantiate(path, &parent)
                                                         : GameObject::Create("ef_zhiliao", &parent);
    if (!fx) return nullptr;
    if (!fx->GetComponent<CureCtrl>()) fx->AddComponent<CureCtrl>();
    // The effect hangs under the parent, not under the anchor, so it keeps its place on the body
    // and does not follow later moves of the anchor.
    fx->transform().SetPositionAndRotation(anchor.position(), parent.transform().rotation());
    fx->SetActive(false);
    return fx;
}

void CureEnemy::Start() {
    m_enemyModel = gameObject().GetComponent<EnemyModel>();
    m_subs.push_back(gameObject().Events().listen<ev::ADDENEMYHP>([this](float fraction) { AddHp(fraction); }));
    if (!m_cureObj && m_enemyModel) {
        const Transform& head = m_enemyModel->m_hitPoint ? m_enemyModel->m_hitPoint->transform() : transform();
        m_cureObj = MakeCureEffect(m_curePrefeb, gameObject(), head);
    }
}

void CureEnemy::AddHp(float fraction) {
    if (!m_enemyModel) m_enemyModel = gameObject().GetComponent<EnemyModel>();
    EnemyModel* e = m_enemyModel;
    // A heal that arrives after death must not give the enemy hit points again.
    if (!e || e->IsDead() || e->Enemy_CurrentHp() <= 0.0f) return;
    // With a maximum of 200, 150 left and a fraction of 0.5, the sum of 250 is cut to 200.
    const float hp = std::min(e->enemy_HP, e->Enemy_CurrentHp() + e->enemy_HP * fraction);
    e->SetEnemy_CurrentHp(hp);
    if (m_cureObj) {
        // Shown again from the start.
        m_cureObj->SetActive(false);
        m_cureObj->SetActive(true);
    }
}

void CureCtrl::Start() { transform().Rotate({-90.0f, 0.0f, 0.0f}); }

// Each switch-on restarts the time, so a second heal at 2 s keeps the effect up until 5 s.
void CureCtrl::OnEnable() { m_cureTime = Time::time(); }

void CureCtrl::Update() {
    if (Time::time() - m_cureTime > m_cureTimeCount) gameObject().SetActive(false);
}

void CurePolice::Start() {
    m_subs.push_back(EventBus::Global().listen<ev::SKILLADDHP>([this] { AddHp(); }));
    bind();
}

// The player answers "GetPlayerData" once its own parts have started, perhaps after this did.
void CurePolice::Update() {
    if (!m_cureObj) bind();
}

// Retried from Update until the effect exists, so its steps must stand being repeated; hence the
// test before DebufDamage is added.
void CurePolice::bind() {
    auto player = EventBus::Global().ask<ev::GETPLAYERDATA_Data>();
    // No answer and an answer of null both mean that the player is not ready yet.
    if (!player || !*player) return;
    GameObject& holder = (*player)->gameObject();
    const HitPoint* h = holder.GetComponentInChildren<HitPoint>(true);
    m_cureObj = MakeCureEffect(m_curePrefeb, holder, h ? h->transform() : holder.transform());
    // The player's side of the zombies' venom: the poison rides on the object that takes damage.
    if (!holder.GetComponent<DebufDamage>()) holder.AddComponent<DebufDamage>();
}

void CurePolice::AddHp() {
    if (!m_cureObj) return;
    m_cureObj->SetActive(false);
    m_cureObj->SetActive(true);
}

void RegisterCureComponents() {
    ComponentRegistry::Register<CureEnemy>("CureEnemy");
    ComponentRegistry::Register<CureCtrl>("CureCtrl");
    ComponentRegistry::Register<CurePolice>("CurePolice");
}

}  // namespace hl
