// Grenades, rockets and shrapnel: the enemy readies the object in its right hand and throws or
// fires it at m_rpg_target. What the objects then do is the battle items' (the launchers, or the
// grenade interface).
#include "battle/AudioMusicManager.h"
#include "combat/items/RPGGun.h"
#include "combat/items/ShrapnelGun.h"
#include "data/EventName.h"
#include "enemies/ai/EnemyAiHost.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/ai/ThrowItems.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/model/ResoucesLoading.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/pool/ObjectPool.h"
#include "platform/tween/Tween.h"

namespace hl::ai {
namespace {

constexpr float kLobHeight = 2.0f;
constexpr float kDefaultLobTime = 1.2f;

GameObject* rightHand(EnemyModel& enemy) {
    if (!enemy.m_rhand) {
        LogSystem::Logger::Warning("_righthand is null");
        return nullptr;
    }
    return &enemy.m_rhand->gameObject();
}

IEnemyGrenade* grenadeOf(GameObject& obj) {
    for (const auto& c : obj.components())
        if (auto* g = dynamic_cast<IEnemyGrenade*>(c.get())) return g;
    return nullptr;
}

class AcThrowGrend final : public EnemyAction {
public:
    static constexpr const char* kPoolName = "EnemyGrenade";
    static void Describe(TaskFields<AcThrowGrend>& f) { f.Uses<Vector3>("m_rpg_target"); }

    // A grenade into the hand, unless one is still held from an earlier throw without a target.
    void OnStart() override {
        if (!enemy() || host()->grenade) return;
        GameObject* hand = rightHand(*enemy());
        if (!hand) return;
        GameObject* grenade = ResoucesLoading::Spawn(kPoolName, hand->transform().position(), Quaternion(), hand);
        if (!grenade) return;
        if (IEnemyGrenade* g = grenadeOf(*grenade)) g->InitInHand(hand, DamageType::EnemyExplosion, enemy()->ItemData());
        host()->grenade = Ref<GameObject>(grenade);
    }

    TaskStatus Update() override {
        const Vector3 target = vars().Get<Vector3>("m_rpg_target");
        EventBus::Global().send<ev::GRENDALERT>();
        crossFade("DownMask.fire_grenade_right4", 0.1f);
        GameObject* grenade = host()->grenade.get();
        if (target != Vector3::zero() && grenade) throwAt(*grenade, target);
        return TaskStatus::Success;
    }

private:
    void throwAt(GameObject& grenade, const Vector3& target) {
        host()->grenade.reset();
        ResoucesLoading::Pool().ResetParent(&grenade);
        if (auto* audio = AudioMusicManager::Instance())
            if (auto* source = grenade.GetComponent<AudioSource>()) audio->PlayEffectByID("fight_grenade_fly", source);
        IEnemyGrenade* g = grenadeOf(grenade);
        const float lobTime = g ? g->LobTime() : kDefaultLobTime;
        Ref<GameObject> ref(&grenade);
        auto land = [ref] {
            GameObject* obj = ref.get();
            if (!obj) return;
            if (IEnemyGrenade* landed = grenadeOf(*obj))
                landed->CleanUp();
            else
                ResoucesLoading::Despawn(obj);
        };
        if (g) {
            // The body rises and falls while the grenade flies straight to the target.
            Transform& body = g->Throw(kLobHeight);
            const Vector3 rest = body.localPosition();
            const Vector3 lift = Vector3::up() * kLobHeight;
            Tweens::NewSequence()
                .Append(Tweens::MoveLocal(body, rest + lift, lobTime * 0.5f).SetEase(Ease::OutQuad))
                .Append(Tweens::MoveLocal(body, rest, lobTime * 0.5f).SetEase(Ease::InCubic))
                .OnComplete(land)
                .SetTarget(&grenade);
            Tweens::Move(grenade.transform(), target, lobTime).SetTarget(&grenade);
        } else {
            Tweens::Move(grenade.transform(), target, lobTime).SetTarget(&grenade).OnComplete(land);
        }
    }
};

// The launchers in the hand: the rocket launcher the enemy model keeps there; the shrapnel
// launcher, set back in place (and made the first time) each time it is readied.
Launcher* rocketLauncher(EnemyModel& enemy) {
    RPGGun* gun = enemy.RpgGun();
    if (!gun) LogSystem::Logger::Error("get RPG Component failed!!");
    return gun;
}
Launcher* readiedShrapnelLauncher(EnemyModel& enemy) {
    ShrapnelGun* gun = enemy.initShrapnelGun();
    if (!gun) LogSystem::Logger::Error("get Shrapnel Component failed!!");
    return gun;
}
Launcher* shrapnelLauncher(EnemyModel& enemy) { return enemy.m_shrapnelGun; }

using LauncherOf = Launcher* (*)(EnemyModel&);

// The launcher shown in the right hand with a fresh projectile, told it explodes as the enemy's.
template <LauncherOf Of>
class LoadLauncher final : public EnemyAction {
public:
    TaskStatus Update() override {
        GameObject* hand = rightHand(*enemy());
        if (!hand) return TaskStatus::Success;
        if (Launcher* gun = Of(*enemy())) {
            gun->gameObject().SetActive(true);
            gun->Arm(hand, DamageType::EnemyExplosion, enemy()->ItemData());
        }
        return TaskStatus::Success;
    }
};

// Fires at m_rpg_target; the launcher takes the player's aim point without one.
template <LauncherOf Of>
class FireLauncher final : public EnemyAction {
public:
    static void Describe(TaskFields<FireLauncher>& f) { f.template Uses<Vector3>("m_rpg_target"); }
    TaskStatus Update() override {
        if (Launcher* gun = Of(*enemy())) gun->FireAt(vars().Get<Vector3>("m_rpg_target"));
        return TaskStatus::Success;
    }
};

// The rocket man keeps his launcher in hand without a load; the shrapnel launcher is put away.
class DestoryRPG final : public EnemyAction {
public:
    TaskStatus Update() override {
        if (RPGGun* gun = enemy()->RpgGun()) gun->RemoveProjectile();
        return TaskStatus::Success;
    }
};

class AcDestoryShrapnel final : public EnemyAction {
public:
    TaskStatus Update() override {
        if (ShrapnelGun* gun = enemy()->m_shrapnelGun) gun->PutAway();
        return TaskStatus::Success;
    }
};

}  // namespace

void RegisterThrowTasks() {
    TaskRegistry::Register<AcThrowGrend>("AcThrowGrend");
    TaskRegistry::Register<LoadLauncher<rocketLauncher>>("InitRPG");
    TaskRegistry::Register<FireLauncher<rocketLauncher>>("FireRPG");
    TaskRegistry::Register<FireLauncher<rocketLauncher>>("AcRocketFire");
    TaskRegistry::Register<DestoryRPG>("DestoryRPG");
    TaskRegistry::Register<LoadLauncher<readiedShrapnelLauncher>>("AcCreateShrapnelGun");
    TaskRegistry::Register<FireLauncher<shrapnelLauncher>>("AcFireShrapnel");
    TaskRegistry::Register<AcDestoryShrapnel>("AcDestoryShrapnel");
}

}  // namespace hl::ai
