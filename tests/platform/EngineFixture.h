#pragma once
// A fresh engine, scene, time and timer state for every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/Time.h"

namespace hl::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { resetProcessState(); }
    void TearDown() override { resetProcessState(); }

    static void Step(int frames = 1, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) Engine::Instance().Step(dt);
    }
};

// Writes "<label>.<Hook>" into a shared journal for every hook it receives.
class Recorder : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

    void note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
};

inline Recorder* AddRecorder(GameObject* go, std::vector<std::string>& journal, std::string label) {
    // Built unattached first so the journal is in place before Awake.
    auto r = std::make_unique<Recorder>();
    r->journal = &journal;
    r->label = std::move(label);
    return static_cast<Recorder*>(go->AddComponent(std::move(r)));
}

}  // namespace hl::test
