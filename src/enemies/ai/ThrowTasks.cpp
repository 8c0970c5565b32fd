// Grenades, rockets, shrapnel and the storm: the enemy readies the object in its right hand and
// throws or fires it at m_rpg_target. What the objects then do is the battle items' (the
// launchers, the storm, or the grenade interface).
#include "arena/AudioMusicManager.h"
#include "arena/BattlePool.h"
#include "arena/BodyPoints.h"
#include "combat/items/RPGGun.h"
#include "combat/items/ShrapnelGun.h"
#include "combat/items/StormSkill.h"
#include "data/EventName.h"
#include "enemies/ai/EnemyAiHost.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/ai/ThrowItems.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/targeting/EnemyTarget.h"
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
        GameObject* grenade = BattlePool::Spawn(kPoolName, hand->transform().position(), Quaternion(), hand);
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
        BattlePool::Pool().ResetParent(&grenade);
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
                BattlePool::Despawn(obj);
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

// The rocket launcher readied: the rocket man's in his right hand, the cowboy's at his hang point
// with the rocket speed of the skill in use.
class AcCreateRpg final : public EnemyAction {
public:
    std::string m_param = "param_5";
    std::string m_hangName = "rocketfirepoint";
    static void Describe(TaskFields<AcCreateRpg>& f) {
        f.Field("m_param", &AcCreateRpg::m_param).Field("m_hangName", &AcCreateRpg::m_hangName).Uses<std::string>("m_curSkillId");
    }
    TaskStatus Update() override {
        RPGGun* gun = enemy()->RpgGun();
        if (!gun) {
            LogSystem::Logger::Error("get RPG Component failed!!");
            return TaskStatus::Success;
        }
        const bool cowboy = enemy()->enemy_type == static_cast<int>(E_ENEMY_TYPE::COWBOY);
        GameObject* holder = nullptr;
        if (!cowboy) {
            holder = rightHand(*enemy());
        } else if (Transform* hang = enemy()->transform().FindDeep(m_hangName)) {
            holder = &hang->gameObject();
        } else {
            LogSystem::Logger::Warning("_righthand is null");
        }
        if (!holder) return TaskStatus::Success;
        gun->gameObject().SetActive(true);
        gun->initRPG(holder, DamageType::EnemyExplosion, enemy()->ItemData());
        if (cowboy) {
            // A skill row without a speed keeps the rocket's own: a rocket at 0 would hang in the air.
            const float speed = EnemyModel::GetSkillFloatValue(vars().Get<std::string>("m_curSkillId"), m_param);
            if (speed > 0) gun->SetflySpeed(speed);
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
        if (Launcher* gun = Of(*enemy())) gun->FireAt(vars().template Get<Vector3>("m_rpg_target"));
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

// The gunner boss's storm: a pooled storm at his head, timed and sized by the skill in use. Fails
// without a player to sweep.
class AcPlayStormSkill final : public EnemyAction {
public:
    static constexpr const char* kPoolName = "Storm";
    static void Describe(TaskFields<AcPlayStormSkill>& f) { f.Uses<std::string>("m_curSkillId"); }
    TaskStatus Update() override {
        if (!GetEnemyTarget(TargetPart::kRoot)) return TaskStatus::Failure;
        const Transform& head = enemy()->m_hitPoint ? enemy()->m_hitPoint->transform() : enemy()->transform();
        GameObject* storm = BattlePool::Spawn(kPoolName, head.position(), head.rotation());
        if (!storm) return TaskStatus::Success;
        StormSkill* skill = storm->GetComponent<StormSkill>();
        if (!skill) skill = storm->AddComponent<StormSkill>();
        const std::string id = vars().Get<std::string>("m_curSkillId");
        const auto param = [&id](const char* column) { return EnemyModel::GetSkillFloatValue(id, column); };
        skill->InitSkill(param("param_2"), param("param_3"), param("param_4"), param("param_5"), param("param_6"),
                         &enemy()->gameObject());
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
    TaskRegistry::Register<AcCreateRpg>("AcCreateRpg");
    TaskRegistry::Register<AcPlayStormSkill>("AcPlayStormSkill");
    TaskRegistry::Register<LoadLauncher<readiedShrapnelLauncher>>("AcCreateShrapnelGun");
    TaskRegistry::Register<FireLauncher<shrapnelLauncher>>("AcFireShrapnel");
    TaskRegistry::Register<AcDestoryShrapnel>("AcDestoryShrapnel");
}

}  // namespace hl::ai
