#pragma once
// Leaves of a behaviour tree. A task is created per tree instance (one per enemy) from its
// registered type and the fields its tree file sets. Hooks:
//   OnAwake   once, when the tree instance is built for its owner (bind components here)
//   OnStart   each time the leaf is entered
//   OnUpdate  once per tick while the leaf is active: Success, Failure or Running
//   OnEnd     when the leaf finishes, or is cut short (tree disabled, restarted, a parallel or
//             state switch ending it) while running
#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/bt/Variables.h"

namespace hl {

class BehaviorTree;

// The runtime's status values: 0 inactive, 1 failure, 2 success, 3 running.
enum class TaskStatus : int { Inactive = 0, Failure = 1, Success = 2, Running = 3 };

namespace bt {
class LeafNode;
}

class Task {
public:
    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    virtual ~Task() = default;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}

    BehaviorTree& tree() const { return *tree_; }
    GameObject& gameObject() const;
    Transform& transform() const;
    template <class C>
    C* GetComponent() const {
        return gameObject().GetComponent<C>();
    }
    // The owner tree's variables, and the set every tree shares.
    Variables& variables() const;
    Variables& globals() const { return GlobalVariables(); }
    Random& random() const;
    // Game time in seconds: deadlines in tree variables are absolute values of this clock.
    static double Now() { return Time::time(); }

    // The registered type name and where the node sits in its file ("states.main.children[2]").
    const std::string& typeName() const { return typeName_; }
    const std::string& path() const { return path_; }

private:
    friend class bt::LeafNode;
    BehaviorTree* tree_ = nullptr;
    std::string typeName_;
    std::string path_;
};

// The two kinds a tree file's tasks come in; they differ only in intent (a condition tests and at
// most resets a deadline, an action changes things).
class ActionTask : public Task {};
class ConditionalTask : public Task {};

// A task field that is either a value written in the tree file or, written as "$name", one of
// the tree's (or the shared) variables. Reads and writes go to the variable when bound to one.
template <class T>
class Shared {
public:
    Shared() = default;
    Shared(T value) : value_(std::move(value)) {}

    const T& Get() const {
        if (!vars_) return value_;
        const T* p = vars_->FindAt<T>(index_);
        return p ? *p : empty();
    }
    // Mutable access (lists and maps); null when bound to a variable that is missing.
    T* Ptr() { return vars_ ? vars_->FindAt<T>(index_) : &value_; }
    void Set(T value) {
        if (!vars_)
            value_ = std::move(value);
        else if (T* p = vars_->FindAt<T>(index_))
            *p = std::move(value);
    }

    bool IsVariable() const { return !name_.empty(); }
    const std::string& variableName() const { return name_; }

    // The loader binds the field to a variable of `vars`.
    void Bind(Variables* vars, std::string name) {
        vars_ = vars;
        index_ = vars ? vars->IndexOf(name) : -1;
        name_ = std::move(name);
    }

private:
    static const T& empty() {
        static const T e{};
        return e;
    }
    T value_{};
    Variables* vars_ = nullptr;
    int index_ = -1;
    std::string name_;
};

}  // namespace hl
