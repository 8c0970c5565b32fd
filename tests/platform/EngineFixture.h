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
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace hl::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { resetProcessState(); }
    void TearDown() override { resetProcessState(); }

    static void Step(int frames = 1, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) Engine::Instance().Step(dt);
    }
    // A button placed by its top-left corner on the canvas under `parent`.
    static Button* AddButton(GameObject* parent, const std::string& name, hl::Rect r) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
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
