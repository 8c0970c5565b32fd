// The enemy's life and what it tells the rest of the battle: alerts, sounds, the escape and
// success of a mode, waves, the melee blow.
#include "arena/AudioMusicManager.h"
#include "battle/spawner/EnemyBornManager.h"
#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "enemies/ai/EnemyAiHost.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "enemies/model/EnemyEffects.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/targeting/SceneNodes.h"
#include "platform/TimerUtil.h"

namespace hl::ai {
namespace {

// Supplies the tree tasks through which an enemy reports to the rest of the battle and changes its
// own standing: sounds, attack and victory events, wave checks, facing, effects and removal. Most
// act at once and succeed, so a tree can chain them without waiting. Delayed work goes through
// TimerUtil, and its callbacks hold Refs because the enemy may be gone when they run. What has to
// last between runs lives in tree variables such as m_alert and m_wave, or on the host, which
// keeps the effects already made.
class IsAiLoaded final : public EnemyCondition {
public:
    TaskStatus Update() override { return Result(enemy()->Loaded()); }
};

class AcAlert final : public EnemyAction {
public:
    TaskStatus Update() override {
        enemy()->PlayAlert();
        return TaskStatus::Success;
    }
};

// The one-time attack warning.
class SetAcAlert final : public EnemyAction {
public:
    static void Describe(TaskFields<SetAcAlert>& f) { f.Uses<bool>("m_alert"); }
    TaskStatus Update() override {
        // Fails on every run after the first, so whatever a sequence puts behind this task happens
        // once as long as m_alert stays set.
        if (vars().Get<bool>("m_alert")) return TaskStatus::Failure;
        vars().Set<bool>("m_alert", true);
        return TaskStatus::Success;
    }
};

// 1 makes the enemy invincible, 0 normal again.
class SetActorStatus final : public EnemyAction {
public:
    int m_status = 1;
    static void Describe(TaskFields<SetActorStatus>& f) { f.Field("m_status", &SetActorStatus::m_status); }
    TaskStatus Update() override {
        // Any value other than the Invincible one means normal, so a status of 2 also ends the
        // invincibility.
        enemy()->SetState(m_status == static_cast<int>(E_ENEMY_STATE::Invincible) ? E_ENEMY_STATE::Invincible
                                                                                  : E_ENEMY_STATE::Normal);
        return TaskStatus::Success;
    }
};

// Parks the enemy 4 s later.
class AcDestroy final : public EnemyAction {
public:
    TaskStatus Update() override {
        enemy()->RemoveSelf();
        return TaskStatus::Success;
    }
};

// Destroys the object itself, while AcDestroy only parks the enemy. Nothing here touches the enemy
// after the call.
class RemoveObject final : public EnemyAction {
public:
    TaskStatus Update() override {
        Destroy(&enemy()->gameObject());
        return TaskStatus::Success;
    }
};

class EscapeSucess final : public EnemyAction {
public:
    TaskStatus Update() override {
        enemy()->EscapeSucess();
        return TaskStatus::Success;
    }
};

// The mode is won a second later, whatever became of the enemy meanwhile (unless its object was
// reused for another enemy).
class AcGameSucess final : public EnemyAction {
public:
    TaskStatus Update() override {
        // Asked again when the timer runs out. If it no longer leads to an enemy, no event is
        // sent. A death in between is not checked, so it does not stop the win.
        Ref<EnemyModel> self(enemy());
        TimerUtil::In(1.0f, TimerCall("AcGameSucess", [self] {
                          if (EnemyModel* e = self.get()) EventBus::Global().send<ev::GAMESUCESS_MODE>(*e);
                      }));
        return TaskStatus::Success;
    }
};

// Plays on the enemy's own audio source and leaves the delay to the audio manager, unlike
// AcPlayEffectVoice, which waits on a timer. Without a manager it succeeds silently.
class PlayAudio final : public EnemyAction {
public:
    std::string m_audioName;
    float m_delay = 0;
    static void Describe(TaskFields<PlayAudio>& f) {
        f.Field("m_audioName", &PlayAudio::m_audioName).Field("m_delay", &PlayAudio::m_delay);
    }
    TaskStatus Update() override {
        if (AudioMusicManager* audio = AudioMusicManager::Instance())
            audio->PlayEffectByID(m_audioName, enemy()->m_Audio, m_delay);
        return TaskStatus::Success;
    }
};

// Off: stops the sound. On: plays it after the delay, once, or twice when asked for two or more.
class AcPlayEffectVoice final : public EnemyAction {
public:
    static void Describe(TaskFields<AcPlayEffectVoice>& f) {
        f.Uses<std::string>("m_voiceName").Uses<int>("m_playTimes").Uses<bool>("m_IsPlay").Uses<float>("m_DelayTime");
    }
    TaskStatus Update() override {
        AudioMusicManager* audio = AudioMusicManager::Instance();
        // Missing audio must not hold up the enemy's behaviour, so this counts as success.
        if (!audio) return TaskStatus::Success;
        const std::string name = vars().Get<std::string>("m_voiceName");
        // Decided before the count and delay are read, since stopping needs only the name.
        if (!vars().Get<bool>("m_IsPlay")) {
            audio->StopEffectByID(name);
            return TaskStatus::Success;
        }
        // Limits the count to one or two: 0 and 1 give 1, while 2 and 5 both give 2.
        const int times = vars().Get<int>("m_playTimes") < 2 ? 1 : 2;
        Ref<AudioSource> source(enemy()->m_Audio);
        // Name and count are copied at this moment, so later changes to the variables do not
        // affect a sound already waiting. The manager is looked up again inside, because it may
        // have gone during the delay.
        TimerUtil::In(vars().Get<float>("m_DelayTime"), TimerCall("AcPlayEffectVoice", [name, times, source] {
                          AudioMusicManager* a = AudioMusicManager::Instance();
                          if (!a || !source) return;
                          if (times == 1)
                              a->PlayEffectByID(name, source.get());
                          else
                              a->PlayEffectByIDSpecityTimes(name, source.get(), times);
                      }));
        return TaskStatus::Success;
    }
};

// The melee blow: dealt by the enemy's own hand-attack component, shown on the screen.
class AcHandAttack final : public EnemyAction {
public:
    static void Describe(TaskFields<AcHandAttack>& f) { f.Uses<int>("m_attactId"); }
    TaskStatus Update() override {
        GameObject& self = enemy()->gameObject();
        // Sent on the enemy's own object, with that object as the argument, so only its own
        // components hear it. The display event below goes to the global bus instead.
        self.Events().send<ev::HAND_ATTACK>(&self);
        EventBus::Global().send<ev::SHOW_ZOMBIE_ATTACK>(*enemy(), vars().Get<int>("m_attactId"));
        return TaskStatus::Success;
    }
};

// Only shows the blow, after a delay. It sends no HAND_ATTACK, so unlike AcHandAttack it does not
// ask the enemy's component to deal one.
class SetZombieAttack final : public EnemyAction {
public:
    int m_hand = 0;
    float m_delay = 0;
    static void Describe(TaskFields<SetZombieAttack>& f) {
        f.Field("m_hand", &SetZombieAttack::m_hand).Field("m_delay", &SetZombieAttack::m_delay);
    }
    TaskStatus Update() override {
        Ref<EnemyModel> self(enemy());
        // Copied so that the callback does not depend on the task itself, which may be gone or set
        // differently when the delay ends.
        const int hand = m_hand;
        TimerUtil::In(m_delay, TimerCall("SetZombieAttack", [self, hand] {
                          if (EnemyModel* e = self.get()) EventBus::Global().send<ev::SHOW_ZOMBIE_ATTACK>(*e, hand);
                      }));
        return TaskStatus::Success;
    }
};

// Faces the way the cover of its last attack point faces.
class FixRotation final : public EnemyAction {
public:
    TaskStatus Update() override {
        const auto& points = enemy()->attack_pos;
        // Guards back(), which must not be called on an empty list. Without attack points, or when
        // the cover is not found, the enemy keeps its rotation and the task still succeeds.
        if (points.empty()) return TaskStatus::Success;
        if (GameObject* cover = FindSceneNode(CoverNodeName(points.back())))
            enemy()->transform().SetRotation(cover->transform().rotation());
        return TaskStatus::Success;
    }
};

class AcSetPosition final : public EnemyAction {
public:
    static void Describe(TaskFields<AcSetPosition>& f) { f.Uses<Ref<GameObject>>("m_target").Uses<Vector3>("m_targetPos"); }
    TaskStatus Update() override {
        Transform& self = enemy()->transform();
        // A target object wins over m_targetPos and also gives its rotation. With a bare position
        // the enemy gets a default rotation and loses the heading it had.
        if (GameObject* target = vars().GetObject("m_target"))
            self.SetPositionAndRotation(target->transform().position(), target->transform().rotation());
        else
            self.SetPositionAndRotation(vars().Get<Vector3>("m_targetPos"), Quaternion());
        return TaskStatus::Success;
    }
};

// Succeeds once a wave newer than the one the enemy came with has started. An enemy sees the
// waves from the start of each of its lives.
class IsNewWave final : public EnemyCondition {
public:
    static void Describe(TaskFields<IsNewWave>& f) { f.Uses<int>("m_wave"); }
    // Takes the current wave as the starting mark, so the wave the enemy came with does not count
    // as new.
    void Created() override {
        if (!enemy()) return;
        life_ = enemy()->Life();
        vars().Set<int>("m_wave", EnemyBornManager::LastWave());
    }
    TaskStatus Update() override {
        const int last = EnemyBornManager::LastWave();
        // The object can be reused for another enemy, and waves from the earlier life must not
        // count. With a mark of 3 and wave 5 running, a new life sets the mark to 5 and fails, and
        // wave 6 is the first to succeed.
        if (life_ != enemy()->Life()) {
            life_ = enemy()->Life();
            vars().Set<int>("m_wave", last);
            return TaskStatus::Failure;
        }
        if (last <= vars().Get<int>("m_wave")) return TaskStatus::Failure;
        // Moves the mark, so a wave is reported once. If two waves have started since the last
        // check, going from 3 to 5, that gives a single success.
        vars().Set<int>("m_wave", last);
        return TaskStatus::Success;
    }

private:
    std::uint32_t life_ = 0;
};

// A table effect on the enemy, made once per id and shown or hidden. The effect table's reader has
// the two flag columns the other way round: "loop" says whether the effect sticks to its owner.
class ShowEffect final : public EnemyAction {
public:
    bool m_IsShow = false;
    static void Describe(TaskFields<ShowEffect>& f) { f.Field("m_IsShow", &ShowEffect::m_IsShow).Uses<int>("m_effectID"); }
    TaskStatus Update() override {
        const int id = vars().Get<int>("m_effectID");
        // The slot belongs to the host and not to this task, so one ShowEffect can hide what
        // another one showed under the same id.
        Ref<GameObject>& slot = host()->effects[id];
        // An empty slot means the effect was not made yet or its object is gone, as happens after
        // a timed effect ends. Either way it is made anew, even when the task is set to hide.
        if (!slot) slot = Ref<GameObject>(make(id));
        if (GameObject* fx = slot.get()) fx->SetActive(m_IsShow);
        return TaskStatus::Success;
    }

private:
    GameObject* make(int id) {
        const auto& table = data::effectConfig::Instance();
        const auto path = table.getById(id, "path");
        // No row, "-1" and an empty path all mean there is no effect. The slot then stays empty
        // and the table is asked again on the next run.
        if (!path || *path == "-1" || path->empty()) return nullptr;
        GameObject& owner = enemy()->gameObject();
        // With 1 the owner is handed to Make, otherwise the effect is made without one.
        const bool stays = table.getIntById(id, "loop") == 1;
        GameObject* fx = EnemyEffects::Make(*path, stays ? &owner : nullptr);
        if (!fx) return nullptr;
        // Set in both cases, so an effect made without an owner still starts where the enemy
        // stands.
        fx->transform().SetPositionAndRotation(owner.transform().position(), owner.transform().rotation());
        // Starts hidden, and Update then applies m_IsShow.
        fx->SetActive(false);
        const float time = table.getFloatById(id, "time");
        // The time counts from the making of the effect, not from when it is shown. Zero or less
        // sets no limit.
        if (time > 0) Destroy(fx, time);
        return fx;
    }
};

}  // namespace

// The string is the key a task is registered under, so it has to stay the same when a class is
// renamed.
void RegisterSignalTasks() {
    TaskRegistry::Register<IsAiLoaded>("IsAiLoaded");
    TaskRegistry::Register<AcAlert>("AcAlert");
    TaskRegistry::Register<SetAcAlert>("SetAcAlert");
    TaskRegistry::Register<SetActorStatus>("SetActorStatus");
    TaskRegistry::Register<AcDestroy>("AcDestroy");
    TaskRegistry::Register<RemoveObject>("RemoveObject");
    TaskRegistry::Register<EscapeSucess>("EscapeSucess");
    TaskRegistry::Register<AcGameSucess>("AcGameSucess");
    TaskRegistry::Register<PlayAudio>("PlayAudio");
    TaskRegistry::Register<AcPlayEffectVoice>("AcPlayEffectVoice");
    TaskRegistry::Register<AcHandAttack>("AcHandAttack");
    TaskRegistry::Register<SetZombieAttack>("SetZombieAttack");
    TaskRegistry::Register<FixRotation>("FixRotation");
    TaskRegistry::Register<AcSetPosition>("AcSetPosition");
    TaskRegistry::Register<IsNewWave>("IsNewWave");
    TaskRegistry::Register<ShowEffect>("ShowEffect");
}

}  // namespace hl::ai
