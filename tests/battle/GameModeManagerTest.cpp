/*
 * Checks how a battle is decided: what counts as a win or a loss in the different level modes, and
 * that events coming after the decision change nothing. Battle sets the current level and mode
 * type in GlobalData, builds the named UI objects, calls GameModeManager::Init and then starts
 * fresh event counters. The tests call the manager's event methods or send events on the global
 * bus, and compare its outcome with the counters, the pause count and the saved numbers. Tests
 * that play several battles call Restart before the next Battle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "arena/BattleEventMask.h"
#include "arena/FlowLinks.h"
#include "arena/GameMode.h"
#include "arena/TimeScale.h"
#include "battle/flow/BattleRoads.h"
#include "battle/flow/EndModes.h"
#include "battle/flow/FeatureUI.h"
#include "battle/flow/GameModeManager.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

using namespace hl;
using test::Counter;

namespace {

// Levels by mode; 4 and 8 are DARK_KILL with three and with no targets.
constexpr int kNormal = 1, kBust = 2, kSavePeople = 3, kDarkKill = 4, kGuard = 5, kBoss = 6, kNone = 7,
              kDarkKillNoTarget = 8;

class GameModeManagerTest : public test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // WriteLevels gives each level a default wave table; the WriteWaves calls below replace
        // those of the two DARK_KILL levels. Everything has to be written before a battle reads
        // it, as a table is read once.
        WriteLevels({{.id = kNormal, .mode = 1},
                     {.id = kBust, .mode = 2},
                     {.id = kSavePeople, .mode = 3},
                     {.id = kDarkKill, .mode = 4},
                     {.id = kGuard, .mode = 5},
                     {.id = kBoss, .mode = 6},
                     {.id = kNone, .mode = -1},
                     {.id = kDarkKillNoTarget, .mode = 4}});
        WriteEnemies({{"e1", 1}, {"e9", 9}});
        // DARK_KILL counts type 9: the three e9 rows make three targets, while e1 and the -1 row
        // add none. Row IDs start at 1 and kidnap IDs at 100, so ID 3 holds 102.
        WriteWaves(kDarkKill, {"e9", "e1", "e9", "-1", "e9"});
        WriteWaves(kDarkKillNoTarget, {"e1", "e1"});
    }

    // A battle scene of the level: the joystick panel, the hidden success board, the mode manager.
    GameModeManager* Battle(int level, EN_MODETYPE mode = EN_MODETYPE::E_Adventure) {
        // Both values must be set before Init, which takes the battle's mode from them.
        GlobalData::Instance().m_levelNum = level;
        GlobalData::Instance().m_curModeType = mode;
        GameObject* ui = GameObject::Create("sceneUI");
        joystick = GameObject::Create("joyStickControl", GameObject::Create("Canvas", ui));
        GameObject* board = GameObject::Create("resultSucess");
        successBoard = GameObject::Create("resultSucessImage", board);
        successBoard->SetActive(false);
        GameModeManager::Init();
        sent = std::make_unique<Sent>();
        return GameModeManager::Instance();
    }

    // What the battle sent; made anew with each battle, as a restart drops the bus.
    struct Sent {
        Counter<ev::GAMESUCESS> won;
        Counter<ev::GAME_END> ended;
        Counter<ev::GAMEFAIL_NODEAD> failNoDead;
        Counter<ev::POPFAILBOARD> failBoard;
    };

    // The scene owns these objects. Battle sets the pointers anew, so after a Restart they must
    // not be used until the next Battle.
    GameObject* joystick = nullptr;
    GameObject* successBoard = nullptr;
    std::unique_ptr<Sent> sent;
};

TEST_F(GameModeManagerTest, FirstSuccessWinsInEveryModeButDarkKill) {
    // The last one is DARK_KILL without a type 9 enemy: with no target to wait for, the first
    // success wins there as well.
    for (int level : {kNormal, kBust, kSavePeople, kGuard, kBoss, kNone, kDarkKillNoTarget}) {
        SCOPED_TRACE(level);
        // Each case needs a new battle: the outcome is decided once, and Battle creates objects of
        // the same names again.
        Restart();
        GameModeManager* mgr = Battle(level);
        mgr->EventGameSucessMode(nullptr);
        EXPECT_EQ(mgr->outcome(), GameModeManager::Outcome::Won);
        EXPECT_EQ(sent->won.count, 1);
        EXPECT_EQ(sent->ended.count, 1);
        EXPECT_FALSE(joystick->activeSelf()) << "the battle controls go";
        mgr->EventGameSucessMode(nullptr);
        EXPECT_EQ(sent->won.count, 1) << "decided once";
        EXPECT_EQ(sent->ended.count, 1);
    }
}

TEST_F(GameModeManagerTest, DarkKillIsWonAtTheSuccessThatMatchesItsTargets) {
    GameModeManager* mgr = Battle(kDarkKill);
    EXPECT_EQ(GameModeManager::GetLevelTarget(9), 3);
    EXPECT_EQ(GameModeManager::GetLevelTarget(1), 1);
    // Two successes against three targets leave the battle open with its controls still shown; the
    // third decides it.
    mgr->EventGameSucessMode(nullptr);
    mgr->EventGameSucessMode(nullptr);
    EXPECT_EQ(sent->won.count, 0);
    EXPECT_EQ(mgr->outcome(), GameModeManager::Outcome::Open);
    EXPECT_TRUE(joystick->activeSelf());
    mgr->EventGameSucessMode(nullptr);
    EXPECT_EQ(sent->won.count, 1);
    EXPECT_EQ(sent->ended.count, 1);
}

TEST_F(GameModeManagerTest, FailureEventsFollowTheLevelMode) {
    struct Case {
        int level;
        std::string_view closeUpText;  // empty: no close-up
        bool killsPerson;
        // False where the level mode ignores the failure event and the battle stays open.
        bool fails;
    };
    const Case cases[] = {
        {kBust, "", false, true},
        {kSavePeople, EndModeF1::kText, true, true},
        {kGuard, EndModeF1::kText, true, true},
        {kDarkKill, EndModeF2::kText, false, true},
        {kNormal, "", false, false},
        {kBoss, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Restart();
        GameModeManager* mgr = Battle(c.level);
        GameObject* person = GameObject::Create("people1");
        int kills = 0;
        // The event goes to the person's own bus, not the global one, and the subscription has to
        // live through the frames below.
        Subscription onKill = person->Events().listen<FlowLinks::CloseUpKill>([&] { ++kills; });
        mgr->EventGameFailMode(person);

        if (c.closeUpText.empty()) {
            // Without a close-up the loss is sent inside the call, so no frame is run first.
            EXPECT_EQ(sent->failNoDead.count, c.fails ? 1 : 0);
            EXPECT_EQ(sent->failBoard.count, c.fails ? 1 : 0);
        } else {
            FeatureUI* view = FeatureUI::Instance();
            EXPECT_TRUE(view->running());
            EXPECT_EQ(view->text(), c.closeUpText);
            EXPECT_EQ(view->target(), person);
            // A frame is 0.25 s: three reach 0.75 s, the fourth reaches the kill at 1 s, and four
            // more reach the end at 2 s, where the loss is sent.
            Frames(3);  // 0.75 s
            EXPECT_EQ(kills, 0);
            Frames(1);  // the middle of the 2 s look
            EXPECT_EQ(kills, c.killsPerson ? 1 : 0);
            EXPECT_EQ(sent->failBoard.count, 0) << "the loss waits for the close-up";
            Frames(4);
            EXPECT_EQ(sent->failNoDead.count, 1);
            EXPECT_EQ(sent->failBoard.count, 1);
            EXPECT_EQ(kills, c.killsPerson ? 1 : 0);
        }
        EXPECT_EQ(PlayerDataManager::GetInstance().m_IsGameOver, c.fails);
        EXPECT_EQ(mgr->outcome(), c.fails ? GameModeManager::Outcome::Lost : GameModeManager::Outcome::Open);
    }
}

TEST_F(GameModeManagerTest, EndlessBattlesIgnoreTheCampaignLevelsMode) {
    GameModeManager* mgr = Battle(kGuard, EN_MODETYPE::E_Infinite);
    EXPECT_EQ(CurrentGameMode(), E_MODE::NONE);
    EXPECT_FALSE(GameModeManager::HavePeople()) << "no waiting for a guarded person";
    mgr->EventGameFailMode(GameObject::Create("people1"));
    mgr->EventGameSucessMode(nullptr);
    // Ten frames are 2.5 s, longer than a 2 s close-up, so a loss delayed by one would have shown
    // up.
    Frames(10);
    EXPECT_EQ(sent->failBoard.count, 0);
    EXPECT_EQ(sent->won.count, 0);
    EXPECT_EQ(mgr->outcome(), GameModeManager::Outcome::Open);

    // The level's own mode is back for the next campaign battle.
    GlobalData::Instance().m_curModeType = EN_MODETYPE::E_Adventure;
    // The level number is still kGuard, so with the mode type changed back Init finds GUARD.
    GameModeManager::Init();
    EXPECT_EQ(CurrentGameMode(), E_MODE::GUARD);
}

TEST_F(GameModeManagerTest, AWonBattleIgnoresLaterFailures) {
    GameModeManager* mgr = Battle(kNormal);
    mgr->EventGameSucessMode(nullptr);
    EventBus::Global().send<ev::GAMEFAIL_NODEAD>();  // the time limit runs out during the victory
    EventBus::Global().send<ev::POPFAILBOARD>();
    EXPECT_EQ(sent->failBoard.count, 1) << "only the send above; the manager adds none";
    // In an open battle the fail board event pauses the game and counts a loss; after a win
    // neither happens.
    EXPECT_EQ(PauseGameManager::Instance().count(), 0);
    EXPECT_EQ(SaveManager::Instance().loadFailNum(), 0);
    EXPECT_FALSE(PlayerDataManager::GetInstance().m_IsGameOver);

    EventBus::Global().send<ev::POPSUCESSBOARD>();
    EXPECT_EQ(sent->ended.count, 1) << "GameEnd ran at the win and not again";
    EXPECT_EQ(SaveManager::Instance().loadSuccessNum(), 1);
    EXPECT_FALSE(successBoard->activeSelf()) << "shown one frame later";
    Frames(1);
    EXPECT_TRUE(successBoard->activeSelf());
    EventBus::Global().send<ev::POPSUCESSBOARD>();
    EXPECT_EQ(SaveManager::Instance().loadSuccessNum(), 1);
    // Two board events were sent, yet one ad was shown, just as one success was counted.
    EXPECT_EQ(ads->Interstitials().size(), 1u);
}

TEST_F(GameModeManagerTest, ALostBattleIgnoresLaterSuccessAndPausesOnce) {
    GameModeManager* mgr = Battle(kNormal);
    // The manager answers this with POPFAILBOARD, whose handling pauses the game and counts the
    // loss.
    EventBus::Global().send<ev::GAMEFAIL_NODEAD>();
    EXPECT_EQ(sent->failBoard.count, 1);
    EXPECT_EQ(PauseGameManager::Instance().count(), 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EventBus::Global().send<ev::POPFAILBOARD>();  // the player's death action ends too
    EventBus::Global().send<ev::GAMEFAIL_NODEAD>();
    mgr->EventGameSucessMode(nullptr);  // the last enemy dies behind the board
    EXPECT_EQ(PauseGameManager::Instance().count(), 1) << "one pause for the one board";
    EXPECT_EQ(SaveManager::Instance().loadFailNum(), 1);
    EXPECT_EQ(SaveManager::Instance().LoadTodayFaileNum(), 1);
    EXPECT_EQ(SaveManager::Instance().loadDailyDataByType(DailyDataType::e_fightLevel), 1);
    EXPECT_EQ(sent->won.count, 0);
    EXPECT_EQ(sent->ended.count, 0) << "a loss sends no GameEnd";
    EXPECT_EQ(mgr->outcome(), GameModeManager::Outcome::Lost);
}

TEST_F(GameModeManagerTest, HandlersAndSlotsGoWithTheScene) {
    GameModeManager* mgr = Battle(kNormal);
    EXPECT_EQ(EventBus::Global().listenerCount<ev::POPSUCESSBOARD>(), 1u);
    EXPECT_EQ(GameModeManager::Instance(), mgr);
    Destroy(&mgr->gameObject());
    // The frame completes the destruction, so the listeners are checked after it; mgr must not be
    // used from here on.
    Frames(1);
    EXPECT_EQ(EventBus::Global().listenerCount<ev::POPSUCESSBOARD>(), 0u);
    EXPECT_EQ(EventBus::Global().listenerCount<ev::GAMESUCESS_MODE>(), 0u);
    EXPECT_EQ(GameModeManager::Current(), nullptr);
    EventBus::Global().send<ev::POPFAILBOARD>();
    EXPECT_EQ(PauseGameManager::Instance().count(), 0) << "nobody left to pause";
}

TEST_F(GameModeManagerTest, ANewBattleStartsUnpaused) {
    // Two kinds of leftover state: a counted pause, and a slow-motion factor that could still hold
    // once the pause is gone. Starting a battle has to clear both.
    PauseGameManager::Instance().PauseGame();
    TimeScaleOwner::Instance().SetSlowMotion(0.01f);
    Battle(kNormal);
    EXPECT_EQ(PauseGameManager::Instance().count(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameModeManagerTest, KidnapIdOfAnEnemyKeyFromTheTableBeingPlayed) {
    WriteList("endless_level_all2", "ID,kidnap_ID", {"3,7"});
    Battle(kDarkKill);
    // The number in the key is the row's ID: row 3 of level_4 was written with 100 + 2 = 102. A
    // key with no row gives -1.
    EXPECT_EQ(GameModeManager::GetKidnapId("enemy3"), 102);
    EXPECT_EQ(GameModeManager::GetKidnapId("enemy99"), -1);
    // Init is not called again, so the table is chosen from the mode type at the time of the
    // lookup.
    GlobalData::Instance().m_curModeType = EN_MODETYPE::E_Infinite;
    EXPECT_EQ(GameModeManager::GetKidnapId("enemy3"), 7) << "the endless wave table, not level_4";
}

TEST_F(GameModeManagerTest, EndlessBoardEndsTheRunOnceAndNotAfterTheFailureBoard) {
    GameModeManager* mgr = Battle(kNormal, EN_MODETYPE::E_Infinite);
    // The endless run has its own board beside the campaign one. It is created after Init here, so
    // it has to be found later than that.
    GameObject* endlessBoard = GameObject::Create("resultSucessImage2", GameObject::Find("resultSucess"));
    endlessBoard->SetActive(false);
    EventBus::Global().send<ev::ENDLESS_BOARD>();
    EXPECT_TRUE(endlessBoard->activeSelf());
    EXPECT_EQ(sent->ended.count, 1);
    EXPECT_EQ(mgr->outcome(), GameModeManager::Outcome::Ended);
    EventBus::Global().send<ev::POPFAILBOARD>();
    EXPECT_EQ(PauseGameManager::Instance().count(), 0) << "the run is over already";

    Restart();
    mgr = Battle(kNormal, EN_MODETYPE::E_Infinite);
    endlessBoard = GameObject::Create("resultSucessImage2", GameObject::Find("resultSucess"));
    endlessBoard->SetActive(false);
    // The reverse order: the death decides the run first, so the later ENDLESS_BOARD shows no
    // board and sends no GAME_END.
    EventBus::Global().send<ev::POPFAILBOARD>();  // an endless death
    EventBus::Global().send<ev::ENDLESS_BOARD>();
    EXPECT_FALSE(endlessBoard->activeSelf());
    EXPECT_EQ(sent->ended.count, 0);
}

TEST_F(GameModeManagerTest, EndOfBattleOverlayKeepsTheStrongestOwner) {
    GameObject* ui = GameObject::Find("sceneUI");
    // The lookups below go by name, so an object left from an earlier test could be found in place
    // of the new one.
    ASSERT_EQ(ui, nullptr);
    GameModeManager* mgr = Battle(kNormal);
    ui = GameObject::Find("sceneUI");
    GameObject* overlay = GameObject::Create("eventMask", GameObject::Find("sceneUI/Canvas"));
    // The component hides the overlay as it is added, so the overlay is created first.
    BattleEventMask* mask = ui->AddComponent<BattleEventMask>();
    EXPECT_FALSE(overlay->activeSelf());
    // False means show: E_Top now holds the overlay, and the weaker request from GameEnd does not
    // change the holder.
    BattleEventMask::HideEventMask(false, HideMaskType::E_Top);
    mgr->GameEnd();  // shows at the lowest priority
    EXPECT_TRUE(mask->shown());
    EXPECT_EQ(mask->holder(), static_cast<int>(HideMaskType::E_Top));
    BattleEventMask::HideEventMask(true, HideMaskType::E_commom);
    EXPECT_TRUE(overlay->activeSelf()) << "a weaker owner cannot take it down";
    BattleEventMask::HideEventMask(true, HideMaskType::E_Top);
    EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace

namespace {

TEST_F(GameModeManagerTest, AManagerObjectFromTheSceneIsUsed) {
    // The object has no components, so Init must add the manager and RsetScene to it instead of
    // creating another object.
    GameObject* fromScene = GameObject::Create("GameModeManager");
    GameModeManager::Init();
    ASSERT_NE(GameModeManager::Current(), nullptr);
    EXPECT_EQ(&GameModeManager::Current()->gameObject(), fromScene);
    EXPECT_EQ(GameModeManager::Instance(), GameModeManager::Current());
    EXPECT_NE(fromScene->GetComponent<RsetScene>(), nullptr) << "it hears \"next_level\"";
}

}  // namespace
