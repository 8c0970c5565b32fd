#pragma once
// A behaviour tree as loaded from its file: declared variables with their defaults, the shared
// variables it expects, and one node tree per named state. Immutable once loaded and shared by
// every enemy that runs it; each BehaviorTree component builds its own task instances from it.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bt/TaskRegistry.h"
#include "platform/bt/Variables.h"

namespace hl {
namespace bt {

enum class NodeKind {
    Sequence,
    Selector,
    Parallel,
    RandomSelector,
    Inverter,
    Repeater,
    UntilSuccess,
    UntilFailure,
    ForceSuccess,
    Task,
};

// When a parallel finishes: as soon as one child has, or once all children have.
enum class ParallelPolicy { One, All };

struct NodeDef {
    NodeKind kind = NodeKind::Sequence;
    std::string type;   // as the file names it
    std::string label;  // the optional "name"
    std::string path;   // where it sits in the file, for messages
    std::vector<NodeDef> children;
    ParallelPolicy successPolicy = ParallelPolicy::All;
    ParallelPolicy failurePolicy = ParallelPolicy::One;
    int repeatCount = -1;  // Repeater: -1 forever
    bool endOnFailure = false;
    const TaskInfo* task = nullptr;
    std::vector<std::pair<const FieldSpec*, FieldValue>> fields;
};

class TreeParser;

struct VariableDecl {
    std::string name;
    VarValue initial;
};

}  // namespace bt

class TreeAsset {
public:
    // "trees/N_NormalAi.json" for a loaded file; whatever label the text was parsed under.
    const std::string& file() const { return file_; }
    const std::vector<bt::VariableDecl>& variables() const { return variables_; }
    const std::vector<bt::VariableDecl>& globals() const { return globals_; }

    std::size_t stateCount() const { return states_.size(); }
    std::vector<std::string> stateNames() const;
    // -1 when there is no such state.
    int StateIndex(std::string_view name) const;
    const std::string& stateName(std::size_t index) const { return states_[index].first; }
    const bt::NodeDef& stateRoot(std::size_t index) const { return states_[index].second; }
    std::size_t startState() const { return startState_; }

private:
    friend class bt::TreeParser;
    std::string file_;
    std::vector<bt::VariableDecl> variables_;
    std::vector<bt::VariableDecl> globals_;
    std::vector<std::pair<std::string, bt::NodeDef>> states_;
    std::size_t startState_ = 0;
};

}  // namespace hl
