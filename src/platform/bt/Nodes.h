#pragma once
// The running form of a tree: one node object per node of the file, per BehaviorTree component.
// Composites remember which child runs, so a Running leaf is resumed on the next tick instead of
// the tree being walked from its first child again.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/bt/Task.h"
#include "platform/bt/TreeAsset.h"

namespace hl {
class BehaviorTree;
}

namespace hl::bt {

class Node {
public:
    explicit Node(const NodeDef& def) : def_(def) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Enters the node if it is not running, runs it once and leaves it when it finishes.
    TaskStatus Tick();
    // Stops a running node (OnEnd for every running leaf below it); nothing when inactive.
    void Abort();
    bool active() const { return active_; }
    // Running while active; the last result after finishing; Inactive when never run or aborted.
    TaskStatus status() const { return status_; }
    const NodeDef& def() const { return def_; }

    std::vector<std::unique_ptr<Node>> children;

protected:
    virtual void Enter() {}
    virtual TaskStatus Run() = 0;
    // After finishing or when aborted. Composites abort children still running.
    virtual void Leave();

private:
    const NodeDef& def_;
    bool active_ = false;
    TaskStatus status_ = TaskStatus::Inactive;
};

class LeafNode final : public Node {
public:
    LeafNode(const NodeDef& def, std::unique_ptr<Task> task, BehaviorTree& tree);
    Task& task() { return *task_; }

private:
    void Enter() override { task_->OnStart(); }
    TaskStatus Run() override;
    void Leave() override { task_->OnEnd(); }
    std::unique_ptr<Task> task_;
};

// Every state's node tree for one owner, built from the asset; fields are bound to `vars`.
class TreeInstance {
public:
    TreeInstance(const TreeAsset& asset, BehaviorTree& owner, Variables& vars);
    // OnAwake of every task, in file order.
    void Awake();
    Node& root(std::size_t state) { return *roots_[state]; }
    std::size_t stateCount() const { return roots_.size(); }

private:
    std::unique_ptr<Node> build(const NodeDef& def);

    BehaviorTree& owner_;
    Variables& vars_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Task*> tasks_;
};

}  // namespace hl::bt
