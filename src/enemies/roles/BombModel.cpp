/*
 * Plants a time bomb and ties it to two outside events: the count-down over the carrier's head and
 * the carrier's death. The count-down's start turns the light on and its end sets off the blast,
 * while the death puts the bomb away. The armed flag arbitrates between them: whichever of blast
 * and death comes first clears it, and the other then does nothing. After the blast a delayed call
 * reports the level as failed.
 */
#include "enemies/roles/BombModel.h"

#include "arena/BodyPoints.h"
#include "combat/fire/DamageInfo.h"
#include "data/EventName.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/roles/CountDown.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/TimerUtil.h"
#include "platform/scene/PrefabCache.h"
#include "profile/items/ItemUseData.h"

namespace hl {

BombModel* BombModel::Plant(EnemyModel& carrier) {
    GameObject* obj = PrefabCache::Instance().Fetch(kResource) ? PrefabCache::Instantiate(kResource)
                                                               : GameObject::Create("Bomb");
    // Without the prefab a bare "Bomb" object is used, which gets its component below and has no
    // light.
    if (!obj) return nullptr;
    auto* bomb = obj->GetComponent<BombModel>();
    if (!bomb) bomb = obj->AddComponent<BombModel>();
    const Transform& body = carrier.m_bodys.empty() ? carrier.transform() : carrier.m_bodys.front()->transform();
    obj->transform().SetPosition(body.position());
    bomb->SetModel(&carrier);
    // Armed before the count-down is created, because both of its callbacks ignore a bomb that is
    // not armed.
    bomb->m_armed = true;

    const Transform& head = carrier.m_hitPoint ? carrier.m_hitPoint->transform() : carrier.transform();
    GameObject* owner = &carrier.gameObject();
    if (CountDownView* view = CountDownCtrl::Instance().Create(carrier.Item_power(), head.position(), owner)) {
        // The callbacks belong to the view and may run after the bomb is gone, so they hold a Ref
        // and test it.
        const Ref<BombModel> ref(bomb);
        view->m_onTimeStart.push_back([ref] {
            if (BombModel* b = ref.get(); b && b->m_armed) b->OpenFlash();
        });
        view->m_onTimeover.push_back([ref] {
            if (BombModel* b = ref.get(); b && b->m_armed) b->OpenExplode();
        });
    }
    bomb->m_carrierDead = owner->Events().listen<ev::ENEMYDEAD_Model>([ref = Ref<BombModel>(bomb)](EnemyModel&) {
        if (BombModel* b = ref.get()) b->disarm();
    });
    return bomb;
}

void BombModel::disarm() {
    if (!m_armed) return;
    // Cleared before Close, so a time-over callback arriving during the closing could not explode
    // the bomb.
    m_armed = false;
    if (EnemyModel* carrier = m_model.get()) CountDownCtrl::Instance().Close(&carrier->gameObject());
    gameObject().SetActive(false);
}

void BombModel::SetModel(EnemyModel* carrier) { m_model = Ref<EnemyModel>(carrier); }

GameObject* BombModel::flash() const {
    Transform* t = transform().Find("Flash");
    return t ? &t->gameObject() : nullptr;
}

void BombModel::OnEnable() {
    // The light starts dark whenever the bomb is enabled, whatever state the prefab was saved in.
    if (GameObject* f = flash()) f->SetActive(false);
}

void BombModel::OpenFlash() {
    if (GameObject* f = flash()) f->SetActive(true);
}

void BombModel::OpenExplode() {
    // Cleared first because the blast may kill the carrier: its death then reaches disarm, which
    // returns at once and leaves the bomb object active.
    m_armed = false;
    if (GameObject* f = flash()) f->SetActive(false);
    ItemUseData record;
    record.item_type = 5;
    record.item_range = 100.0f;
    record.item_damage_lower = record.item_damage_upper = 1000000.0f;
    // Before the blast: whatever it kills, the level is lost by the bomb, and no revive is offered.
    EventBus::Global().send<ev::NO_REBORN>();
    gameObject().Events().send<ev::EXPLOSION_CREATE>(DamageType::AllExplosion, record);
    // The timer keeps its own Ref to the carrier, since the fail event passes the enemy by
    // reference and can be sent only if it still exists after the delay.
    const Ref<EnemyModel> carrier = m_model;
    TimerUtil::In(kFailDelay, TimerCall(this, "BombFail", [carrier] {
                      if (EnemyModel* e = carrier.get()) EventBus::Global().send<ev::GAMEFAIL_MODE>(*e);
                  }));
}

void RegisterBombComponents() { ComponentRegistry::Register<BombModel>("BombModel"); }

}  // namespace hl
