/*
 * Turns a tree asset into node objects and runs them. TreeInstance builds one root per state and
 * binds each task's fields; after that a tick goes down from the root through Node::Tick, which
 * wraps each node's Run in Enter and Leave, and the status comes back up. Composites keep their
 * position between ticks, so a Running result is resumed where it stopped. Finishing or aborting a
 * node aborts whatever still runs below it.
 */
#include "platform/bt/Nodes.h"

#include <algorithm>
#include <numeric>

#include "platform/bt/BehaviorTree.h"

namespace hl::bt {

TaskStatus Node::Tick() {
    if (!active_) {
        active_ = true;
        status_ = TaskStatus::Running;
        Enter();
    }
    TaskStatus s = Run();
    if (s == TaskStatus::Inactive) s = TaskStatus::Failure;  // a task that reports nothing did not succeed
    status_ = s;
    if (s != TaskStatus::Running) {
        // Cleared before Leave, so an Abort that arrives during Leave returns at once and Leave
        // cannot run twice for one entry.
        active_ = false;
        Leave();
    }
    return s;
}

void Node::Abort() {
    if (!active_) return;
    active_ = false;
    status_ = TaskStatus::Inactive;
    Leave();
}

// Children that already finished are inactive and ignore the Abort. This is what ends the
// remaining children when a parallel is decided early.
void Node::Leave() {
    for (auto& c : children) c->Abort();
}

namespace {

// Runs on through succeeding children within one tick. If child 0 succeeds and child 1 is Running,
// index_ stays 1 and the next tick starts at child 1. With no children it succeeds.
class SequenceNode final : public Node {
public:
    using Node::Node;

private:
    void Enter() override { index_ = 0; }
    TaskStatus Run() override {
        while (index_ < children.size()) {
            const TaskStatus s = children[index_]->Tick();
            if (s != TaskStatus::Success) return s;
            ++index_;
        }
        return TaskStatus::Success;
    }
    std::size_t index_ = 0;
};

// Tries its children in `order_` until one succeeds.
class SelectorNode : public Node {
public:
    using Node::Node;

protected:
    void Enter() override {
        order_.resize(children.size());
        // Starts as file order, 0 to n-1; a subclass may rearrange it after this call.
        std::iota(order_.begin(), order_.end(), std::size_t{0});
        index_ = 0;
    }
    TaskStatus Run() override {
        while (index_ < order_.size()) {
            const TaskStatus s = children[order_[index_]]->Tick();
            // Success ends the selector, while Running leaves index_ in place for the next tick.
            // Running out of children, or having none, is a Failure.
            if (s != TaskStatus::Failure) return s;
            ++index_;
        }
        return TaskStatus::Failure;
    }
    std::vector<std::size_t> order_;
    std::size_t index_ = 0;
};

class RandomSelectorNode final : public SelectorNode {
public:
    RandomSelectorNode(const NodeDef& def, BehaviorTree& tree) : SelectorNode(def), tree_(tree) {}

private:
    // A fresh order on every entry, from the tree's generator so a seeded run replays.
    void Enter() override {
        // Must come first, as it fills the order_ that is shuffled below.
        SelectorNode::Enter();
        Random& random = tree_.random();
        // Shuffles from the back: with 3 children, slot 2 swaps with one of slots 0 to 2, then
        // slot 1 with slot 0 or 1. The indexing needs Range(0, i) to stay below i. Each entry
        // draws n-1 numbers, so changing the child count shifts a seeded run.
        for (std::size_t i = order_.size(); i > 1; --i)
            std::swap(order_[i - 1], order_[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
    }
    BehaviorTree& tree_;
};

// Ticks every unfinished child each tick. The failure rule is checked first; when every child has
// finished without meeting either rule the parallel fails.
class ParallelNode final : public Node {
public:
    using Node::Node;

private:
    // Running here means "not finished yet", so each child gets ticked on the first pass.
    void Enter() override { results_.assign(children.size(), TaskStatus::Running); }
    TaskStatus Run() override {
        int succeeded = 0, failed = 0;
        for (std::size_t i = 0; i < children.size(); ++i) {
            // A finished child keeps its result; ticking it again would enter it afresh.
            if (results_[i] == TaskStatus::Running) results_[i] = children[i]->Tick();
            succeeded += results_[i] == TaskStatus::Success;
            failed += results_[i] == TaskStatus::Failure;
        }
        const int n = static_cast<int>(children.size());
        const auto met = [n](ParallelPolicy p, int count) { return p == ParallelPolicy::One ? count > 0 : count == n; };
        // The failed > 0 test matters without children, where "all failed" would hold as 0 == 0.
        // An empty parallel instead succeeds when the success policy asks for all, and fails when
        // it asks for one.
        if (failed > 0 && met(def().failurePolicy, failed)) return TaskStatus::Failure;
        if (met(def().successPolicy, succeeded)) return TaskStatus::Success;
        // For example, one success and one failure with both policies asking for all: neither rule
        // can be met any more, and Running would never end.
        if (succeeded + failed == n) return TaskStatus::Failure;
        return TaskStatus::Running;
    }
    std::vector<TaskStatus> results_;
};

class InverterNode final : public Node {
public:
    using Node::Node;

private:
    // Uses only the first child, which must exist. Running passes through unchanged.
    TaskStatus Run() override {
        const TaskStatus s = children[0]->Tick();
        if (s == TaskStatus::Success) return TaskStatus::Failure;
        if (s == TaskStatus::Failure) return TaskStatus::Success;
        return s;
    }
};

// One run of the child finishes per tick at most, so a child that always finishes at once cannot
// spin a tick forever.
class RepeaterNode final : public Node {
public:
    using Node::Node;

private:
    void Enter() override { done_ = 0; }
    TaskStatus Run() override {
        const TaskStatus s = children[0]->Tick();
        if (s == TaskStatus::Running) return s;
        // Checked before counting, so a failure in the last run still fails the repeater. With
        // endOnFailure off, failed runs count like successful ones.
        if (s == TaskStatus::Failure && def().endOnFailure) return TaskStatus::Failure;
        ++done_;
        // A repeatCount of 3 succeeds on the third finished run, so after three ticks at the
        // earliest; 0 or less sets no limit.
        if (def().repeatCount > 0 && done_ >= def().repeatCount) return TaskStatus::Success;
        return TaskStatus::Running;
    }
    int done_ = 0;
};

// Runs the child again (next tick) until it gives `until`, then succeeds.
class UntilNode final : public Node {
public:
    UntilNode(const NodeDef& def, TaskStatus until) : Node(def), until_(until) {}

private:
    TaskStatus Run() override {
        // A child that finished with the other result has already left, so the next tick enters it
        // again from its start.
        return children[0]->Tick() == until_ ? TaskStatus::Success : TaskStatus::Running;
    }
    TaskStatus until_;
};

class ForceSuccessNode final : public Node {
public:
    using Node::Node;

private:
    TaskStatus Run() override {
        // Running has to pass through: reporting Success early would make Leave abort the child.
        return children[0]->Tick() == TaskStatus::Running ? TaskStatus::Running : TaskStatus::Success;
    }
};

}  // namespace

LeafNode::LeafNode(const NodeDef& def, std::unique_ptr<Task> task, BehaviorTree& tree)
    : Node(def), task_(std::move(task)) {
    // Set before any hook can run, since the task's accessors dereference tree_.
    task_->tree_ = &tree;
    task_->typeName_ = def.type;
    task_->path_ = def.path;
}

TaskStatus LeafNode::Run() { return task_->OnUpdate(); }

TreeInstance::TreeInstance(const TreeAsset& asset, BehaviorTree& owner, Variables& vars) : owner_(owner), vars_(vars) {
    // Roots follow the asset's state order, so a state index from the asset also selects the root.
    // All states are built together, including ones that are never entered.
    for (std::size_t i = 0; i < asset.stateCount(); ++i) roots_.push_back(build(asset.stateRoot(i)));
}

std::unique_ptr<Node> TreeInstance::build(const NodeDef& def) {
    std::unique_ptr<Node> node;
    switch (def.kind) {
        case NodeKind::Sequence: node = std::make_unique<SequenceNode>(def); break;
        case NodeKind::Selector: node = std::make_unique<SelectorNode>(def); break;
        case NodeKind::RandomSelector: node = std::make_unique<RandomSelectorNode>(def, owner_); break;
        case NodeKind::Parallel: node = std::make_unique<ParallelNode>(def); break;
        case NodeKind::Inverter: node = std::make_unique<InverterNode>(def); break;
        case NodeKind::Repeater: node = std::make_unique<RepeaterNode>(def); break;
        case NodeKind::UntilSuccess: node = std::make_unique<UntilNode>(def, TaskStatus::Success); break;
        case NodeKind::UntilFailure: node = std::make_unique<UntilNode>(def, TaskStatus::Failure); break;
        case NodeKind::ForceSuccess: node = std::make_unique<ForceSuccessNode>(def); break;
        case NodeKind::Task: {
            std::unique_ptr<Task> task = def.task->make();
            // Fields are applied before the LeafNode sets the task's owner, so apply cannot rely
            // on tree().
            for (const auto& [desc, value] : def.fields) desc->apply(*task, value, vars_, GlobalVariables());
            auto leaf = std::make_unique<LeafNode>(def, std::move(task), owner_);
            // The leaf owns the task on the heap, so this pointer stays valid when the leaf is
            // moved into its parent.
            tasks_.push_back(&leaf->task());
            node = std::move(leaf);
            break;
        }
    }
    // Children are built after their parent and in order, which puts tasks_ in file order.
    for (const NodeDef& c : def.children) node->children.push_back(build(c));
    return node;
}

// A separate pass after construction, so every task of every state exists with its fields set
// before the first OnAwake runs.
void TreeInstance::Awake() {
    for (Task* t : tasks_) t->OnAwake();
}

}  // namespace hl::bt
