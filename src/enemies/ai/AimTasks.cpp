// Aiming, firing and reloading.
#include "arena/AudioMusicManager.h"
#include "combat/fire/Shooter.h"
#include "data/Layers.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/targeting/Blindage.h"
#include "enemies/targeting/EnemyTarget.h"

namespace hl::ai {
namespace {

constexpr float kAimJitter = 0.3f;

float drawJitter(Random& random) { return random.Range(-kAimJitter, kAimJitter); }

// Turns the enemy toward `point` as its head would look at it: the point is lowered by the
// head's height above the enemy's root, moved sideways by the aim's jitter, world up kept.
void turnToward(EnemyModel& enemy, const Vector3& point, float jitter) {
    Transform& self = enemy.transform();
    const float headHeight = enemy.m_hitPoint ? enemy.m_hitPoint->transform().position().y - self.position().y : 0.0f;
    const Vector3 look = point - Vector3::up() * headHeight + self.right() * jitter;
    if ((look - self.position()).SqrMagnitude() < 1e-8f) return;
    self.LookAt(look, Vector3::up());
}

// The aim posture: crouch with the enemy's aim_crouch chance; when firing, with its shot_crouch
// chance and only behind a cover on the Empty layer.
class AcPlayAim final : public EnemyAction {
public:
    bool fire = false;
    static void Describe(TaskFields<AcPlayAim>& f) {
        f.Field("fire", &AcPlayAim::fire)
            .Uses<float>("m_r_aim")
            .Uses<int>("m_stand")
            .Uses<Vector3>("m_nextTarget")
            .Uses<BlindageMap>("m_allTargetDic");
    }
    TaskStatus Update() override {
        vars().Set<float>("m_r_aim", drawJitter(random()));
        const BlindageMap* covers = vars().Find<BlindageMap>("m_allTargetDic");
        const Blindage* cover = covers ? covers->Find(vars().Get<Vector3>("m_nextTarget")) : nullptr;
        bool crouch = false;
        if (!fire)
            crouch = random().Value() < aiValue("aim_crouch");
        else if (cover && cover->layer == Layers::Get().Empty)
            crouch = random().Value() < aiValue("shot_crouch");
        vars().Set<int>("m_stand", crouch ? 1 : 0);
        crossFade(crouch ? "Base Layer.CrouchAimed" : "Base Layer.StandingAimed", 0.1f);
        crossFade("DownMask.Empty0", 0.1f);
        crossFade("DownMask2.Empty0", 0.1f);
        return TaskStatus::Success;
    }
};

// Turns toward the body part aimed at, the target's head unless the tree set another.
class AcAimOther final : public EnemyAction {
public:
    static void Describe(TaskFields<AcAimOther>& f) { f.Uses<Ref<GameObject>>("m_aimTarget").Uses<float>("m_r_aim"); }
    TaskStatus Update() override {
        GameObject* target = vars().GetObject("m_aimTarget");
        if (!target) {
            target = GetEnemyTarget(TargetPart::kHead);
            vars().SetObject("m_aimTarget", target);
        }
        if (target) turnToward(*enemy(), target->transform().position(), vars().Get<float>("m_r_aim"));
        return TaskStatus::Success;
    }
};

class AcAimRpgTarget final : public EnemyAction {
public:
    static void Describe(TaskFields<AcAimRpgTarget>& f) { f.Uses<Vector3>("m_rpg_target").Uses<float>("m_r_aim"); }
    TaskStatus Update() override {
        const Vector3 target = vars().Get<Vector3>("m_rpg_target");
        if (target != Vector3::zero()) turnToward(*enemy(), target, vars().Get<float>("m_r_aim"));
        return TaskStatus::Success;
    }
};

class AcPlayRpgAim final : public EnemyAction {
public:
    static void Describe(TaskFields<AcPlayRpgAim>& f) { f.Uses<float>("m_r_aim"); }
    TaskStatus Update() override {
        vars().Set<float>("m_r_aim", drawJitter(random()));
        crossFade("Base Layer.RpgAimed", 0.1f);
        return TaskStatus::Success;
    }
};

// One shot; the gun and its laser lines are told how much of the magazine is used up.
class AcAttackOther final : public EnemyAction {
public:
    static void Describe(TaskFields<AcAttackOther>& f) { f.Uses<int>("m_currentBulletCount"); }
    TaskStatus Update() override {
        const int left = vars().Get<int>("m_currentBulletCount");
        enemy()->ShowGunEffect(magazine() - left);
        enemy()->Attack();
        vars().Set<int>("m_currentBulletCount", left - 1);
        return TaskStatus::Success;
    }
};

class IsAiNeedChange final : public EnemyCondition {
public:
    static void Describe(TaskFields<IsAiNeedChange>& f) { f.Uses<int>("m_currentBulletCount"); }
    TaskStatus Update() override { return Result(vars().Get<int>("m_currentBulletCount") < magazine()); }
};

// The magazine is used up.
class IsAiClipEmpty final : public EnemyCondition {
public:
    static void Describe(TaskFields<IsAiClipEmpty>& f) { f.Uses<int>("m_currentBulletCount"); }
    TaskStatus Update() override { return Result(vars().Get<int>("m_currentBulletCount") <= 0); }
};

class AcChangeBullet final : public EnemyAction {
public:
    static void Describe(TaskFields<AcChangeBullet>& f) { f.Uses<int>("m_stand"); }
    TaskStatus Update() override {
        if (AudioMusicManager* audio = AudioMusicManager::Instance())
            audio->PlayEffectByID(enemy()->GetWeaponData().sound_reload, enemy()->m_Audio);
        crossFade(vars().Get<int>("m_stand") != 0 ? "DownMask2.CrouchReload" : "DownMask2.StandReload", 0.5f);
        return TaskStatus::Success;
    }
};

// AcChangeOver and SetWeaponProperty: a full magazine.
class Refill final : public EnemyAction {
public:
    static void Describe(TaskFields<Refill>& f) { f.Uses<int>("m_currentBulletCount"); }
    TaskStatus Update() override {
        vars().Set<int>("m_currentBulletCount", magazine());
        return TaskStatus::Success;
    }
};

// 1 shows, -1 hides, anything else leaves it as it is.
class AcShowLaser final : public EnemyAction {
public:
    int m_IsShowLaser = 0;
    int m_IsShowEffect = 0;
    static void Describe(TaskFields<AcShowLaser>& f) {
        f.Field("m_IsShowLaser", &AcShowLaser::m_IsShowLaser).Field("m_IsShowEffect", &AcShowLaser::m_IsShowEffect);
    }
    TaskStatus Update() override {
        if (Shooter* gun = enemy()->m_shooter) {
            if (m_IsShowLaser == 1 || m_IsShowLaser == -1) gun->ShowLaser(m_IsShowLaser == 1);
            if (m_IsShowEffect == 1 || m_IsShowEffect == -1) gun->ShowFireEffect(m_IsShowEffect == 1);
        }
        return TaskStatus::Success;
    }
};

// Steps that change nothing: the hand weapon stays as the enemy model built it, and the aim
// time is the aim state's own timer.
class AcAimTime final : public EnemyAction {
public:
    TaskStatus Update() override { return TaskStatus::Success; }
};

class AcShowWeapon final : public EnemyAction {
public:
    bool m_IsShowGun = false;
    static void Describe(TaskFields<AcShowWeapon>& f) { f.Field("m_IsShowGun", &AcShowWeapon::m_IsShowGun); }
    TaskStatus Update() override { return TaskStatus::Success; }
};

class IsAiAlwaysAim final : public EnemyCondition {
public:
    TaskStatus Update() override { return Result(enemy()->enemy_type != static_cast<int>(E_ENEMY_TYPE::SNIPE)); }
};

}  // namespace

void RegisterAimTasks() {
    TaskRegistry::Register<AcPlayAim>("AcPlayAim");
    TaskRegistry::Register<AcAimOther>("AcAimOther");
    TaskRegistry::Register<AcAimRpgTarget>("AcAimRpgTarget");
    TaskRegistry::Register<AcPlayRpgAim>("AcPlayRpgAim");
    TaskRegistry::Register<AcAttackOther>("AcAttackOther");
    TaskRegistry::Register<IsAiNeedChange>("IsAiNeedChange");
    TaskRegistry::Register<IsAiClipEmpty>("IsAiClipEmpty");
    TaskRegistry::Register<AcChangeBullet>("AcChangeBullet");
    TaskRegistry::Register<Refill>("AcChangeOver");
    TaskRegistry::Register<Refill>("SetWeaponProperty");
    TaskRegistry::Register<AcShowLaser>("AcShowLaser");
    TaskRegistry::Register<AcShowWeapon>("AcShowWeapon");
    TaskRegistry::Register<AcAimTime>("AcAimTime");
    TaskRegistry::Register<IsAiAlwaysAim>("IsAiAlwaysAim");
}

}  // namespace hl::ai
