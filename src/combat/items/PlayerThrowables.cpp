/*
 * Gives the role's item actions a grenade and a rocket launcher to work with. A grenade is taken
 * from the pool by InitGrenades and forgotten once thrown or destroyed, whereas the launcher
 * object is kept and armed again by each InitRPG. The player's records and the right hand are
 * looked up at each arming, so nothing stale is held.
 */
#include "combat/items/PlayerThrowables.h"

#include "arena/BattlePool.h"
#include "combat/items/Grenades.h"
#include "combat/items/RPGGun.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/scene/PrefabCache.h"

namespace hl {

PlayerData* PlayerThrowables::playerData() const {
    // The component on this same object wins; the global bus is asked only without one, and the
    // result may still be null.
    if (auto* own = GetComponent<PlayerData>()) return own;
    return EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr);
}

GameObject* PlayerThrowables::rightHand() const { return EventBus::Global().ask<ev::RIGHTHAND>().value_or(nullptr); }

bool PlayerThrowables::InitGrenades() {
    GameObject* go = BattlePool::Spawn(kGrenadePool, {}, Quaternion());
    Grenades* g = go ? go->GetComponent<Grenades>() : nullptr;
    if (!g) return false;
    m_grenade = Ref<GameObject>(go);
    PlayerData* pd = playerData();
    // Without player data the grenade gets a default record rather than none.
    g->initGrenades(rightHand(), DamageType::PlayerExplosion, pd ? pd->ItemData1 : ItemUseData{});
    g->OnHand();
    return true;
}

void PlayerThrowables::ThrowGrenades(const Vector3& target) {
    GameObject* go = m_grenade.get();
    if (Grenades* g = go ? go->GetComponent<Grenades>() : nullptr) g->ThrowGrenades(target);
    // Cleared in every case, so a second throw does nothing until InitGrenades supplies another
    // grenade.
    m_grenade.reset();
}

void PlayerThrowables::DestoryGrenades() {
    GameObject* go = m_grenade.get();
    if (Grenades* g = go ? go->GetComponent<Grenades>() : nullptr) g->OnDestroyByCustom();
    m_grenade.reset();
}

void PlayerThrowables::InitRPG() {
    GameObject* hand = rightHand();
    if (!m_launcher) m_launcher = Ref<GameObject>(PrefabCache::Instantiate(kLauncherModel, hand));
    GameObject* launcher = m_launcher.get();
    if (!launcher) return;
    // Putting a launcher away deactivates it, so a reused one has to be woken before it is armed.
    launcher->SetActive(true);
    RPGGun* gun = launcher->GetComponent<RPGGun>();
    if (!gun) {
        LogSystem::Logger::Warning("get RPG Component failed!!");
        return;
    }
    PlayerData* pd = playerData();
    gun->initRPG(hand, DamageType::PlayerExplosion, pd ? pd->ItemData2 : ItemUseData{});
}

void PlayerThrowables::FireRPG() {
    GameObject* launcher = m_launcher.get();
    // Launcher::fire takes the zero vector as no target and asks for the sight point.
    if (RPGGun* gun = launcher ? launcher->GetComponent<RPGGun>() : nullptr) gun->FireRPG(Vector3::zero());
}

void PlayerThrowables::DestoryRPG() {
    GameObject* launcher = m_launcher.get();
    // m_launcher is kept, so the next InitRPG reuses the same object.
    if (RPGGun* gun = launcher ? launcher->GetComponent<RPGGun>() : nullptr) gun->RPGDestoryByCustom();
}

}  // namespace hl
