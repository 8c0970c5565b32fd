/*
 * Runs one behaviour tree for its component: swaps trees, starts, pauses, stops and switches
 * state, and ticks the current state's root. Changes to the tree go through whenIdle, which runs
 * them at once or, while a tick or another change is in progress, queues them for runDeferred.
 * That keeps nodes from being aborted or destroyed while their own code is still on the call
 * stack. The task instances are built on the first start and survive stops and restarts; SetTree
 * with a different asset replaces them.
 */
#include "platform/bt/BehaviorTree.h"

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/bt/Nodes.h"
#include "platform/bt/TreeLoader.h"

namespace hl {

BehaviorTree::BehaviorTree() = default;
BehaviorTree::~BehaviorTree() = default;

void RegisterBehaviorTreeComponents() { ComponentRegistry::Register<BehaviorTree>("BehaviorTree"); }

void BehaviorTree::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("startWhenEnabled", startWhenEnabled);
    r.Read("restartWhenComplete", restartWhenComplete);
    std::string name;
    if (r.Read("tree", name)) {
        auto loaded = TreeLoader::Load(name);
        // Thrown before SetTree, so the component keeps the tree it had, though the two flags
        // above are already read.
        if (!loaded) throw FieldError("field \"tree\": " + loaded.error);
        SetTree(loaded.tree);
    }
}

void BehaviorTree::whenIdle(std::function<void()> op) {
    if (busy_) {
        deferred_.push_back(std::move(op));
        return;
    }
    // Set during op as well, so a change requested by an OnEnd or OnAwake hook inside op is queued
    // and not nested in it.
    busy_ = true;
    op();
    busy_ = false;
    runDeferred();
}

void BehaviorTree::runDeferred() {
    // Hooks run by a deferred call may ask for more; a tree that keeps doing so is cut off.
    for (int round = 0; round < 64 && !deferred_.empty(); ++round) {
        // The batch is moved out because its operations may push to deferred_ while the loop walks
        // it; what they add runs in the next round.
        auto ops = std::move(deferred_);
        deferred_.clear();
        busy_ = true;
        for (auto& op : ops) op();
        busy_ = false;
    }
    if (!deferred_.empty()) {
        LogSystem::Logger::Error("BehaviorTree: " + gameObject().name() + " keeps asking for tree changes; dropped");
        deferred_.clear();
    }
}

bool BehaviorTree::ensureInstance() {
    if (instance_) return true;
    if (!asset_) return false;
    instance_ = std::make_unique<bt::TreeInstance>(*asset_, *this, vars_);
    instance_->Awake();
    return true;
}

// Finds the running root through state_, so callers must abort before they change state_.
void BehaviorTree::abortCurrent() {
    if (instance_) instance_->root(state_).Abort();
}

void BehaviorTree::SetTree(std::shared_ptr<const TreeAsset> tree) {
    whenIdle([this, tree = std::move(tree)]() mutable {
        if (tree == asset_) return;
        // The order matters: OnEnd hooks may still use the old variables, and the nodes hold
        // references into the old asset, so they go before it is released.
        abortCurrent();
        instance_.reset();
        asset_ = std::move(tree);
        vars_.Clear();
        state_ = 0;
        status_ = TaskStatus::Inactive;
        if (!asset_) {
            run_ = Run::Stopped;
            return;
        }
        // Variables must be declared before ensureInstance, because a bound task field looks up
        // its variable's index once, when the instance is built.
        for (const auto& d : asset_->variables()) vars_.Declare(d.name, d.initial);
        for (const auto& d : asset_->globals())
            if (!GlobalVariables().Declare(d.name, d.initial))
                LogSystem::Logger::Error(asset_->file() + ": shared variable '" + d.name + "' is already declared as " +
                                         GlobalVariables().TypeNameOf(d.name));
        state_ = asset_->startState();
        if (run_ == Run::Completed) run_ = Run::Running;
        // A stopped tree gets its instance at the next EnableBehavior; a paused one gets it now
        // but stays paused.
        if (run_ != Run::Stopped) ensureInstance();
    });
}

void BehaviorTree::EnableBehavior() {
    whenIdle([this] {
        if (!asset_ || run_ == Run::Running) return;
        // A paused tree keeps its status and its active nodes, so running leaves go on without a
        // second OnStart.
        if (run_ != Run::Paused) status_ = TaskStatus::Inactive;
        run_ = Run::Running;
        ensureInstance();
    });
}

void BehaviorTree::DisableBehavior(bool pause) {
    whenIdle([this, pause] {
        if (pause) {
            if (run_ == Run::Running) run_ = Run::Paused;
            return;
        }
        abortCurrent();
        run_ = Run::Stopped;
        status_ = TaskStatus::Inactive;
    });
}

void BehaviorTree::Restart() {
    whenIdle([this] {
        abortCurrent();
        // Reset after the abort, so values written by OnEnd hooks do not outlive the restart.
        vars_.ResetToDefaults();
        if (asset_) state_ = asset_->startState();
        status_ = TaskStatus::Inactive;
        if (run_ == Run::Completed) run_ = Run::Running;
    });
}

bool BehaviorTree::SetState(std::string_view name) {
    // The name is looked up now, so the result is known even when the switch itself has to wait
    // for the tick to end.
    const int index = asset_ ? asset_->StateIndex(name) : -1;
    if (index < 0) {
        LogSystem::Logger::Error("BehaviorTree: " + (asset_ ? asset_->file() : std::string("no tree")) +
                                 " has no state '" + std::string(name) + "'");
        return false;
    }
    whenIdle([this, index] {
        abortCurrent();
        state_ = static_cast<std::size_t>(index);
        status_ = TaskStatus::Inactive;
        if (run_ == Run::Completed) run_ = Run::Running;
    });
    return true;
}

const std::string& BehaviorTree::state() const {
    static const std::string none;
    return asset_ ? asset_->stateName(state_) : none;
}

void BehaviorTree::Tick() {
    // A Tick called from one of the tree's own hooks is dropped, not queued.
    if (busy_ || run_ != Run::Running || !instance_) return;
    busy_ = true;
    status_ = instance_->root(state_).Tick();
    // With restartWhenComplete on, run_ stays Running and the finished root is simply entered
    // afresh on the next tick.
    if (status_ != TaskStatus::Running && !restartWhenComplete) run_ = Run::Completed;
    busy_ = false;
    runDeferred();
}

void BehaviorTree::OnEnable() {
    if (startWhenEnabled) EnableBehavior();
}

void BehaviorTree::OnDisable() { DisableBehavior(false); }

void BehaviorTree::Update() {
    if (Time::deltaTime() > 0.0f) Tick();
}

}  // namespace hl
