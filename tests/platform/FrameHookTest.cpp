// The frame loop calls FixedUpdate, Update and LateUpdate only on components that have them, in
// the order the components were attached, and a change made during a walk takes effect in it
// exactly as the lifecycle rules say.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/ComponentRegistry.h"

namespace hl::test {
namespace {

using Journal = std::vector<std::string>;

// Each writes "<label>.<Hook>" for the hooks it has and nothing for the others.
class Logger : public Component {
public:
    Journal* journal = nullptr;
    std::string label;
    void note(const char* hook) { journal->push_back(label + "." + hook); }
};
class UpdateOnly : public Logger {
public:
    void Update() override { note("Update"); }
};
class LateOnly final : public Logger {
public:
    void LateUpdate() override { note("LateUpdate"); }
};
class FixedOnly final : public Logger {
public:
    void FixedUpdate() override { note("FixedUpdate"); }
};
// Has Update through its base only.
class InheritsUpdate final : public UpdateOnly {};
// Declares its hook where the engine cannot take its address.
class PrivateHook final : public Logger {
    void Update() override { note("Update"); }
};
class AllHooks final : public Logger {
public:
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
};

template <class T>
T* Attach(GameObject* go, Journal& j, std::string label) {
    T* c = go->AddComponent<T>();
    c->journal = &j;
    c->label = std::move(label);
    return c;
}

using FrameHookTest = EngineTest;

TEST_F(FrameHookTest, EachHookReachesItsComponentsInAttachmentOrder) {
    ComponentRegistry::Register<LateOnly>("FrameHookLateOnly");
    Journal j;
    GameObject* one = GameObject::Create("one");
    GameObject* two = GameObject::Create("two");
    GameObject* three = GameObject::Create("three");
    Attach<UpdateOnly>(two, j, "a");
    Attach<LateOnly>(one, j, "b");
    Attach<AllHooks>(one, j, "c");
    Attach<InheritsUpdate>(three, j, "d");
    Attach<FixedOnly>(two, j, "e");
    Attach<PrivateHook>(one, j, "f");
    auto* g = static_cast<LateOnly*>(three->AddComponent(ComponentRegistry::Create("FrameHookLateOnly")));
    g->journal = &j;
    g->label = "g";
    // One the engine only ever sees as a bare Component: it is asked everything.
    AddRecorder(two, j, "h");

    Step(1, 0.02f);  // one fixed step
    j.erase(std::remove_if(j.begin(), j.end(), [](const std::string& s) { return s[0] == 'h' && s.find("Update") == std::string::npos; }),
            j.end());
    EXPECT_EQ(j, (Journal{"c.FixedUpdate", "e.FixedUpdate", "h.FixedUpdate",                    //
                          "a.Update", "c.Update", "d.Update", "f.Update", "h.Update",            //
                          "b.LateUpdate", "c.LateUpdate", "g.LateUpdate", "h.LateUpdate"}));
}

// Runs a one-time action in its Update, before writing its line.
class Actor final : public Logger {
public:
    std::function<void()> once;
    void Start() override { note("Start"); }
    void Update() override {
        if (auto f = std::exchange(once, nullptr)) f();
        note("Update");
    }
};

TEST_F(FrameHookTest, ChangesDuringAWalkApplyFromTheNextComponentOn) {
    Journal j;
    GameObject* go = GameObject::Create("go");
    GameObject* side = GameObject::Create("side");
    Actor* a = Attach<Actor>(go, j, "a");
    Actor* b = Attach<Actor>(go, j, "b");
    Actor* c = Attach<Actor>(go, j, "c");
    Actor* d = Attach<Actor>(go, j, "d");
    Attach<Actor>(side, j, "e");
    Actor* f = Attach<Actor>(go, j, "f");
    Actor* x = Attach<Actor>(go, j, "x");
    x->SetEnabled(false);  // awake but never started
    Step(1, 0.001f);
    d->SetEnabled(false);  // started, then switched off
    j.clear();

    a->once = [&] {
        c->SetEnabled(false);    // not reached yet: skipped
        d->SetEnabled(true);     // started before: called when its turn comes
        side->SetActive(false);  // e goes with its object
        x->SetEnabled(true);     // enabled but not started: waits for its Start
    };
    b->once = [&] {
        a->SetEnabled(false);  // already called: not called again
        a->SetEnabled(true);
        Destroy(f);                                // destroys wait for the end of the frame
        Attach<Actor>(go, j, "late");  // joins next frame
    };
    Step(1, 0.001f);
    EXPECT_EQ(j, (Journal{"a.Update", "b.Update", "d.Update", "f.Update"}));

    j.clear();
    Step(1, 0.001f);
    EXPECT_EQ(j, (Journal{"x.Start", "late.Start", "a.Update", "b.Update", "d.Update", "x.Update", "late.Update"}));
}

TEST_F(FrameHookTest, AComponentSwitchedOffAndOnAgainKeepsItsPlace) {
    Journal j;
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    Actor* a = Attach<Actor>(first, j, "a");
    Attach<Actor>(second, j, "b");
    Actor* c = Attach<Actor>(first, j, "c");
    Step(1, 0.001f);
    first->SetActive(false);
    c->SetEnabled(false);
    first->SetActive(true);
    Step(1, 0.001f);
    c->SetEnabled(true);
    a->SetEnabled(false);
    a->SetEnabled(true);
    j.clear();
    Step(1, 0.001f);
    EXPECT_EQ(j, (Journal{"a.Update", "b.Update", "c.Update"}));
}

TEST_F(FrameHookTest, ADestroyedComponentLeavesEveryList) {
    Journal j;
    GameObject* go = GameObject::Create("go");
    AllHooks* gone = Attach<AllHooks>(go, j, "gone");
    Attach<AllHooks>(go, j, "kept");
    GameObject* child = GameObject::Create("child", go);
    Attach<AllHooks>(child, j, "child");
    Step(1, 0.02f);
    Destroy(gone);
    Destroy(child);
    Step(1, 0.001f);  // the destroy step ends this frame
    j.clear();
    Step(1, 0.02f);
    EXPECT_EQ(j, (Journal{"kept.FixedUpdate", "kept.Update", "kept.LateUpdate"}));
}

}  // namespace
}  // namespace hl::test
