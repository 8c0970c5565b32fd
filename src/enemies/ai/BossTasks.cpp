// The bosses' own tasks: the entrance, the skill dispatch of the shield king and the cowboy, the
// king's charge, shield, slam, area blow and axe, the cowboy's fire bomb and bone effects, the
// boss effects, and the resets that put each boss tree's variables back when it starts over.
//
// Delayed blows and switches belong to the boss's life at the time they were planned: a boss
// that died or came back for a new life meanwhile is left alone.
#include <array>

#include "arena/AudioMusicManager.h"
#include "battle/spawner/EnemyBornManager.h"
#include "combat/items/RPGGun.h"
#include "data/EventName.h"
#include "enemies/ai/EnemyAiHost.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/boss/BossLog.h"
#include "enemies/boss/BossParts.h"
#include "enemies/boss/BossUI.h"
#include "enemies/model/EnemyModel.h"
#include "arena/BattlePool.h"
#include "enemies/targeting/PlayEffectView.h"
#include "enemies/targeting/SceneNodes.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TimerUtil.h"
#include "platform/anim/Animator.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/RectTransform.h"
#include "profile/SaveManager.h"

namespace hl::ai {
namespace {

constexpr int kShakeStrength = 2;

AudioMusicManager* audio() { return AudioMusicManager::Instance(); }

// Plays a sound from the boss's own audio source after `delay` seconds; silent when there is no
// audio manager.
void playOn(EnemyModel& boss, std::string_view sound, float delay = 0.0f) {
    if (AudioMusicManager* a = audio()) a->PlayEffectByID(sound, boss.m_Audio, delay);
}

// Reads one number of the skill named by m_curSkillId at the moment of the call. A value needed
// later has to be read now and carried along, or it will belong to whichever skill is current by
// then.
float curSkill(const Variables& vars, std::string_view column) {
    return EnemyModel::GetSkillFloatValue(vars.Get<std::string>("m_curSkillId"), column);
}

BossKingBlood* bossBar() { return BossUIMgr::Get()->KingBlood(); }

// The position of the boss's first cover point; null without one.
GameObject* firstCover(const EnemyModel& boss) {
    if (boss.attack_pos.empty()) return nullptr;
    return FindRootCover(boss.attack_pos.front());
}

// ---------------------------------------------------------------------------- the minions' shield

// Every living minion of the wave list becomes invincible (1) or normal again (0).
void switchMinions(int state) {
    if (EnemyBornManager* spawner = EnemyBornManager::Instance()) spawner->SetActiveEnemyStatu(state);
}

// Kept on a king whose shield is up: the shield falls with him. As written the minions stayed
// invincible after the king died or was parked, and a wave with an invincible minion can never
// be won.
class KingShieldHold final : public Component {
public:
    // The life the shield was raised in. It tests false once that life is over, even if the same
    // object is in use again.
    BossLife m_king;
    bool m_up = false;

