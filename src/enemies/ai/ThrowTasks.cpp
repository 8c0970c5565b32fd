// Grenades, rockets and shrapnel: the enemy readies the object in its right hand and throws or
// fires it at m_rpg_target. What the objects then do is the battle items' (their components get
// "CreateRpg" and "RPGFire", or the grenade interface).
#include "battle/AudioMusicManager.h"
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

// The target, or the player's aim point when the tree has none.
Vector3 aimOrSight(const Vector3& target) {
    if (target != Vector3::zero()) return target;
    return EventBus::Global().ask<ev::GETSIGHTPOINT>().value_or(Vector3::zero());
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

// A launcher's projectile: the rocket of the rocket soldiers, the shrapnel of the others.
struct Launcher {
    const char* pool;
    Vector3 offset;
    bool returnsPrevious;
    Ref<GameObject> EnemyAiHost::*slot;
};
constexpr Vector3 kRocketOffset{-0.008f, 0.123f, -0.243f};
constexpr Vector3 kShrapnelOffset{-0.085f, 0.0f, 0.5f};
const Launcher kRocket{"RP_projectile_enemy", kRocketOffset, true, &EnemyAiHost::rocket};
const Launcher kShrapnel{"Shrapnel_enemy", kShrapnelOffset, false, &EnemyAiHost::shrapnel};

// A fresh projectile in the hand, told what it explodes as.
template <const Launcher& L>
class LoadProjectile final : public EnemyAction {
public:
    TaskStatus Update() override {
        GameObject* hand = rightHand(*enemy());
        if (!hand) return TaskStatus::Success;
        Ref<GameObject>& loaded = host()->*L.slot;
        if (L.returnsPrevious && loaded) ResoucesLoading::Despawn(loaded.get());
        GameObject* projectile = ResoucesLoading::Spawn(L.pool, hand->transform().position(), hand->transform().rotation(), hand);
        if (!projectile) return TaskStatus::Success;
        projectile->transform().SetLocalPosition(L.offset);
        projectile->Events().send<ev::CREATE_RPG>(DamageType::EnemyExplosion, enemy()->ItemData());
        loaded = Ref<GameObject>(projectile);
        return TaskStatus::Success;
    }
};

template <const Launcher& L>
class FireProjectile final : public EnemyAction {
public:
    static void Describe(TaskFields<FireProjectile>& f) { f.template Uses<Vector3>("m_rpg_target"); }
    TaskStatus Update() override {
        Ref<GameObject>& loaded = host()->*L.slot;
        if (GameObject* projectile = loaded.get()) {
            loaded.reset();
            projectile->Events().send<ev::RPG_FIRE_Vec>(aimOrSight(vars().Get<Vector3>("m_rpg_target")));
        }
        return TaskStatus::Success;
    }
};

template <const Launcher& L>
class RemoveProjectile final : public EnemyAction {
public:
    TaskStatus Update() override {
        Ref<GameObject>& loaded = host()->*L.slot;
        if (loaded) ResoucesLoading::Despawn(loaded.get());
        loaded.reset();
        return TaskStatus::Success;
    }
};

}  // namespace

void RegisterThrowTasks() {
    TaskRegistry::Register<AcThrowGrend>("AcThrowGrend");
    TaskRegistry::Register<LoadProjectile<kRocket>>("InitRPG");
    TaskRegistry::Register<FireProjectile<kRocket>>("FireRPG");
    TaskRegistry::Register<FireProjectile<kRocket>>("AcRocketFire");
    TaskRegistry::Register<RemoveProjectile<kRocket>>("DestoryRPG");
    TaskRegistry::Register<LoadProjectile<kShrapnel>>("AcCreateShrapnelGun");
    TaskRegistry::Register<FireProjectile<kShrapnel>>("AcFireShrapnel");
    TaskRegistry::Register<RemoveProjectile<kShrapnel>>("AcDestoryShrapnel");
}

}  // namespace hl::ai
