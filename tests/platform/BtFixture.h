#pragma once
// Scripted tasks and helpers for the behaviour-tree tests. A Probe writes "<label>.<Hook>" into
// a journal and answers its updates from its script: one letter per update (S success, F failure,
// R running), counted over the task's whole life, the last letter repeating.
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/bt/TaskRegistry.h"
#include "platform/bt/TreeLoader.h"

namespace hl::test {

inline std::vector<std::string>& BtJournal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public ActionTask {
public:
    std::string label = "probe";
    std::string script = "S";
    static void Describe(TaskFields<Probe>& f) { f.Field("label", &Probe::label).Field("script", &Probe::script); }
    void OnAwake() override { note("Awake"); }
    void OnStart() override { note("Start"); }
    TaskStatus OnUpdate() override {
        note("Update");
        const char c = script.empty() ? 'S' : script[std::min(updates_++, script.size() - 1)];
        return c == 'R' ? TaskStatus::Running : c == 'F' ? TaskStatus::Failure : TaskStatus::Success;
    }
    void OnEnd() override { note("End"); }

private:
    void note(const char* hook) { BtJournal().push_back(label + "." + hook); }
    std::size_t updates_ = 0;
};

// Adds `amount` to an int that is either its own or, as "$name", a variable.
class AddInt : public ActionTask {
public:
    Shared<int> target;
    int amount = 1;
    static void Describe(TaskFields<AddInt>& f) { f.Field("target", &AddInt::target).Field("amount", &AddInt::amount); }
    TaskStatus OnUpdate() override {
        target.Set(target.Get() + amount);
        return TaskStatus::Success;
    }
};

// Succeeds while the tree's m_aiState equals its field, as the game's state tests do.
class IsState : public ConditionalTask {
public:
    int m_status = 0;
    static void Describe(TaskFields<IsState>& f) { f.Field("m_status", &IsState::m_status).Uses<int>("m_aiState"); }
    TaskStatus OnUpdate() override {
        return variables().Get<int>("m_aiState") == m_status ? TaskStatus::Success : TaskStatus::Failure;
    }
};

inline void RegisterBtTestTasks() {
    TaskRegistry::Register<Probe>("Probe");
    TaskRegistry::Register<AddInt>("AddInt");
    TaskRegistry::Register<IsState>("IsState");
}

// {"type":"Probe","fields":{"label":..,"script":..}}
inline std::string P(std::string_view label, std::string_view script = "S") {
    return R"({"type":"Probe","fields":{"label":")" + std::string(label) + R"(","script":")" + std::string(script) +
           R"("}})";
}

class BtTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterBtTestTasks();
        BtJournal().clear();
    }

    // A tree whose single state "main" is `root`, with the given variable declarations.
    static std::shared_ptr<const TreeAsset> Tree(const std::string& root, const std::string& variables = "{}") {
        auto r = TreeLoader::Parse(R"({"variables":)" + variables + R"(,"states":{"main":)" + root + "}}", "test.json");
        EXPECT_TRUE(r) << r.error;
        return r.tree;
    }

    // A running tree component on a fresh object.
    static BehaviorTree* Run(std::shared_ptr<const TreeAsset> tree) {
        auto* bt = GameObject::Create("enemy")->AddComponent<BehaviorTree>();
        bt->SetTree(std::move(tree));
        bt->EnableBehavior();
        return bt;
    }

    static std::vector<std::string> TakeJournal() {
        auto j = BtJournal();
        BtJournal().clear();
        return j;
    }
};

}  // namespace hl::test