    // Only notes the life and the raised state. The caller switches the minions itself, because
    // the state number comes from the tree.
    void Raise(EnemyModel& king) {
        m_king = BossLife(king);
        m_up = true;
    }
    void Lower() {
        // Update, OnDisable, OnDestroy and the tree's own lowering can all end up here; the flag
        // lets just the first of them switch the minions back.
        if (!m_up) return;
        m_up = false;
        switchMinions(0);
    }
    void Update() override {
        // Polled each frame, so the minions lose their protection soon after the king's life ends
        // without his death code knowing about this component.
        if (m_up && !m_king) Lower();
    }
    void OnDisable() override { Lower(); }
    void OnDestroy() override { Lower(); }
};

// Gives the king's one hold, adding it on first use. A king object that is used again keeps the
// component, and Raise() binds it to the new life.
KingShieldHold& shieldHold(EnemyModel& king) {
    auto* hold = king.GetComponent<KingShieldHold>();
    return hold ? *hold : *king.gameObject().AddComponent<KingShieldHold>();
}

// ---------------------------------------------------------------------------- entrance

void initBar(EnemyModel& boss) {
    if (BossKingBlood* bar = bossBar()) bar->Init(boss.enemy_HP, boss.enemy_name);
}

// Readies the king: movement settings when the task starts, then the blood bar and the animator
// once his data is there.
class KingInit final : public EnemyAction {
public:
    void OnStart() override {
        if (!enemy()) return;
        if (NavMeshAgent* a = agent()) {
            a->SetSpeed(enemy()->Enemy_speed());
            a->SetRadius(0.1f);
        }
    }
    TaskStatus Update() override {
        // Fails until the model is loaded, so the bar is not set up from health and name that are
        // not filled in yet. The tree has to come back to the task for it to succeed.
        if (!enemy()->Loaded()) return TaskStatus::Failure;
        initBar(*enemy());
        if (Animator* a = animator()) a->SetEnabled(true);
        return TaskStatus::Success;
    }
};

// The entrance: the bar set up, the warning sound, the player ducks, and the banner for a while.
class SetBossInit final : public EnemyAction {
public:
    static constexpr std::string_view kBanner = "battleui/BossWarn";
    float m_delay = 1.5f;
    static void Describe(TaskFields<SetBossInit>& f) { f.Field("m_delay", &SetBossInit::m_delay); }
    TaskStatus Update() override {
        EnemyModel& boss = *enemy();
        initBar(boss);
        playOn(boss, "BOSS_warning");
        if (Animator* a = animator()) a->SetEnabled(true);
        EventBus::Global().send<ev::CROUCH>(true);
        showBanner();
        // The cowboy enters with the first child of his rocket gun hidden. A missing gun, or a gun
        // without children, simply skips this.
        if (boss.enemy_type == static_cast<int>(E_ENEMY_TYPE::COWBOY))
            if (RPGGun* gun = boss.RpgGun())
                if (Transform* load = firstChildOf(gun->gameObject())) load->gameObject().SetActive(false);
        return TaskStatus::Success;
    }

private:
    static Transform* firstChildOf(GameObject& obj) {
        const auto& kids = obj.transform().children();
        return kids.empty() ? nullptr : kids.front();
    }
    // Shows the banner, reusing one that is already in the scene, and plans its removal after
    // m_delay seconds.
    void showBanner() {
        // On the battle interface's canvas: its root carries no canvas of its own, and a banner
        // beside it would never show.
        GameObject* parent = BattleInterfaceCanvas();
        GameObject* banner = GameObject::Find("BossWarn", true);
        if (banner) {
            banner->SetActive(true);
        } else if (PrefabCache::Instance().Fetch(kBanner)) {
            banner = PrefabCache::Instantiate(kBanner, parent);
            if (!banner) return;
            // The search above goes by this name, so the next entrance finds this banner instead
            // of making a second one.
            banner->SetName("BossWarn");
            banner->transform().SetLocalScale({1, 1, 1});
            if (auto* rect = banner->GetComponent<RectTransform>()) rect->anchoredPosition = {0, 0};
        }
        if (!banner) return;
        // One banner shows at a time: a later entrance takes it over with its own time, and the
        // earlier boss's removal (dead or not by then) no longer cuts it short.
        TimerUtil::CancelAll("SetBossInit");
        // The timer holds a Ref instead of a raw pointer, because the banner can go away before
        // the delay is over.
        Ref<GameObject> ref(banner);
        // The name given to the timer must stay the same as the one passed to CancelAll, or an
        // earlier timer would still remove the banner under a later boss.
        TimerUtil::In(m_delay, TimerCall("SetBossInit", [ref] { Destroy(ref.get()); }));
    }
};

// ---------------------------------------------------------------------------- skill dispatch

void recordSkill(EnemyModel& boss, const Variables& vars) {
    BossLog::Instance().SkillUsed(boss.enemy_ID, boss.enemy_type, vars.Get<std::string>("m_curSkillId"));
}

// The tree state of the skill in use: its type picks one of the boss's three state fields
// (types first, first + 1, first + 2). Any other type fails and leaves the state alone.
TaskStatus dispatchSkill(EnemyModel& boss, Variables& vars, int firstType, const std::array<int, 3>& states) {
    // With first type 7, skill type 8 gives k = 1 and so the second state. Type 6 gives -1 and
    // type 10 gives 3, and both fail.
    const int k = static_cast<int>(curSkill(vars, "skill_type")) - firstType;
    if (k < 0 || k > 2) return TaskStatus::Failure;
    vars.Set<int>("m_aiState", states[static_cast<std::size_t>(k)]);
    // Logged only after the type was accepted, so a failed dispatch leaves no entry for the skill.
    recordSkill(boss, vars);
    return TaskStatus::Success;
}

// Types 1 shield, 2 axe, 3 jump.
class SetKingSkillStatus final : public EnemyAction {
public:
    // State numbers filled in by the tree asset. They are written to m_aiState as they are, so
    // they must match the states the tree tests for.
    int m_axeState = 0, m_shieldState = 0, m_jumpState = 0;
    static void Describe(TaskFields<SetKingSkillStatus>& f) {
        f.Field("m_axeState", &SetKingSkillStatus::m_axeState)
            .Field("m_shieldState", &SetKingSkillStatus::m_shieldState)
            .Field("m_jumpState", &SetKingSkillStatus::m_jumpState)
            .Uses<std::string>("m_curSkillId")
            .Uses<int>("m_aiState");
    }
    // The order in the braces follows the skill types, not the fields above: type 1 takes the
    // shield state, type 2 the axe and type 3 the jump.
    TaskStatus Update() override { return dispatchSkill(*enemy(), vars(), 1, {m_shieldState, m_axeState, m_jumpState}); }
};

// Types 7 shooting, 8 fire bomb, 9 rocket.
class SetCowBoySkillStatus final : public EnemyAction {
public:
    int m_burnState = 0, m_rpgState = 0, m_shootState = 0;
    static void Describe(TaskFields<SetCowBoySkillStatus>& f) {
        f.Field("m_burnState", &SetCowBoySkillStatus::m_burnState)
            .Field("m_rpgState", &SetCowBoySkillStatus::m_rpgState)
            .Field("m_shootState", &SetCowBoySkillStatus::m_shootState)
            .Uses<std::string>("m_curSkillId")
            .Uses<int>("m_aiState");
    }
    // Ordered by type again: 7 gives the shooting state, 8 the burn state and 9 the rocket state.
    // Reordering the list would send a skill to the wrong branch.
    TaskStatus Update() override { return dispatchSkill(*enemy(), vars(), 7, {m_shootState, m_burnState, m_rpgState}); }
};

// ---------------------------------------------------------------------------- the king

// The charge to his first cover, speeding up, with a pound and dust on the first arrival.
class MoveToTarget final : public EnemyAction {
public:
    // Starting speed in units per second; m_aspeed is the speed gained per second.
    float m_speed = 0;
    float m_aspeed = 0;
    static void Describe(TaskFields<MoveToTarget>& f) {
        f.Field("m_speed", &MoveToTarget::m_speed).Field("m_aspeed", &MoveToTarget::m_aspeed).Uses<Vector3>("m_target");
    }
    // Cleared here and not in OnStart, so the pound and the dust come once per created task even
    // if the charge is started again.
    void Created() override { m_arrived = false; }
    void OnStart() override {
        // Cleared before the checks, so each early return below leaves Update failing instead of
        // moving toward an old target.
        m_ready = false;
        if (!enemy() || !enemy()->Loaded()) return;
        GameObject* cover = firstCover(*enemy());
        if (!cover) return;
        m_target = cover->transform().position();
        // Shared with the rest of the tree: the close-up task uses m_target as its point while it
        // is not zero.
        vars().Set<Vector3>("m_target", m_target);
        const Vector3 to = m_target - enemy()->transform().position();
        // Distance and direction are taken from where the boss stands now, so a start halfway
        // carries on from there, at the starting speed.
        m_remaining = to.Magnitude();
        // A boss already on the spot gets a zero direction instead of a division by almost
        // nothing; Update then finds him arrived at once.
        m_dir = m_remaining > 1e-6f ? to / m_remaining : Vector3::zero();
        m_speedNow = m_speed;
        m_ready = true;
    }
    TaskStatus Update() override {
        if (!m_ready) return TaskStatus::Failure;
        const float dt = Time::deltaTime();
        // Distance covered at constant acceleration within the frame. With speed 4, acceleration 2
        // and dt 0.5 it is 2 + 0.25 = 2.25, and the speed then rises to 5.
        const float step = m_speedNow * dt + m_aspeed * 0.5f * dt * dt;
        m_remaining -= step;
        EnemyModel& boss = *enemy();
        // The distance left is counted down, not measured again. With 0.3 left and a step of 0.25,
        // 0.05 remains, which counts as arrived; an overshoot gives a negative number and ends the
        // charge too.
        if (m_remaining <= 0.1f) {
            if (!m_arrived) {
                m_arrived = true;
                playOn(boss, "BOSS_dw_pound");
                if (auto* fx = boss.GetComponent<EffectOnBoss>()) fx->PlayEffect("dust", 2.0f);
            }
            // The agent and the transform are both put exactly on the target, so neither pulls the
            // boss back to the other's position. This also removes what the last step left over or
            // overshot.
            if (NavMeshAgent* a = agent()) a->Warp(m_target);
            boss.transform().SetPosition(m_target);
            return TaskStatus::Success;
        }
        Animator* a = animator();
        // The fade is asked for only while jump2 is not the current state, so a running jump is
        // not started over on each frame.
        if (a && !a->GetCurrentState(0).IsName("Base Layer.jump2")) a->CrossFade("Base Layer.jump2", 0.1f);
        // Raised after the step was worked out, since the formula above takes the speed at the
        // start of the frame.
        m_speedNow += m_aspeed * dt;
        const Vector3 next = boss.transform().position() + m_dir * step;
        if (NavMeshAgent* agent = this->agent()) agent->Warp(next);
        boss.transform().SetPosition(next);
        // The charge is one move spread over frames: the tree runs the task again until it arrives.
        return TaskStatus::Failure;
    }

private:
    bool m_arrived = false;
    bool m_ready = false;
    Vector3 m_target;
    Vector3 m_dir;
    float m_remaining = 0;
    float m_speedNow = 0;
};

// Tells whether enough other enemies are left for the shield to be worth raising. The tree names
// the skill column that holds the threshold.
class IsShieldOk final : public EnemyCondition {
public:
    std::string m_param;
    static void Describe(TaskFields<IsShieldOk>& f) { f.Field("m_param", &IsShieldOk::m_param).Uses<std::string>("m_curSkillId"); }
    TaskStatus Update() override {
        EnemyBornManager* spawner = EnemyBornManager::Instance();
        // One is taken off the active count for the king himself. Without a spawner the result is
        // -1, which fails against a threshold of zero or more.
        const int others = spawner ? spawner->GetAvtiveEnemyCount() - 1 : -1;
        // Strictly greater: with a threshold of 2, four active enemies give 3 others and succeed,
        // while three give 2 and fail.
        return Result(static_cast<float>(others) > curSkill(vars(), m_param));
    }
};

// State 0 takes the shield down at once. Any other state raises it one second later and is passed
// on to the minions.
class SetKingShildStatu final : public EnemyAction {
public:
    int m_sKingStatu = 0;
    static void Describe(TaskFields<SetKingShildStatu>& f) { f.Field("m_sKingStatu", &SetKingShildStatu::m_sKingStatu); }
    TaskStatus Update() override {
        EnemyModel& king = *enemy();
        if (m_sKingStatu == 0) {
            shieldHold(king).Lower();
            // Lower() does nothing when no shield is recorded as up, so the minions are set back
            // to normal here in any case.
            switchMinions(0);
            return TaskStatus::Success;
        }
        // The first sound comes at half a second and the second with the shield itself, at one
        // second.
        playOn(king, "BOSS_dw_defense_2", 0.5f);
        const BossLife life(king);
        const int state = m_sKingStatu;
        TimerUtil::In(1.0f, TimerCall("SetKingShildStatu", [life, state] {
                          EnemyModel* k = life.get();
                          // The king's life ended during the second of waiting, so neither the
                          // hold nor the minions are touched.
                          if (!k) return;
                          playOn(*k, "BOSS_dw_defense_1");
                          // The hold is raised before the minions are switched, so something is
                          // already watching over the king's life when they become invincible.
                          shieldHold(*k).Raise(*k);
                          switchMinions(state);
                      }));
        return TaskStatus::Success;
    }
};

// The blow of a slam or a landing, `delay` s from now, unless the boss's life ended meanwhile.
void blowLater(EnemyModel& boss, float delay, float radius, float damage, bool shake, bool escape) {
    // Radius, damage and flags are fixed now and copied into the timer; only the position is read
    // when the blow falls, so it lands where the boss stands then.
    const BossLife life(boss);
    TimerUtil::In(delay, TimerCall("BossBlow", [life, radius, damage, shake, escape] {
                      EnemyModel* b = life.get();
                      // The escaping king is invincible, not dead: his blow still ends the level.
                      if (!b) return;
                      const bool hit = BossBlow(&b->gameObject(), b->transform(), damage, radius);
                      // Outside the hit test on purpose: the level's end and its saved mark come
                      // whether or not the blow reached anyone.
                      if (escape) {
                          EventBus::Global().send<ev::LEVEL1_GUID_OVER>();
                          SaveManager::Instance().SetGuidSpecial("guid_boss_1_1_1");
                      }
                      if (hit && shake) EventBus::Global().send<ev::SHAKECAMERA>(kShakeStrength, b->transform().position());
                  }));
}

// The shield slam. Its numbers come from the current skill, and the blow falls m_delay seconds
// after the task runs.
class SetShieldDown final : public EnemyAction {
public:
    float m_delay = 0;
    float m_radius = 0;
    float m_damage = 0;
    static void Describe(TaskFields<SetShieldDown>& f) {
        f.Field("m_delay", &SetShieldDown::m_delay)
            .Field("m_radius", &SetShieldDown::m_radius)
            .Field("m_damage", &SetShieldDown::m_damage)
            .Uses<std::string>("m_curSkillId")
            .Uses<int>("m_guidspecial");
    }
    void OnStart() override {
        if (!enemy()) return;
        // Radius and damage are overwritten from the skill table at each start, so values the tree
        // asset gives for these two fields have no effect. The delay does come from the asset.
        m_radius = curSkill(vars(), "param_5");
        m_damage = curSkill(vars(), "param_6");
    }
    TaskStatus Update() override {
        // Escape step 2 turns this slam into the one that ends the level. The step is read now, so
        // a change made during the delay no longer matters.
        blowLater(*enemy(), m_delay, m_radius, m_damage, true, vars().Get<int>("m_guidspecial") == 2);
        return TaskStatus::Success;
    }
};

// An area blow with numbers from tree variables. Unlike the shield slam, which fixes them at its
// start, this one reads them when the blow falls.
class SetRangeDamage final : public EnemyAction {
public:
    bool m_beShakeCam = true;
    float m_delay = 0;
    static void Describe(TaskFields<SetRangeDamage>& f) {
        f.Field("m_beShakeCam", &SetRangeDamage::m_beShakeCam)
            .Field("m_delay", &SetRangeDamage::m_delay)
            .Uses<float>("m_sharedRadius")
            .Uses<float>("m_sharedDamage");
    }
    TaskStatus Update() override {
        // Read when the blow falls, as the variables are then.
        const BossLife life(*enemy());
        BehaviorTree* tree = enemy()->GetBehaviorTree();
        const bool shake = m_beShakeCam;
        TimerUtil::In(m_delay, TimerCall("BossBlow", [life, tree, shake] {
                          EnemyModel* b = life.get();
                          // The tree is compared with the boss's present one before anything is
                          // read from it. A boss who was given another tree during the delay deals
                          // no blow.
                          if (!b || b->GetBehaviorTree() != tree || !tree) return;
                          const float radius = tree->GetVariable<float>("m_sharedRadius");
                          const float damage = tree->GetVariable<float>("m_sharedDamage");
                          const bool hit = BossBlow(&b->gameObject(), b->transform(), damage, radius);
                          if (hit && shake) EventBus::Global().send<ev::SHAKECAMERA>(kShakeStrength, b->transform().position());
                      }));
        return TaskStatus::Success;
    }
};

// Throws a pooled axe from the king's hand at m_target, with flight time, damage and radius taken
// from the current skill.
class AcThrowAxe final : public EnemyAction {
public:
    static void Describe(TaskFields<AcThrowAxe>& f) { f.Uses<Vector3>("m_target").Uses<std::string>("m_curSkillId"); }
    TaskStatus Update() override {
        // Played before the target is checked, so the king swings even when no axe leaves his
        // hand.
        crossFade("Base Layer.atk", 0.1f);
        const Vector3 target = vars().Get<Vector3>("m_target");
        if (target == Vector3::zero()) return TaskStatus::Success;
        const float seconds = curSkill(vars(), "param_4");
        // Here param_5 is the damage and param_6 the radius, the other way round from the shield
        // slam. The meaning of a column depends on the skill, so the reads cannot be shared
        // between the two tasks.
        const float damage = curSkill(vars(), "param_5");
        const float radius = curSkill(vars(), "param_6");
        EnemyModel& king = *enemy();
        // Falls back to the king's own position when the model has no right hand set.
        const Vector3 from = king.m_rhand ? king.m_rhand->transform().position() : king.transform().position();
        GameObject* axe = BattlePool::Spawn(AxeControl::kPoolName, from, Quaternion::identity());
        if (!axe) return TaskStatus::Success;
        axe->transform().SetForward(king.transform().forward());
        auto* control = axe->GetComponent<AxeControl>();
        // Added only if the spawned axe does not carry the control yet, so one axe does not
        // collect several.
        if (!control) control = axe->AddComponent<AxeControl>();
        control->ThrowAxe(target, radius, damage, seconds);
        return TaskStatus::Success;
    }
};

// ---------------------------------------------------------------------------- the cowboy

GameObject* findHang(EnemyModel* boss, std::string_view name) {
    if (!boss) return nullptr;
    Transform* t = boss->transform().FindDeep(name);
    return t ? &t->gameObject() : nullptr;
}

// Puts a fire bomb in the cowboy's hand. It stays there until AcFireFireBomb throws it; the two
// tasks share it through the host's fireBomb.
class AcCreateFireBomb final : public EnemyAction {
public:
    // Names the skill column that holds the bomb's item id. m_param names the column whose number
    // goes to initFireBomb as it is.
    std::string m_itemParam;
    std::string m_param = "param_4";
    std::string m_hangName = "Bip001 R Hand";
    static void Describe(TaskFields<AcCreateFireBomb>& f) {
        f.Field("m_itemParam", &AcCreateFireBomb::m_itemParam)
            .Field("m_param", &AcCreateFireBomb::m_param)
            .Field("m_hangName", &AcCreateFireBomb::m_hangName)
            .Uses<std::string>("m_curSkillId");
    }
    // The bone is searched for once, when the task is created. If the model has no bone of that
    // name, later runs make no bomb and still succeed.
    void Created() override { m_hang = Ref<GameObject>(findHang(enemy(), m_hangName)); }
    void OnStart() override {
        GameObject* hang = m_hang.get();
        if (!enemy() || !hang) return;
        EnemyModel& boss = *enemy();
        GameObject* bomb = BattlePool::Spawn(FireBomb::kPoolName, hang->transform().position(), Quaternion::identity());
        if (!bomb) return;
        // Replaces the reference to an earlier bomb, so AcFireFireBomb throws the newest one.
        host()->fireBomb = Ref<GameObject>(bomb);
        bomb->transform().SetForward(boss.transform().forward());
        auto* fire = bomb->GetComponent<FireBomb>();
        if (!fire) fire = bomb->AddComponent<FireBomb>();
        ItemUseData item;
        // The id comes out of the table as a float and has to become text again before the item
        // can be looked up.
        item.LoadDataById(numberText(curSkill(vars(), m_itemParam)));
        // Both ends of the damage range grow with the boss's item power: 10 to 20 at power 1.5
        // becomes 15 to 30.
        item.item_damage_lower *= boss.item_power;
        item.item_damage_upper *= boss.item_power;
        fire->initFireBomb(hang, DamageType::EnemyFireGround, item, curSkill(vars(), m_param));
        // Ties the bomb to this life of the boss, not just to his object, which may be used again
        // for a later one.
        fire->m_owner = BossLife(boss);
    }
    TaskStatus Update() override { return TaskStatus::Success; }

private:
    // A whole number gives its plain digits ("711"), as an id cell reads.
    static std::string numberText(float v) {
        const auto whole = static_cast<long long>(v);
        // 7.5 is cut to 7, which differs from the value, so the line below gives "7.500000"
        // instead.
        if (static_cast<float>(whole) == v) return std::to_string(whole);
        return std::to_string(v);
    }
    Ref<GameObject> m_hang;
};

// Throws the bomb made by AcCreateFireBomb at m_rpg_target, so that task has to run first.
class AcFireFireBomb final : public EnemyAction {
public:
    static void Describe(TaskFields<AcFireFireBomb>& f) { f.Uses<Vector3>("m_rpg_target"); }
    TaskStatus Update() override {
        const Vector3 target = vars().Get<Vector3>("m_rpg_target");
        GameObject* bomb = host()->fireBomb.get();
        // With no target the bomb stays with the host, so a later run can still throw it.
        if (target == Vector3::zero() || !bomb) return TaskStatus::Success;
        // Let go before the throw, so running the task again cannot throw the same bomb a second
        // time.
        host()->fireBomb.reset();
        auto* fire = bomb->GetComponent<FireBomb>();
        if (!fire) fire = bomb->AddComponent<FireBomb>();
        fire->ThrowFireBomb(target);
        return TaskStatus::Success;
    }
};

class HangPointEffect final : public EnemyAction {
public:
    std::string m_hangName = "Bone001";
    std::string m_effectId = "cowboyranshaoping";
    float m_delayTime = 0;
    static void Describe(TaskFields<HangPointEffect>& f) {
        f.Field("m_hangName", &HangPointEffect::m_hangName)
            .Field("m_effectId", &HangPointEffect::m_effectId)
            .Field("m_delayTime", &HangPointEffect::m_delayTime);
    }
    void Created() override { m_bone = Ref<GameObject>(findHang(enemy(), m_hangName)); }
    TaskStatus Update() override {
        // The bone was looked up at creation and is not searched for again, so a missing or
        // destroyed bone makes the task fail.
        if (!m_bone) return TaskStatus::Failure;
        const Ref<GameObject> bone = m_bone;
        const std::string id = m_effectId;
        // The timer gets copies of the bone reference and the id, not the task itself. It checks
        // the bone and not the boss's life, so the effect plays as long as the bone exists.
        TimerUtil::In(m_delayTime, TimerCall("HangPointEffect", [bone, id] {
                          if (GameObject* b = bone.get()) PlayEffectView::Play(id, 2.0f, Vector3::zero(), Quaternion::identity(), *b);
                      }));
        return TaskStatus::Success;
    }

private:
    Ref<GameObject> m_bone;
};

// ---------------------------------------------------------------------------- effects

class PlayEffect final : public EnemyAction {
public:
    std::string m_effectName;
    float m_destroy = 0;
    bool m_bWorld = false;
    // Used only for an effect placed in the world. The boss's own effect component is called at
    // once, whatever stands here.
    float m_delayPlay = 0;
    static void Describe(TaskFields<PlayEffect>& f) {
        f.Field("m_effectName", &PlayEffect::m_effectName)
            .Field("m_destroy", &PlayEffect::m_destroy)
            .Field("m_bWorld", &PlayEffect::m_bWorld)
            .Field("m_delayPlay", &PlayEffect::m_delayPlay);
    }
    TaskStatus Update() override {
        EnemyModel& boss = *enemy();
        // On the boss himself the name goes to his EffectOnBoss component; without that component
        // nothing plays and the task still succeeds.
        if (!m_bWorld) {
            if (auto* fx = boss.GetComponent<EffectOnBoss>()) fx->PlayEffect(m_effectName, m_destroy);
            return TaskStatus::Success;
        }
        const BossLife life(boss);
        const std::string id = m_effectName;
        const float lifetime = m_destroy;
        TimerUtil::In(m_delayPlay, TimerCall("PlayEffect", [life, id, lifetime] {
                          EnemyModel* b = life.get();
                          if (!b) return;
                          const Vector3 f = b->transform().forward();
                          // Only the turn about the vertical axis is kept, so a leaning boss does
                          // not tilt the effect. Forward (0, 0, 1) gives 0 degrees and (1, 0, 0)
                          // gives 90.
                          const float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
                          PlayEffectView::PlayAt(id, lifetime, b->transform().position(), Quaternion::Euler(0, yaw, 0));
                      }));
        return TaskStatus::Success;
    }
};

// ---------------------------------------------------------------------------- resets

void zero(Variables& v, std::initializer_list<const char*> floats) {
    for (const char* name : floats) v.Set<float>(name, 0.0f);
}
// The zero vector is what the throwing and close-up tasks take for "no target", so this clears the
// points instead of aiming at the world's origin.
void origin(Variables& v, std::initializer_list<const char*> points) {
    for (const char* name : points) v.Set<Vector3>(name, Vector3::zero());
}

// Puts the king's tree back to its starting values. A variable added to his tree that must not
// survive a restart has to be listed here and in Describe.
class ResetKingData final : public EnemyAction {
public:
    static void Describe(TaskFields<ResetKingData>& f) {
        f.Uses<int>("m_aiState").Uses<float>("m_aiTime").Uses<float>("m_TimeCount").Uses<float>("m_inviccbleTime")
            .Uses<float>("m_axeTime").Uses<Vector3>("m_target").Uses<Quaternion>("m_camRot").Uses<Vector3>("m_to")
            .Uses<Vector3>("m_from").Uses<float>("m_flyTim").Uses<float>("m_sheetTime").Uses<int>("m_guidspecial");
    }
    TaskStatus Update() override {
        Variables& v = vars();
        v.Set<int>("m_aiState", 0);
        zero(v, {"m_aiTime", "m_TimeCount", "m_inviccbleTime", "m_axeTime", "m_flyTim", "m_sheetTime"});
        origin(v, {"m_target", "m_to", "m_from"});
        v.Set<Quaternion>("m_camRot", Quaternion::identity());
        // Back to "no escape", so a slam after a restart is an ordinary one and does not end the
        // level.
        v.Set<int>("m_guidspecial", 0);
        return TaskStatus::Success;
    }
};

class ResetCowBoyData final : public EnemyAction {
public:
    static void Describe(TaskFields<ResetCowBoyData>& f) {
        f.Uses<Vector3>("m_nextTarget").Uses<int>("m_aiState").Uses<float>("m_aiTime").Uses<Vector3>("m_lastTarget")
            .Uses<float>("m_TimeCount").Uses<float>("m_aniTime").Uses<int>("m_currentBulletCount").Uses<float>("m_sheetTime")
            .Uses<Vector3>("m_rpg_target").Uses<float>("m_flyTim");
    }
    TaskStatus Update() override {
        Variables& v = vars();
        origin(v, {"m_nextTarget", "m_lastTarget", "m_rpg_target"});
        v.Set<int>("m_aiState", 0);
        // An empty magazine: IsAiClipEmpty succeeds from here until AcChangeOver or
        // SetWeaponProperty fills it.
        v.Set<int>("m_currentBulletCount", 0);
        zero(v, {"m_aiTime", "m_TimeCount", "m_aniTime", "m_sheetTime", "m_flyTim"});
        return TaskStatus::Success;
    }
};

// The same kind of reset for the third boss, whose tree keeps more timers, random ranges and
// counters than the other two.
class ResetBossShooterData final : public EnemyAction {
public:
    static void Describe(TaskFields<ResetBossShooterData>& f) {
        f.Uses<Vector3>("m_nextTarget").Uses<Vector3>("m_lastTarget").Uses<Vector3>("m_preTarget")
            .Uses<int>("m_currentBulletCount").Uses<float>("m_actionRandom").Uses<float>("m_changeRandom")
            .Uses<float>("m_lastOtherTime").Uses<int>("m_aiState").Uses<int>("m_ActType").Uses<float>("m_TimeCount")
            .Uses<int>("m_ActTimes").Uses<Vector3>("m_rpg_target").Uses<float>("m_r_aim").Uses<float>("m_ActRandParam")
            .Uses<float>("m_RandomAction").Uses<float>("m_RandomMin").Uses<float>("m_RandomMax").Uses<float>("m_AimTime")
            .Uses<float>("m_TimeCountParam").Uses<int>("m_EnterState").Uses<bool>("m_AttackMove");
    }
    TaskStatus Update() override {
        Variables& v = vars();
        origin(v, {"m_nextTarget", "m_lastTarget", "m_preTarget", "m_rpg_target"});
        // These are int variables, so they go through Set<int> in a loop of their own instead of
        // through zero().
        for (const char* name : {"m_currentBulletCount", "m_aiState", "m_ActType", "m_ActTimes", "m_EnterState"}) v.Set<int>(name, 0);
        zero(v, {"m_actionRandom", "m_changeRandom", "m_lastOtherTime", "m_TimeCount", "m_r_aim", "m_ActRandParam",
                 "m_RandomAction", "m_RandomMin", "m_RandomMax", "m_AimTime", "m_TimeCountParam"});
        v.Set<bool>("m_AttackMove", false);
        return TaskStatus::Success;
    }
};

// The level-1 escape's steps, as the tree writes and tests them (0 none, 1 armed, 2 the slam).
class IsGuidSpecialState final : public EnemyCondition {
public:
    int m_value = 0;
    static void Describe(TaskFields<IsGuidSpecialState>& f) {
        f.Field("m_value", &IsGuidSpecialState::m_value).Uses<int>("m_guidspecial");
    }
    TaskStatus Update() override { return Result(vars().Get<int>("m_guidspecial") == m_value); }
};

// Writes the escape step without checking it. Step 2 must be set before SetShieldDown updates,
// because that task reads it then to decide whether its blow ends the level.
class SetGuidSpecialState final : public EnemyAction {
public:
    int m_value = 0;
    static void Describe(TaskFields<SetGuidSpecialState>& f) {
        f.Field("m_value", &SetGuidSpecialState::m_value).Uses<int>("m_guidspecial");
    }
    TaskStatus Update() override {
        vars().Set<int>("m_guidspecial", m_value);
        return TaskStatus::Success;
    }
};

}  // namespace

// Run once, through RegisterEnemyAi, before the cache loads a tree. A new boss task needs its line
// here as well as its class.
void RegisterBossTasks() {
    TaskRegistry::Register<KingInit>("KingInit");
    TaskRegistry::Register<SetBossInit>("SetBossInit");
    TaskRegistry::Register<SetKingSkillStatus>("SetKingSkillStatus");
    TaskRegistry::Register<SetCowBoySkillStatus>("SetCowBoySkillStatus");
    TaskRegistry::Register<MoveToTarget>("MoveToTarget");
    TaskRegistry::Register<IsShieldOk>("IsShieldOk");
    TaskRegistry::Register<SetKingShildStatu>("SetKingShildStatu");
    TaskRegistry::Register<SetShieldDown>("SetShieldDown");
    TaskRegistry::Register<SetRangeDamage>("SetRangeDamage");
    TaskRegistry::Register<AcThrowAxe>("AcThrowAxe");
    TaskRegistry::Register<AcCreateFireBomb>("AcCreateFireBomb");
    TaskRegistry::Register<AcFireFireBomb>("AcFireFireBomb");
    TaskRegistry::Register<HangPointEffect>("HangPointEffect");
    TaskRegistry::Register<PlayEffect>("PlayEffect");
    TaskRegistry::Register<ResetKingData>("ResetKingData");
    TaskRegistry::Register<ResetCowBoyData>("ResetCowBoyData");
    TaskRegistry::Register<ResetBossShooterData>("ResetBossShooterData");
    TaskRegistry::Register<IsGuidSpecialState>("IsGuidSpecialState");
    TaskRegistry::Register<SetGuidSpecialState>("SetGuidSpecialState");
}

}  // namespace hl::ai
