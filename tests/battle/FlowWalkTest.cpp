// The whole road, headless, over small scene and screen files: splash, title, menu, level
// screen, a battle left from the pause panel, the same level again won by the spawner's event,
// back to the menu, and all of it a second time in the same process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "FlowFixture.h"
#include "FlowLayouts.h"
#include "arena/AudioMusicManager.h"
#include "arena/GameMode.h"
#include "arena/SceneLookup.h"
#include "arena/TimeScale.h"
#include "battle/flow/GameModeManager.h"
#include "battle/flow/LevelFlow.h"
#include "battle/menus/FlowComponents.h"
#include "battle/menus/LevelScreen.h"
#include "battle/menus/StartScreens.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

using namespace hl;
using nlohmann::json;
using namespace hl::test::layout;
using test::Counter;

namespace {

// What the battle's spawner does at its creation, for the flow: the level's mode.
class TestSpawner : public Component {
public:
    void Awake() override { GameModeManager::Init(); }
};

// Press and levelScreen find objects by the names and paths written into the scene files in SetUp,
// so a rename has to be made in both places.
class FlowWalkTest : public test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterFlowComponents();
        // Scene files name their components by string, so a type has to be in the registry before
        // a scene that holds it is loaded.
        ComponentRegistry::Register<TestSpawner>("TestSpawner");
        WriteEnergyTables();
        WriteModes();
        // The chain 1 to 2 to 3 needs one level more than the walk wins: pass 2 wins level 2 and
        // then checks that level 3 is open. The rows keep the default scene suffix Yard, which
        // leads to PlayScene_Yard.
        WriteLevels({{.id = 1, .energy = 5, .next = 2}, {.id = 2, .energy = 5, .next = 3}, {.id = 3, .energy = 5}});
        WriteTable("tips", "ID,tips_word", {"1,take cover", "2,aim for the head"});
        WriteTable("allAudio", "name,path,volume", {"UI_button,audio/ui_button,1"});
        CopyShippedTable("initial_info");
        WriteTable("BUILD_CONFIG", "ID,isGuide,sdk", {"0,0,0"});

