#pragma once
// The shipped game without a window, from the splash through the title into the menu, on a save
// folder of its own; a finger's taps through Input on the widgets the player sees; and a restart
// of the game over the same save.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "shell/HeadlessRoad.h"
#include "shell/Launch.h"

namespace hl::test {

class EconomyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        std::string pattern = (std::filesystem::temp_directory_path() / "holdline-economy-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir_ = pattern;
        previous_ = Resources::Root();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    }
    void TearDown() override {
        resetProcessState();
        Resources::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // The game started as the executable starts it, played through its title into the menu.
    void StartToMenu() {
        app::LaunchOptions o;
        o.dataDir = dataDir_;
        o.checkTables = false;  // the table check has tests of its own
        std::string error;
        ASSERT_TRUE(app::PrepareGame(o, &error)) << error;
        ASSERT_TRUE(app::LoadFirstScene(o, &error)) << error;
        const app::RoadReport report = app::RunRoad(
            {{"title", {}, [] { return SceneManager::GetActiveSceneName() == "TitleScene"; }, 10},
             {"menu", {"startButton"}, [] { return app::Showing("Imagefuc1"); }, 30}});
        ASSERT_TRUE(app::Showing("Imagefuc1")) << app::FormatReport(report);
        Frames(2);  // the menu's first frame has run its starts
    }
    // Quits and starts the game again over the same save.
    void RestartToMenu() {
        app::NotifyQuit();
        resetProcessState();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
        StartToMenu();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Instance().Step(Engine::kHeadlessFrame);
    }

    // An active object by name, or by a path whose first name is found anywhere.
    static GameObject* Showing(const std::string& nameOrPath) {
        if (GameObject* go = GameObject::Find(nameOrPath, false)) return go;
        const std::size_t slash = nameOrPath.find('/');
        if (slash == std::string::npos) return nullptr;
        GameObject* top = GameObject::Find(nameOrPath.substr(0, slash), false);
        Transform* t = top ? top->transform().Find(nameOrPath.substr(slash + 1)) : nullptr;
        return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
    }

    // A finger's tap on the middle of a showing widget.
    static void Tap(const std::string& nameOrPath) {
        GameObject* go = Showing(nameOrPath);
        ASSERT_NE(go, nullptr) << nameOrPath << " is not showing";
        const Vector2 at = RectTransform::CanvasRectOf(*go).center();
        Input::Push(InputEvent::Down(7, at));
        Frames(1);
        Input::Push(InputEvent::Up(7, at));
        Frames(2);
    }

    // The text a player reads at a widget (its first Text).
    static std::string TextOf(const std::string& nameOrPath) {
        GameObject* go = Showing(nameOrPath);
        EXPECT_NE(go, nullptr) << nameOrPath << " is not showing";
        const Text* t = go ? go->GetComponentInChildren<Text>() : nullptr;
        return t ? t->text : std::string();
    }

    // The message board a purchase or a refusal opened: its text, answered with its button.
    static std::string DismissMessage() {
        const std::string text = Showing("MessageBoard") ? TextOf("MessageBoard/board/text") : std::string();
        EXPECT_NE(Showing("MessageBoard"), nullptr) << "no message board";
        if (Showing("MessageBoard/board/okButton")) Tap("MessageBoard/board/okButton");
        EXPECT_EQ(Showing("MessageBoard"), nullptr);
        return text;
    }

    std::filesystem::path dataDir_, previous_;
};

}  // namespace hl::test
