/*
 * Follows the ways into and out of a battle: starting a level, retrying it, returning to the menu
 * and going on to the next level. The fixture writes small level, energy and scene files, and a
 * helper sets up a battle that is paused twice and slowed. Each test then takes a road and checks
 * the shared state it leaves: energy, pause count, time scale, mode, next scene and the events
 * sent. A scene change asked for by a road is seen only after a frame, so tests step one before
 * they look at the active scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "arena/FlowLinks.h"
#include "arena/TimeScale.h"
#include "battle/flow/BattleRoads.h"
#include "battle/flow/GameModeManager.h"
#include "battle/flow/LevelFlow.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/shop/GuideLinks.h"

using namespace hl;
using test::Counter;

namespace {

// Ids of the levels written in SetUp. Level 1 is free through an energy of -1 and leads to 2,
// level 2 costs 5 and leads to 3, and level 3 costs 0 and has no next level.
constexpr int kFree = 1, kPriced = 2, kTutorial = 3;

class BattleRoadsTest : public test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        WriteEnergyTables();
        WriteLevels({{.id = kFree, .energy = -1, .next = 2},
                     {.id = kPriced, .scene = "Dock", .energy = 5, .next = 3},
                     {.id = kTutorial, .energy = 0}});
        WriteModes();
        // The first row ties guide step 7 to level 3, which is how the tutorial test makes the
        // current step belong to that level.
        WriteTable("guide", "ID,level,unlock_UI", {"7,3,99", "8,2,99"});
        WriteScene("loading", R"({"objects": []})");
        WriteScene("MenuScene", R"({"objects": [{"name": "menu"}]})");
        StartEnergy();
        SetEnergy(20);
    }

    static GlobalData& g() { return GlobalData::Instance(); }
    static int energy() { return EnergyMgr::Instance().CurEnergy(); }

    // A campaign battle of the level as the loading screen leaves it, with the failure board and
    // the pause panel open and a close-up slowing the game.
    void BattleWithBoardsOpen(int level, EN_MODETYPE mode = EN_MODETYPE::E_Adventure) {
        LevelFlow::SetLevelNum(level);
        LevelFlow::SetModeType(mode);
        GameModeManager::Init();
        // Called for its effect only: creating the manager also brings the object that listens for
        // ev::NEXT_LEVEL.
        GameModeManager::Instance();
        PlayerDataManager::GetInstance().GameBegin();
        // Far from normal speed, so a road that forgets to end the slow motion shows up in the
        // time scale.
        TimeScaleOwner::Instance().SetSlowMotion(0.01f);
        PauseGameManager::Instance().PauseGame();      // the pause panel
        EventBus::Global().send<ev::GAMEFAIL_NODEAD>();  // the failure board pauses again
        // Two pauses are held at once, so a road that releases just one would leave the next scene
        // standing still.
        ASSERT_EQ(PauseGameManager::Instance().count(), 2);
    }

    // The tutorial's current step, answered as the tutorial would.
    void GuideStep(int step) {
        // The subscription is kept in a member so that the answer lasts beyond this call, until
        // the fixture goes or another step is set.
        guideStep = EventBus::Global().listen<GuideLinks::CurrentStep>([step] { return step; });
    }
    Subscription guideStep;
};

TEST_F(BattleRoadsTest, EveryRoadOutEndsUnpausedAtNormalSpeed) {
    // What one road must leave behind; the pause count, the time scale and the single statistics
    // reset are the same for all of them and are checked in the loop.
    struct Road {
        const char* name;
        std::function<void()> take;
        std::string nextScene;
        bool exitFlag;
        bool battleOver;
    };
    const std::vector<Road> roads = {
        {"ReSetScene", [] { RsetScene::ReSetScene(); }, "PlayScene_Dock", false, false},
        {"ReturnAdventure", RsetScene::ReturnAdventure, "MenuScene", true, true},
        {"ReturnChoose", RsetScene::ReturnChoose, "MenuScene", true, true},
        {"SucessReturnChoose", RsetScene::SucessReturnChoose, "MenuScene", true, true},
        {"PauseReturnChoose", RsetScene::PauseReturnChoose, "MenuScene", true, true},
        {"DirectorReturn", RsetScene::DirectorReturn, "MenuScene", true, true},
        {"ReturnWeaponIntensify", RsetScene::ReturnWeaponIntensify, "MenuScene", false, false},
        {"ReturnMainScene", RsetScene::ReturnMainScene, "MenuScene", false, false},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Every road starts from a fresh state, so nothing the previous one left can make this one
        // pass.
        Restart();
        StartEnergy();
        BattleWithBoardsOpen(kPriced);
        // Cleared first, so a true value afterwards can only come from the road.
        g().m_isExitFormBattle = false;
        // Created after the battle is set up, so it counts only the resets sent by the road
        // itself.
        Counter<FlowLinks::ResetStatistics> reset;
        road.take();
        // Checked before any frame runs: the road itself clears the pauses and does not leave that
        // to the scene change.
        EXPECT_EQ(PauseGameManager::Instance().count(), 0);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(g().m_nextScene, road.nextScene);
        EXPECT_EQ(g().m_isExitFormBattle, road.exitFlag);
        EXPECT_EQ(PlayerDataManager::GetInstance().m_gameState == E_GameState::E_GameOver, road.battleOver);
        EXPECT_EQ(reset.count, 1);
        Frames(1);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), "loading");
        // Checked again, as dropping the old scene must not shift the pause count a second time.
        EXPECT_EQ(PauseGameManager::Instance().count(), 0);
    }
}

TEST_F(BattleRoadsTest, StartTakesTheLevelsEnergyOrOffersMore) {
    // With a price of 5, an energy of 20 drops to 15, while 4 is too little and stays 4 because
    // nothing is taken in part.
    struct Case {
        const char* what;
        int level;
        int energyBefore;
        StartResult result;
        int energyAfter;
    };
    const Case cases[] = {
        {"free level", kFree, 0, StartResult::Loading, 0},
        {"priced level", kPriced, 20, StartResult::Loading, 15},
        {"short of energy", kPriced, 4, StartResult::NoEnergy, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        StartEnergy();
        SetEnergy(c.energyBefore);
        WriteScene("loading", R"({"objects": [{"name": "loadingScreen"}]})");
        // A known scene to start from, so that a refused start can be seen to stay where it was.
        SceneManager::LoadScene("MenuScene");
        LevelFlow::SetLevelNum(c.level);
        LevelFlow::SetModeType(EN_MODETYPE::E_Infinite);  // the last run was endless
        Counter<ev::GUIDE_FINISH> guide;
        EXPECT_EQ(StartBattle::StartLoading(), c.result);
        EXPECT_EQ(energy(), c.energyAfter);
        Frames(1);
        const bool loading = c.result == StartResult::Loading;
        EXPECT_EQ(SceneManager::GetActiveSceneName(), loading ? "loading" : "MenuScene");
        EXPECT_EQ(guide.count, loading ? 1 : 0);
        UIBuyEnergy* board = EnergyMgr::Instance().BuyBoard();
        // The buying board opens only on refusal, so its presence has to be the opposite of
        // loading.
        ASSERT_EQ(board != nullptr, !loading);
        if (board) {
            EXPECT_EQ(board->Title(), "体力");
            EXPECT_EQ(board->Type(), 2);
            EXPECT_EQ(board->Amount(), 60);
            EXPECT_EQ(g().m_curModeType, EN_MODETYPE::E_Infinite) << "nothing changes without energy";
        } else {
            EXPECT_EQ(g().m_curModeType, EN_MODETYPE::E_Adventure);
            EXPECT_EQ(g().m_nextScene, c.level == kFree ? "PlayScene_Yard" : "PlayScene_Dock");
        }
    }
}

TEST_F(BattleRoadsTest, RetryCosts) {
    // An endless retry is free and reloads the endless battle.
    SetEnergy(0);
    // The level number is that of the level costing 5, and the energy is 0: the endless mode
    // decides that the retry is free, not the level.
    BattleWithBoardsOpen(kPriced, EN_MODETYPE::E_Infinite);
    EXPECT_EQ(RsetScene::ReSetScene(), StartResult::Loading);
    EXPECT_EQ(energy(), 0);
    EXPECT_EQ(g().m_nextScene, "PlayScene_Base");

    // A campaign retry short of energy stays on the failure board, still paused.
    Frames(1);
    BattleWithBoardsOpen(kPriced);
    // Set below the price of 5, so the retry is refused before anything of the battle is undone:
    // pauses, statistics and energy all stay.
    SetEnergy(3);
    Counter<FlowLinks::ResetStatistics> reset;
    EXPECT_EQ(RsetScene::ReSetScene(), StartResult::NoEnergy);
    EXPECT_EQ(energy(), 3);
    EXPECT_NE(EnergyMgr::Instance().BuyBoard(), nullptr);
    EXPECT_EQ(PauseGameManager::Instance().count(), 2);
    EXPECT_EQ(reset.count, 0) << "the battle's statistics stay while it is not left";
    EnergyMgr::Instance().CloseBuyBoard();
    // Enough this time: 12 less 5 leaves 7, and only now are both pauses released.
    SetEnergy(12);
    EXPECT_EQ(RsetScene::ReSetScene(), StartResult::Loading);
    EXPECT_EQ(energy(), 7);
    EXPECT_EQ(PauseGameManager::Instance().count(), 0);
}

TEST_F(BattleRoadsTest, EnergyLabelOfStartAndRetryButtons) {
    GameObject* labelObject = GameObject::Create("energy");
    Text& label = *labelObject->AddComponent<Text>();
    LevelFlow::SetLevelNum(kPriced);
    StartBattle::ShowNeedEnergy(&label, labelObject);
    EXPECT_TRUE(labelObject->activeSelf());
    // The label shows the price as a loss, so a price of 5 reads "-5". For a free level the whole
    // object is hidden instead of showing a zero.
    EXPECT_EQ(label.text, "-5");
    LevelFlow::SetLevelNum(kFree);
    StartBattle::ShowNeedEnergy(&label, labelObject);
    EXPECT_FALSE(labelObject->activeSelf());
    LevelFlow::SetLevelNum(kPriced);
    LevelFlow::SetModeType(EN_MODETYPE::E_Infinite);
    RsetScene::ShowNeedEnergy(&label, labelObject);
    EXPECT_FALSE(labelObject->activeSelf()) << "an endless retry costs nothing";
}

TEST_F(BattleRoadsTest, TheTutorialHearsOfItsOwnLevelOnly) {
    std::vector<bool> told;
    // Records the pass flag of each message in order, so the test sees both how often the tutorial
    // is told and what.
    Subscription sub = EventBus::Global().listen<FlowLinks::LevelGuideFinish>([&](bool pass) { told.push_back(pass); });
    GuideStep(7);  // a step of level 3
    BattleWithBoardsOpen(kTutorial);
    // The level costs 0, so the retry goes through. No win has been announced yet, so the tutorial
    // is told false.
    RsetScene::ReSetScene();
    EXPECT_EQ(EventBus::Global().listenerCount<ev::NEXT_LEVEL>(), 1u) << "the battle's manager brings the road object";
    EventBus::Global().send<ev::NEXT_LEVEL>();  // the success board opened
    EXPECT_TRUE(RsetScene::isPass());
    RsetScene::SucessReturnChoose();  // keeps the win
    RsetScene::ReturnChoose();        // a loss
    // In order: false from the retry, true from ev::NEXT_LEVEL, true from the return that keeps
    // the win, false from the plain return.
    EXPECT_EQ(told, (std::vector<bool>{false, true, true, false}));

    told.clear();
    // Step 7 belongs to level 3, so leaving level 2 tells nothing. Level 3 itself is then left in
    // endless mode, which does not count either.
    LevelFlow::SetLevelNum(kPriced);
    RsetScene::ReturnAdventure();
    LevelFlow::SetLevelNum(kTutorial);
    LevelFlow::SetModeType(EN_MODETYPE::E_Infinite);
    RsetScene::ReturnAdventure();
    EXPECT_TRUE(told.empty()) << "another level, or an endless run";
}

TEST_F(BattleRoadsTest, NextLevelBoardStopsAfterTheLastLevel) {
    WriteScene("battle", R"({"objects": [{"name": "battleUI"}]})");
    WritePrefab("common/NextLevelBoard", R"({"name": "NextLevelBoard"})");
    SceneManager::LoadScene("battle");
    LevelFlow::SetLevelNum(kFree);
    // Opening the board already moves on: level 1 becomes 2, and the next scene becomes that of
    // level 2.
    EXPECT_TRUE(RsetScene::ShowNextLevelBoard());
    EXPECT_EQ(LevelFlow::levelNum(), 2);
    EXPECT_EQ(g().m_nextScene, "PlayScene_Dock");
    EXPECT_TRUE(GameObject::Find("NextLevelBoard")) << "the next level's board opens";
    LevelFlow::SetLevelNum(kTutorial);  // offers no next level, as level 80
    // Without a next level the call returns false and leaves the level number alone, so the caller
    // stays on the last level.
    EXPECT_FALSE(RsetScene::ShowNextLevelBoard());
    EXPECT_EQ(LevelFlow::levelNum(), kTutorial);
}

}  // namespace
