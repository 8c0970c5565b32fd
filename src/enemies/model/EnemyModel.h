#pragma once
// One enemy, civilian, hostage, drone, cannon or boss of a battle: its record (read from the
// enemy, enemyAI, defense, drop and drop_bless rows), its parts, and its life: set-up, activation,
// death with the outcome its type has in the running mode, kill credit and loot, and parking for
// reuse. Moving, aiming and shooting are the behaviour tree's; this only exposes what the tasks use.
//
// Lives. An enemy object is reused: parked at (-255, -255, -255) after its death and taken back
// by a later spawn of the same type and model. Taking it back starts a new life (every Ref to it
// goes empty) and SetData starts the record's own life count, so a timer, tween or registration
// left from an earlier life (the "park me" 4 s after death above all) never acts on the living
// enemy. A death happens once per life: a second killing blow, or a kill of a parked enemy,
// changes nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arena/BodyPoints.h"
#include "arena/EnemyTypes.h"
#include "combat/fire/AttackSources.h"
#include "combat/fire/DamageInfo.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Math.h"
#include "platform/Vector3.h"
#include "profile/items/DropItem.h"
#include "profile/items/ItemUseData.h"
#include "weapons/WeaponData.h"

namespace hl {

class Animator;
class AudioSource;
class LaserOwer;
class RPGGun;
class ShrapnelGun;
class BehaviorTree;
class NavMeshAgent;
class Random;
class Rigidbody;
class Shooter;
class TreeAsset;

// Markers the enemy finds among its children, besides the head and body markers.
class RightHand final : public Component {};         // where the hand weapon sits
class InviccibleEffect final : public Component {};  // part of the invincibility aura

// Kills by these damage types count for the player: its bullets and explosions, oil drums and
// partners' guns.
constexpr bool CountsAsPlayerKill(DamageType t) {
    return t == DamageType::PlayerBullet || t == DamageType::PlayerExplosion || t == DamageType::OilExplosion ||
           t == DamageType::PartnerBullet;
}

class EnemyModel : public Component, public IEnemyModel {
public:
    static constexpr std::string_view kParkName = "EnemyModel";
    // How long a dead body lies before it is parked.
    static constexpr float kDisappearDelay = 4.0f;
    static constexpr int kGunHitKinds = 2;      // 0..2: gunfire, harder with the number
    static constexpr int kExplosionHitKind = 3;

    // The tree the enemy runs for its type. Set once by the behaviour-tree side; without it an
    // enemy has no tree.
    using TreeSource = std::function<std::shared_ptr<const TreeAsset>(int enemyType)>;
    static void SetTreeSource(TreeSource source);

    // ------------------------------------------------------------------ placement and identity
    int spawn_pos = 0;
    std::vector<std::string> attack_pos;
    std::string ID;
    std::string enemy_ID;
    std::string enemy_model;
    int enemy_type = -1;
    std::string enemy_name;
    std::string enemy_LV;

    // ------------------------------------------------------------------ combat statistics
    float enemy_HP = 100.0f;
    float enemy_CurrentHp = 100.0f;
    float enemy_def = 0.0f;
    bool m_IsEscaped = false;
    float enemy_speed = 0.0f;
    std::string wpn_all_ID;
    float enemy_atk = 0.0f;
    std::string enemyAI_ID;

    // ------------------------------------------------------------------ behaviour timing
    float aim_lowerlimit = 0, aim_upperlimit = 0, aim_reload = 0, aim_move = 0, reload_yes = 0, reload_no = 0;
    float shot_lowerlimit = 0, shot_upperlimit = 0, shot_stay = 0, shot_move = 0, shot_fire = 0, shot_other = 0;
    float gap_lowerlimit = 0, gap_upperlimit = 0, aim_crouch = 0, shot_crouch = 0;
    float aim_delay_lowerlimit = 0, aim_delay_upperlimit = 0, idle_lowerlimit = 0, idle_upperlimit = 0;
    float move_idle = 0, aim_idle = 0, hurt_dodge = 0, atk_distance = 0;

    // ------------------------------------------------------------------ defence by body region
    float enemy_def_head = 0, enemy_def_body = 0, enemy_def_limbs = 0;
    float def_head = 0, def_body = 0, def_limbs = 0;

