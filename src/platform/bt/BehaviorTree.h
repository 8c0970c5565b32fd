#pragma once
// The behaviour-tree component of an enemy (or any object). It holds the tree's variables, builds
// its own task instances from a shared TreeAsset and ticks once per frame while game time runs
// (nothing happens while the game is paused at time scale 0).
//
// Enable / disable / restart, as the game uses them:
//   EnableBehavior       starts (or resumes a paused tree); the first start builds the task
//                        instances and runs every task's OnAwake
//   DisableBehavior      stops: running tasks get OnEnd, the next start begins at the root again;
//                        DisableBehavior(true) pauses instead, leaving running tasks as they are
//   Restart              running tasks get OnEnd, every variable goes back to its declared default
//                        and the start state begins again from its root
//   SetState(name)       leaves the running state (OnEnd) and runs another of the file's states
// The component itself: enabling it starts the tree when startWhenEnabled is on; disabling it (or
// deactivating its object) stops the tree. Calls made by the tree's own tasks during a tick take
// effect right after that tick.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/bt/Task.h"
#include "platform/bt/TreeAsset.h"
#include "platform/bt/Variables.h"

namespace hl {

namespace bt {
class TreeInstance;
}

class BehaviorTree : public Component {
public:
    BehaviorTree();
    ~BehaviorTree() override;

    // Scene fields: "tree" (a file name under trees/), "startWhenEnabled", "restartWhenComplete".
    // A tree that does not load throws FieldError, so the scene file is refused with the reason.
    void Deserialize(const nlohmann::json& fields) override;

    // Replaces the tree: the old one's running tasks get OnEnd, the variables become the new
    // tree's declared defaults and its shared variables are declared. A running tree goes on
    // running with the new one. The same asset again changes nothing; null clears the tree.
    void SetTree(std::shared_ptr<const TreeAsset> tree);
    const std::shared_ptr<const TreeAsset>& tree() const { return asset_; }

    void EnableBehavior();
    void DisableBehavior(bool pause = false);
    void Restart();
    // False (and a log line) for a state the file does not have.
    bool SetState(std::string_view name);
    // The current state's name; empty without a tree.
    const std::string& state() const;

    // One tick now; the component calls it every frame with game time running.
    void Tick();

    bool isRunning() const { return run_ == Run::Running; }
    bool isPaused() const { return run_ == Run::Paused; }
    // Running while the current pass runs; its result once it finished; Inactive when stopped.
    TaskStatus executionStatus() const { return status_; }

    // The tree's variables, readable and writable by name from outside the tree.
    Variables& variables() { return vars_; }
    const Variables& variables() const { return vars_; }
    template <class T>
    T GetVariable(std::string_view name) const {
        return vars_.Get<T>(name);
    }
    template <class T>
    bool SetVariable(std::string_view name, std::type_identity_t<T> value) {
        return vars_.Set<T>(name, std::move(value));
    }

    // The generator random composites use; the run's global one unless set.
    Random& random() const { return random_ ? *random_ : Random::Global(); }
    void SetRandom(Random* random) { random_ = random; }

    // Start the tree when the component becomes enabled.
    bool startWhenEnabled = true;
    // Start the tree over once a pass finishes (on the next tick); else stop with its result.
    bool restartWhenComplete = true;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Run { Stopped, Running, Paused, Completed };

    bool ensureInstance();
    void abortCurrent();
    // Runs `op` now, or right after the tick in progress.
    void whenIdle(std::function<void()> op);
    void runDeferred();

    std::shared_ptr<const TreeAsset> asset_;
    std::unique_ptr<bt::TreeInstance> instance_;
    Variables vars_;
    std::size_t state_ = 0;
    Run run_ = Run::Stopped;
    TaskStatus status_ = TaskStatus::Inactive;
    Random* random_ = nullptr;
    bool busy_ = false;
    std::vector<std::function<void()>> deferred_;
};

// Registers BehaviorTree by that name for scene and prefab files.
void RegisterBehaviorTreeComponents();

}  // namespace hl