        WriteScene("splash", SceneFile({Widget("splash", {{{"type", "Splash"}}})}).dump());
        WriteScene("TitleScene", SceneFile({Widget("title", {{{"type", "Canvas"}}, {{"type", "TitleMain"}}},
                                                {Widget("startPicture", {{{"type", "Image"}}}), ButtonNamed("startButton")})})
                                     .dump());
        // No scene file here places an AudioMgr, so the sound manager the walk checks for has to
        // come from this prefab.
        WritePrefab("actor/common/AudioMgr", Widget("AudioMgr", {{{"type", "AudioMusicManager"}}}).dump());
        WriteScene("loading",
                   SceneFile({Widget("loadingUI", {{{"type", "Canvas"}}, {{"type", "Loading"}}},
                                 {Widget("Image_full", {{{"type", "Image"}}}),
                                  Widget("Image_point", {{{"type", "RectTransform"}, {"anchoredPosition", {-380, 300}}}}),
                                  TextNamed("TextTip")})})
                       .dump());
        WriteScene("MenuScene",
                   SceneFile({Widget("menu", {{{"type", "Canvas"}}, {{"type", "MainFunc"}}, {{"type", "MainUiControl"}}},
                                 {Widget("modes", {{{"type", "SelectModeUI"}}},
                                         {ButtonNamed("SceneButton"), ButtonNamed("InfiniteButton")})})})
                       .dump());
        // The screen is a prefab and not part of MenuScene, so levelScreen() gives null until
        // choosing a mode, or coming back from a battle, puts it under the menu object.
        WritePrefab("mainUI/LevelScreen", LevelScreen().dump());
        json pausePanel = Widget("pausePanel", {}, {ButtonNamed("resumeGame"), ButtonNamed("returnButton")});
        json sceneUI = Widget("sceneUI",
                              {{{"type", "Canvas"}}, {{"type", "BattleEventMask"}}, {{"type", "PauseBoard"}}},
                              {Widget("Canvas", {}, {Widget("joyStickControl"), Widget("eventMask")}),
                               ButtonNamed("pauseButton"), pausePanel});
        json exit = Widget("exitButtonFirst",
                           {{{"type", "Image"}}, {{"type", "Button"}}, {{"type", "FlowButton"}, {"action", "SucessReturnChoose"}}});
        json success = Widget("resultSucess", {{{"type", "Canvas"}}}, {Widget("resultSucessImage", {}, {exit})});
        success["children"][0]["active"] = false;
        WriteScene("PlayScene_Yard",
                   SceneFile({Widget("GameModeManager",
                                 {{{"type", "GameModeManager"}}, {{"type", "RsetScene"}}, {{"type", "TestSpawner"}}}),
                          sceneUI, success})
                       .dump());
    }

    // Frames until the scene is the running one and has had a frame of its own.
    static void RunUntil(std::string_view scene) {
        // The limit keeps a scene that never comes from hanging the test: 200 frames of 0.25 s are
        // 50 s of game time.
        for (int i = 0; i < 200 && SceneManager::GetActiveSceneName() != scene; ++i) Frames(1);
        ASSERT_EQ(SceneManager::GetActiveSceneName(), scene);
        Frames(1);
    }
    // Click is called directly, with no pointer event, so the checks before it cover what a real
    // press would need.
    static void Press(std::string_view path) {
        GameObject* go = GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        Button* b = go->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->IsInteractable()) << path;
        b->Click();
    }
    static LevelManager* levelScreen() {
        GameObject* go = GameObject::Find("menu/LevelScreen");
        return go ? go->GetComponent<LevelManager>() : nullptr;
    }
    static int energy() { return EnergyMgr::Instance().CurEnergy(); }
    // Both are checked because slow motion can change the time scale with no pause counted.
    static void ExpectRunningFree() {
        EXPECT_EQ(PauseGameManager::Instance().count(), 0);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }

    // One pass from the splash to the menu after a win; returns the level won.
    void Walk(int pass) {
        SCOPED_TRACE(pass);
        // Pass 2 starts here from the open menu with no reset in between, so saved data,
        // singletons and energy carry over from pass 1.
        SceneManager::LoadScene("splash");
        RunUntil("TitleScene");
        EXPECT_EQ(GlobalData::Instance().m_curScene, "TitleScene");
        EXPECT_EQ(GlobalData::Instance().m_isNewPlayer, pass == 1);
        ASSERT_NE(AudioMusicManager::Instance(), nullptr);

        Press("title/startButton");
        RunUntil("loading");
        const std::string tip = GameObject::Find("loadingUI/TextTip")->GetComponent<Text>()->text;
        EXPECT_TRUE(tip == "take cover" || tip == "aim for the head") << tip;
        RunUntil("MenuScene");
        EXPECT_EQ(GlobalData::Instance().m_curScene, "MenuScene");
        EXPECT_EQ(levelScreen(), nullptr) << "no screen before a mode is chosen";

        Press("menu/modes/SceneButton");
        ASSERT_NE(levelScreen(), nullptr);
        const int level = levelScreen()->selectedLevel();
        // Pass 1 finds only level 1 open; its win opens level 2, which pass 2 then finds selected,
        // so the pass number is also the expected level.
        EXPECT_EQ(level, pass) << "the highest open level of the first page";
        const int before = energy();
        Press("menu/LevelScreen/info/battleStart");
        // The cost is taken at the click, before a frame has run. Pass 1 goes from 30 to 25 here
        // and to 20 at its second start.
        EXPECT_EQ(energy(), before - 5);
        RunUntil("loading");
        RunUntil("PlayScene_Yard");
        // The stored name leaves out the suffix _Yard, unlike the active scene's name.
        EXPECT_EQ(GlobalData::Instance().m_curScene, "PlayScene");
        ExpectRunningFree();

        // Paused, then back to the level screen from the pause panel.
        Press("sceneUI/pauseButton");
        EXPECT_EQ(Time::timeScale(), 0.0f);
        Press("sceneUI/pausePanel/returnButton");
        // Checked before any frame runs, so the return button's own click must release the pause,
        // not the scene change that follows.
        ExpectRunningFree();
        RunUntil("loading");
        RunUntil("MenuScene");
        // SceneButton is not pressed this time: the return from battle opens the screen, and the
        // flag for it is cleared again by now.
        ASSERT_NE(levelScreen(), nullptr) << "back from a campaign battle: the level screen opens";
        EXPECT_FALSE(GlobalData::Instance().m_isExitFormBattle);
        EXPECT_EQ(levelScreen()->selectedLevel(), level);

        // The same level, won by the spawner's last-row event.
        Press("menu/LevelScreen/info/battleStart");
        RunUntil("loading");
        RunUntil("PlayScene_Yard");
        GameModeManager* mode = GameModeManager::Current();
        ASSERT_NE(mode, nullptr);
        Counter<ev::GAMESUCESS> won;
        mode->EventGameSucessMode(nullptr);
        EXPECT_EQ(won.count, 1);
        // The board in this scene has no component to record the result, so the test makes the
        // call itself, before the menu reads the level states.
        LevelFlow::WinLevel(level, 3);                    // the success board as it opens
        EventBus::Global().send<ev::POPSUCESSBOARD>();    // the victory action's end
        // The manager shows the board one frame after the event, so the exit button needs this
        // frame first.
        Frames(1);
        Press("resultSucess/resultSucessImage/exitButtonFirst");
        ExpectRunningFree();
        RunUntil("loading");
        RunUntil("MenuScene");
        ASSERT_NE(levelScreen(), nullptr);
        // Status 2 is a won level and 1 an open one not yet won; pass 2 reads level 2 as 2 and
        // level 3 as 1.
        EXPECT_EQ(levelScreen()->Status(level), 2);
        EXPECT_EQ(levelScreen()->Status(level + 1), 1) << "the win opened the next level";
        EXPECT_EQ(levelScreen()->selectedLevel(), level + 1);
        ExpectRunningFree();
    }
};