    // ------------------------------------------------------------------ equipment and loot
    WeaponData m_weaponData;
    float item_power = 0.0f;
    std::string drop_ID = "-1";
    DropItem m_eDropItem;
    DropItem m_eDropLuckyBag;
    ItemUseData m_itemData;

    // ------------------------------------------------------------------ tutorial hooks
    std::string m_arrived = "-1";
    std::string m_killed = "-1";
    int m_guideKilled = -1;
    std::string m_guidfire = "-1";
    int m_guidBlood1 = -1;
    int m_guidBlood1_guide = -1;
    int m_wave = 0;
    float m_delayActive = 0.0f;

    // ------------------------------------------------------------------ run-time state
    bool m_loaded = false;
    Vector3 m_nextTarget;
    E_ENEMY_STATE m_enemyState = E_ENEMY_STATE::Normal;
    DropItem m_killItem;
    DropItem m_headItem;

    // ------------------------------------------------------------------ parts (found at creation)
    HitPoint* m_hitPoint = nullptr;
    std::vector<BodyPoint*> m_bodys;
    std::vector<Rigidbody*> m_rigibodys;
    Animator* m_animator = nullptr;
    AudioSource* m_Audio = nullptr;
    BehaviorTree* m_behaviorTree = nullptr;
    NavMeshAgent* m_navMeshAgent = nullptr;
    RightHand* m_rhand = nullptr;
    Shooter* m_shooter = nullptr;
    GameObject* m_muzzle = nullptr;
    GameObject* m_muzzleFlash = nullptr;
    LaserOwer* m_laserOwner = nullptr;
    // The rocket launcher kept hidden in the hand (shown for the rocket men and the cowboy).
    RPGGun* m_rpgGun = nullptr;
    // The shrapnel launcher, made the first time a tree readies it.
    ShrapnelGun* m_shrapnelGun = nullptr;
    GameObject* m_shrapnelGunObj = nullptr;
    GameObject* m_firealert = nullptr;
    GameObject* m_ef_expolsion = nullptr;
    GameObject* m_namep = nullptr;

    // ------------------------------------------------------------------ properties
    float Enemy_CurrentHp() const { return enemy_CurrentHp; }
    float GetEnemy_CurrentHp() const override { return enemy_CurrentHp; }
    // Tells the enemy's own object ("ChangeEnemyHP") unless the value stays the same and is not 0.
    void SetEnemy_CurrentHp(float hp) override;
    float GetEnemy_HP() const override { return enemy_HP; }
    int EnemyType() const override { return enemy_type; }
    bool IsInvincible() const override { return m_enemyState == E_ENEMY_STATE::Invincible; }
    float Enemy_atk() const override { return enemy_atk; }
    std::string_view GuidFire() const override { return m_guidfire; }
    float Enemy_speed() const { return enemy_speed; }
    bool Loaded() const override { return m_loaded; }
    const Vector3& NextTarget() const { return m_nextTarget; }
    void SetNextTarget(const Vector3& p) { m_nextTarget = p; }
    E_ENEMY_STATE State() const { return m_enemyState; }
    void SetState(E_ENEMY_STATE s) { m_enemyState = s; }
    WeaponData& GetWeaponData() override { return m_weaponData; }
    ItemUseData& ItemData() { return m_itemData; }
    float Item_power() const { return item_power; }
    BehaviorTree* GetBehaviorTree() const { return m_behaviorTree; }

    // Region defence: enemy_def times the region's factor, worked out on first use.
    float Enemy_def_head() override;
    float Enemy_def_body() override;
    float Enemy_def_limbs() override;

    // The enemyAI row's column as a number (0, and an error line, when it is not one).
    float GetAiFloatValue(std::string_view column) const;
    // The enemyAI row's column; "-1" when the table, row or column is missing or the cell empty.
    std::string GetAiStrValue(std::string_view column) const;
    // The enemy row's "item_ID" as a number.
    int GetItemValue() const;
    // A boss_skill cell as a number; 0 when it is missing.
    static float GetSkillFloatValue(std::string_view skillId, std::string_view column);
    bool IsBoss() const { return IsBossType(enemy_type); }

