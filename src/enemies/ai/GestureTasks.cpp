// Hurt reactions, gestures and plain animation steps.
#include "enemies/ai/EnemyTask.h"
#include "enemies/ai/TaskGroups.h"
#include "platform/EventBus.h"
#include "platform/anim/Animator.h"

namespace hl::ai {
namespace {

// A light hit staggers for 0.4 s, a harder one for 1.1 s.
class AcPlayHit final : public EnemyAction {
public:
    static void Describe(TaskFields<AcPlayHit>& f) { f.Uses<int>("m_hit").Uses<float>("m_aiTime"); }
    TaskStatus Update() override {
        // A count of 0 is the light hit; 1 or more is the heavy one.
        const bool light = vars().Get<int>("m_hit") < 1;
        crossFade(light ? "DownMask2.light5" : "DownMask2.heavy6", 0.1f);
        // m_aiTime holds the moment the stagger ends, not its length: a light hit at 20.0 sets
        // 20.4, a heavy one 21.1.
        vars().Set<float>("m_aiTime", DeadlineIn(now(), light ? 0.4f : 1.1f));
        return TaskStatus::Success;
    }
};

// Calls the others forward: one of two gestures, or none, by a draw out of 100.
class AcPlaySummon final : public EnemyAction {
public:
    static void Describe(TaskFields<AcPlaySummon>& f) { f.Uses<float>("m_aiTime"); }
    TaskStatus Update() override {
        // Draws of 0 to 29 play the first gesture, 30 to 59 the second, and from 60 up neither.
        const int r = random().Range(0, 100);
        float seconds = 0.0f;
        if (r < 30) {
            crossFade("DownMask2.gesture_summon01", 0.5f);
            seconds = 1.0f;
        } else if (r < 60) {
            crossFade("DownMask2.gesture_summon02", 0.5f);
            seconds = 1.7f;
        }
        // With no gesture the deadline is the current time, so m_aiTime adds no wait. The other
        // two leave 1.0 s or 1.7 s for the gesture to play.
        vars().Set<float>("m_aiTime", DeadlineIn(now(), seconds));
        return TaskStatus::Success;
    }
};

template <FixedString State>
class FadeTo final : public EnemyAction {
public:
    // Succeeds as soon as the fade is requested and sets no timer, so a tree that must wait for
    // the pose needs its own delay.
    TaskStatus Update() override {
        crossFade(State.view(), 0.5f);
        return TaskStatus::Success;
    }
};

class PlayAnimByName final : public EnemyAction {
public:
    std::string m_AnimName;
    static void Describe(TaskFields<PlayAnimByName>& f) { f.Field("m_AnimName", &PlayAnimByName::m_AnimName); }
    TaskStatus Update() override {
        // Play takes no fade time, unlike CrossFadeAnimByName. Without an animator the step still
        // succeeds, so a missing one does not stop the tree's sequence.
        if (Animator* a = animator()) a->Play(m_AnimName);
        return TaskStatus::Success;
    }
};

class CrossFadeAnimByName final : public EnemyAction {
public:
    std::string m_AnimName;
    // Passed to crossFade as seconds; left at 0, it asks for a change without a blend.
    float m_TransitionTime = 0;
    static void Describe(TaskFields<CrossFadeAnimByName>& f) {
        f.Field("m_AnimName", &CrossFadeAnimByName::m_AnimName)
            .Field("m_TransitionTime", &CrossFadeAnimByName::m_TransitionTime);
    }
    TaskStatus Update() override {
        crossFade(m_AnimName, m_TransitionTime);
        return TaskStatus::Success;
    }
};

}  // namespace

void RegisterGestureTasks() {
    TaskRegistry::Register<AcPlayHit>("AcPlayHit");
    TaskRegistry::Register<AcPlaySummon>("AcPlaySummon");
    // The state name is a template argument, so each idle pose is a type of its own and needs no
    // field set in the tree.
    TaskRegistry::Register<FadeTo<"Base Layer.Idle">>("AcPlayIdle");
    TaskRegistry::Register<FadeTo<"Base Layer.stand_jiqiang">>("AcPlayMachiIdle");
    TaskRegistry::Register<PlayAnimByName>("PlayAnimByName");
    TaskRegistry::Register<CrossFadeAnimByName>("CrossFadeAnimByName");
}

}  // namespace hl::ai
