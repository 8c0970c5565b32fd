/*
 * Keeps rolls of the battle's enabled parts and answers two questions from them: which field of
 * view the rifle scope gives, and what a held grenade or rocket aims at. Parts enter and leave
 * through the Join and Leave overloads, and both queries filter the rolls again for parts still
 * alive and enabled. One process-wide Parts holds the rolls; while it does not exist, both queries
 * return nothing.
 */
#include "combat/view/BattleView.h"

#include <algorithm>
#include <vector>

#include "combat/camera/CrossHairSight.h"
#include "combat/items/Grenades.h"
#include "combat/items/ThrowGrenades.h"
#include "combat/role/PlayerData.h"
#include "data/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/Ref.h"

namespace hl::BattleView {

namespace {

// The enabled parts of one kind, in the order they were enabled.
template <class T>
class Roll {
public:
    void Join(T& part) {
        // Dead references are dropped first, so parts destroyed without a Leave don't pile up; a
        // part joined twice keeps its first place.
        std::erase_if(parts_, [](const Ref<T>& r) { return !r.alive(); });
        const Ref<T> r(&part);
        if (std::find(parts_.begin(), parts_.end(), r) == parts_.end()) parts_.push_back(r);
    }
    void Leave(T& part) { std::erase(parts_, Ref<T>(&part)); }
    std::vector<T*> Live() const {
        std::vector<T*> out;
        for (const Ref<T>& r : parts_)
            if (T* p = r.get(); p && p->isActiveAndEnabled()) out.push_back(p);
        return out;
    }
    T* First() const {
        const std::vector<T*> live = Live();
        return live.empty() ? nullptr : live.front();
    }

private:
    std::vector<Ref<T>> parts_;
};

struct Parts {
    Roll<PlayerData> players;
    Roll<CrossHairSight> sights;
    Roll<ThrowGrenades> itemButtons;
    Roll<Grenades> grenades;
};

Parts& Battle() { return ProcessSingleton<Parts>::Instance(); }

ThrowGrenades* HeldButton() {
    for (ThrowGrenades* button : Battle().itemButtons.Live())
        if (button->GetIsCatchGrenades()) return button;
    return nullptr;
}

}  // namespace

std::optional<float> ScopeAimFov() {
    if (!ProcessSingleton<Parts>::Exists()) return std::nullopt;
    PlayerData* player = Battle().players.First();
    if (!player || !player->initialised() || !player->m_IsFirst) return std::nullopt;
    const HeroWeaponData& weapon = player->GetCurWeapon();
    // A held grenade or rocket button suppresses the scope even with the sniper rifle in hand.
    if (weapon.wpn_type != static_cast<int>(EN_WPN_TYPE::E_SNIPE) || HeldButton()) return std::nullopt;
    return weapon.aim_fov;
}

std::optional<ItemAim> HeldItem() {
    if (!ProcessSingleton<Parts>::Exists()) return std::nullopt;
    ThrowGrenades* held = HeldButton();
    CrossHairSight* sight = Battle().sights.First();
    if (!held || !sight) return std::nullopt;
    ItemAim aim;
    aim.rocket = held->ButtonType() == ThrowGrenades::kRocket;
    aim.target = sight->GetSightPoint();
    // A rocket carries no start point or lob, so the grenade search is skipped.
    if (aim.rocket) return aim;
    for (Grenades* g : Battle().grenades.Live()) {
        // Thrown grenades and those with another damage type are passed over; the first one left
        // is taken. If none is left, grenade stays empty and lobHeight keeps its default of 2.0.
        if (g->m_IsThrow || g->m_damageType != DamageType::PlayerExplosion) continue;
        aim.grenade = g->m_core ? g->m_core->position() : g->transform().position();
        aim.lobHeight = g->lobHeight;
        break;
    }
    return aim;
}

void Join(PlayerData& part) { Battle().players.Join(part); }
void Join(CrossHairSight& part) { Battle().sights.Join(part); }
void Join(ThrowGrenades& part) { Battle().itemButtons.Join(part); }
void Join(Grenades& part) { Battle().grenades.Join(part); }
void Leave(PlayerData& part) { Battle().players.Leave(part); }
void Leave(CrossHairSight& part) { Battle().sights.Leave(part); }
void Leave(ThrowGrenades& part) { Battle().itemButtons.Leave(part); }
void Leave(Grenades& part) { Battle().grenades.Leave(part); }

}  // namespace hl::BattleView