    // ------------------------------------------------------------------ set-up
    // First use of a new object: the record, the tree, the alert and the hand weapon.
    void CreateEnemy(std::string_view enemyId);
    // (Re)initialises for an enemy row; also starts the record's new life.
    void SetData(std::string_view enemyId);
    // The tree for the enemy's type; a change of tree stops and restarts the component.
    void SetEnemyBehavior();
    void CreateAlert();
    void PlayAlert();
    void CreateWeapon();
    // The weapon's bullet lines on the laser owner.
    void CreateLaser();
    // The shrapnel launcher in the hand, hidden, made when there is none; null without a hand.
    ShrapnelGun* initShrapnelGun();
    RPGGun* RpgGun() const { return m_rpgGun; }
    // Shot `count` of the magazine for the gun's effects and its lines; -1 puts them out.
    void ShowGunEffect(int count);
    // Shows or hides every InviccibleEffect child, inactive ones included.
    void ActiveEffect(bool on);

    // Shows the enemy and lets it act: full hit points, Loaded, body shown, animator on.
    void Activate();
    // The visible model (the animator's object); the colliders live below it.
    void ShowBody(bool shown);
    bool BodyShown() const;
    // The loot of this life (Loot.h); the generator is the run's unless set.
    void SetRandom(Random* random) { m_random = random; }
    void SetDropItem();
    void SetDropLuckyBag();

    // ------------------------------------------------------------------ life and death
    // Fires one shot of the hand weapon.
    void Attack();
    // Halts the enemy; Loaded goes false (not for a bomb zombie, whose tree plays its end).
    void Stop();
    // Death by damage, once per life. Hit kind 0..2 for gunfire, 3 for an explosion.
    void Dead(int hitKind, DamageInfo& damage) override;
    // Death without a killer (a bomb zombie blowing itself up).
    void SelfDead();
    // The death itself, for a death decided elsewhere (a close-up): once per life.
    void BasicDead();
    // Kill credit: score pop-up, kill count and loot, for the player's kinds of damage only.
    void PlayerKilledHand(int hitKind, DamageInfo& damage);
    // Once: "GameFail_Mode" with this enemy.
    void EscapeSucess();
    // Parks the body in 4 s (this life only).
    void RemoveSelf();
    // Parks the body now: ragdoll still, far below the scene, model hidden.
    void Disappear();
    void HitEffect(GameObject* part);

    bool IsDead() const { return m_isDead; }
    // How many lives this object has begun (SetData calls).
    std::uint32_t Life() const { return m_life; }
    bool Created() const { return m_created; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void setSideLayer();
    void InitEnemyData();
    void registerColliders();
    void collectParts();
    void createRocketLauncher(GameObject& hand);
    bool handHoldsGun() const;
    void basicDeadSequence();
    void deadHand();
    void pushBody(int hitKind, DamageInfo& damage);
    void playDeathVoice();
    void releaseClaimedPoint();
    void reportDeadOnce();
    void DelaySendDeadGuide();
    void sendGuideFinish();
    void setKinematic(bool on);
    void standUp();
    // After `delay` s of game time, unless this life is over by then.
    void inThisLife(float delay, std::string method, void (EnemyModel::*fn)());
    Random& random() const;

    // Where each ragdoll part sits on a standing body, to stand a fallen one up again.
    struct PartPose {
        Transform* part;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<PartPose> m_partPoses;
    Random* m_random = nullptr;
    std::uint32_t m_life = 0;
    bool m_created = false;
    bool m_isDead = false;
    bool m_deadReported = false;
    bool m_zombieEnding = false;
    std::vector<Subscription> m_subs;
};

// The hit reaction on the enemy's object: "EnemyHurt" pushes a soldier's tree into its hurt
// state.
class HitHand final : public Component {
public:
    // States a hit may interrupt, and the hurt state.
    static constexpr int kHurtState = 7;
    // For soldier types 1..6 with a tree in state 1, 11 or 12: save the state, clear the state's
    // timers and draw, and switch to the hurt state with the hit kind. True when it did.
    static bool PushHurt(EnemyModel& enemy, int hitKind);

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Subscription> m_subs;
};

// Registers the enemy's components (and the battle's resource loader) by name for scene and
// prefab files; the head and body markers are the firing side's.
void RegisterEnemyModelComponents();

}  // namespace hl