TEST_F(FlowWalkTest, TitleMenuBattlePauseReturnWinMenuTwice) {
    StartEnergy();  // the title starts it again: once per process
    SetEnergy(30);
    Walk(1);
    Walk(2);
    // One win for each pass; the two battles left from the pause panel count neither as a win nor
    // as a loss.
    EXPECT_EQ(SaveManager::Instance().loadSuccessNum(), 2);
    EXPECT_EQ(SaveManager::Instance().loadFailNum(), 0);
    // Two passes with two battle starts each cost 4 x 5 = 20 of the 30, so leaving a battle gives
    // nothing back.
    EXPECT_EQ(energy(), 10);
    int managers = 0;
    for (GameObject* root : Scene::Current().roots()) managers += root->name() == "AudioMgr";
    EXPECT_EQ(managers, 1) << "the sound manager survives and is not doubled";
}

}  // namespace

namespace {

// The shipped start-up and menu scenes and screens, with the behaviour each names by its
// object given to it as the scene files are meant to: they fit the screens' code.
class ShippedScreensWalkTest : public test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterFlowComponents();
        ComponentRegistry::Register<TestSpawner>("TestSpawner");
        WriteEnergyTables();
        for (const char* t : {"level", "level_1", "level_title", "mode", "initial_info", "tips", "item_shop", "allAudio"})
            CopyShippedTable(t);
        WriteTable("BUILD_CONFIG", "ID,isGuide,sdk", {"0,0,0"});
        for (const char* p : {"mainUI/TitleUI", "mainUI/LoadingUI", "mainUI/MainUI", "mainUI/TopBar", "mainUI/LevelScreen",
                              "mainUI/LevelInfoBoard", "actor/common/AudioMgr"})
            CopyShippedFile(std::string("resources/") + p + ".json");
        Driven("Splash", "Splash", {"Splash"});
        Driven("TitleScene", "TitleMain", {"TitleMain"});
        Driven("loading", "Loading", {"Loading"});
        Driven("MenuScene", "MainSceneControl", {"MainFunc", "MainUiControl", "SelectModeUI"});
        // The walk ends as soon as the battle scene runs, so a single object is enough. It holds
        // no GameModeManager: Init, called from TestSpawner's Awake, has to provide one, which the
        // test checks near its end.
        WriteScene("PlayScene_Yard",
                   SceneFile({Widget("EnemyBornManager", {{{"type", "TestSpawner"}}})}).dump());
    }

    // The shipped scene with these component types on its object of that name.
    void Driven(const std::string& scene, std::string_view object, std::initializer_list<const char*> types) {
        // The shipped file is only read; the changed copy goes to the temporary assets root.
        std::ifstream in(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "scenes" / (scene + ".json"));
        json doc = json::parse(in);
        bool found = false;
        // The top-level list is searched, not the children. A rename in the shipped scene leaves
        // found false and fails the setup.
        for (json& o : doc["objects"]) {
            if (o.value("name", "") != object) continue;
            found = true;
            for (const char* t : types) o["components"].push_back({{"type", t}});
        }
        ASSERT_TRUE(found) << scene << " has no " << object;
        WriteScene(scene, doc.dump());
    }

    static void RunUntil(std::string_view scene) {
        // With frames of 1/60 s, 400 of them are about 6.7 s of game time. Waiting for MenuScene
        // or the battle passes over the loading scene on the way.
        for (int i = 0; i < 400 && SceneManager::GetActiveSceneName() != scene; ++i) Frames(1, 1.0f / 60.0f);
        ASSERT_EQ(SceneManager::GetActiveSceneName(), scene);
        Frames(1, 1.0f / 60.0f);
    }
    static void Press(std::string_view name) {
        // The lookup takes a bare name as well as a path, so the button steps do not depend on how
        // the shipped screens nest them.
        GameObject* go = SceneLookup::FindPath(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(go->activeInHierarchy()) << name;
        go->GetComponent<Button>()->Click();
    }
};

TEST_F(ShippedScreensWalkTest, SplashToTheFirstBattle) {
    SceneManager::LoadScene("Splash");
    RunUntil("TitleScene");
    Press("startButton");
    RunUntil("MenuScene");
    Press("SceneButton");
    GameObject* screen = SceneLookup::FindPath("MainSceneControl/LevelScreen");
    ASSERT_NE(screen, nullptr);
    Press("level_1");
    // The click on the level's button already sets the next scene. This also ties the shipped row
    // of level 1 to the scene file written in SetUp.
    EXPECT_EQ(GlobalData::Instance().m_nextScene, "PlayScene_Yard");
    Press("battleStart");
    RunUntil("PlayScene_Yard");
    EXPECT_NE(GameModeManager::Current(), nullptr);
    EXPECT_EQ(CurrentGameMode(), E_MODE::NORMAL);
}

}  // namespace
