// The revive board after a death in a campaign battle, and the failure board that follows a
// refusal or a death that cannot be revived.
#include <gtest/gtest.h>

#include <memory>

#include "ResultFixture.h"
#include "arena/TimeScale.h"
#include "battle/result/BattleResultLinks.h"
#include "battle/result/FailBoardManager.h"
#include "battle/result/ReBornManager.h"
#include "platform/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/LocalAnalytics.h"
#include "profile/shop/PopUpRequests.h"

namespace hl::test {
namespace {

// Drives the revive board from a player's death through its outcomes: a revive for a video, a paid
// revive, a refusal, a clock that runs out, and deaths that go straight to the failure board.
// SetUp writes the goods, items and prefabs the board uses, counts two events and leaves the
// profile in the state a death in level 7 would. A test calls Die() first, because Btn and Shown
// search under the board it stores, then presses buttons, lets frames or seconds pass, and reads
// the counters, the pause count and the profile.
class ReviveTest : public ResultFixture {
protected:
    void SetUp() override {
        ResultFixture::SetUp();
        // Both rows give two of item 403, one for 50 and one for 0. The expected diamonds - 50,
        // and the kits + 2 and then kits + 4, come from here.
        WriteTable("goods", "goods_ID,rebuy,unit,price,object_type_1,object_ID_1,object_nub_1",
                   {"18,1,2,50,4,403,2", "33,1,1,0,4,403,2"});
        WriteTable("items", "items_ID,items_type,items_name", {"403,1,medkit"});
        // The layout as the designers ship it: widgets only.
        WritePrefab("common/ReBornPresent", R"({"name": "ReBornPresent", "components": [{"type": "Canvas"}],
            "children": [{"name": "PanelBg", "children": [{"name": "ImageBg", "children": [
                {"name": "ButtonReborn", "components": [{"type": "Button"}]},
                {"name": "ButtonFirstReborn", "components": [{"type": "Button"}]},
                {"name": "ButtonClose", "components": [{"type": "Button"}]},
                {"name": "curebag", "children": [{"name": "TextIntro", "components": [{"type": "Text"}]}]},
                {"name": "rebornClock", "children": [{"name": "clockTime", "components": [{"type": "Text"}]}]}]}]}]})");
        // The nesting matters, since the exits are looked up by path, such as
        // resultFailImage/gotoEquipButton.
        WritePrefab("actor/common/resultFail", R"({"name": "resultFail", "children": [{"name": "resultFailImage",
            "children": [{"name": "gotoWeaponButton", "components": [{"type": "Button"}]},
                         {"name": "gotoEquipButton", "components": [{"type": "Button"}]},
                         {"name": "gotoShopButton", "components": [{"type": "Button"}]}]}]})");
        // An empty scene is enough: the weapon exit has to find something to load under this name.
        Write("scenes/loading.json", R"({"objects": []})");
        analytics_ = std::make_shared<LocalAnalytics>();
        Services::Install(analytics_);
        EventBus& bus = EventBus::Global();
        // The handlers capture this, so the subscriptions are kept in a member beside the counters
        // they change.
        subs_.push_back(bus.listen<ev::RESURGENCE>([this] { ++revived_; }));
        subs_.push_back(bus.listen<ev::POPFAILBOARD>([this] { ++failBoards_; }));
        StartAt();
        // The same 7 comes back as the level in the failPush event, and it is high enough for the
        // equipment exit to be open.
        Won(7);
        profile().m_IsGameOver = true;  // the death set it
    }

    // The end of the death action.
    ReBornManager* Die(bool reviveAllowed = true) {
        // Replaced on every death, and null when no revive is offered. The pointer is not cleared
        // when a board closes, so use it only while that board is known to be open.
        board_ = ReBornManager::OnPlayerDeathEnd(reviveAllowed);
        Frames(1);
        return board_;
    }
    GameObject* BoardObject() { return board_ ? &board_->gameObject() : nullptr; }
    Button* Btn(const char* name) { return At<Button>(BoardObject(), std::string("PanelBg/ImageBg/") + name); }
    bool Shown(const char* name) { return ShownAt(BoardObject(), std::string("PanelBg/ImageBg/") + name); }
    static int Pauses() { return PauseGameManager::Instance().count(); }

    ReBornManager* board_ = nullptr;
    int revived_ = 0;
    int failBoards_ = 0;
    std::shared_ptr<LocalAnalytics> analytics_;
    std::vector<Subscription> subs_;
};

TEST_F(ReviveTest, ANewPlayersFirstReviveIsForAVideoAndLaterOnesAreBought) {
    // Read before the first death, so the later checks measure what each revive adds whatever the
    // starting stock is.
    const int kits = ItemManager::instance().getItemNumById(403);  // the new player's own
    Die();
    ASSERT_NE(board_, nullptr);
    EXPECT_TRUE(Shown("ButtonFirstReborn"));
    EXPECT_FALSE(Shown("ButtonReborn"));
    EXPECT_EQ(TextAt(BoardObject(), "PanelBg/ImageBg/rebornClock/clockTime"), "0 0 : 0 9 自动关闭");
    EXPECT_EQ(TextAt(BoardObject(), "PanelBg/ImageBg/curebag/TextIntro"), "复活一次，将提供两个额外的医疗包");
    EXPECT_EQ(Pauses(), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);

    Btn("ButtonFirstReborn")->Click();
    Frames(2);
    EXPECT_EQ(revived_, 1);
    EXPECT_EQ(Pauses(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(profile().m_IsGameOver);
    EXPECT_FALSE(PopUpRequests::Current().IsReborn());
    EXPECT_EQ(ItemManager::instance().getItemNumById(403), kits + 2);
    // This saved flag is what makes the next death show ButtonReborn instead of ButtonFirstReborn.
    EXPECT_EQ(prefs().GetInt(SaveKeys::GameFirstReBorn), 1);

    // The next death in the same battle offers the paid revive.
    profile().m_IsGameOver = true;
    const int diamonds = profile().Diamonds();
    Die();
    EXPECT_FALSE(Shown("ButtonFirstReborn"));
    EXPECT_TRUE(Shown("ButtonReborn"));
    Btn("ButtonReborn")->Click();
    Frames(2);
    EXPECT_EQ(revived_, 2);
    EXPECT_EQ(profile().Diamonds(), diamonds - 50);
    EXPECT_EQ(ItemManager::instance().getItemNumById(403), kits + 4);
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(ReviveTest, AVideoNotWatchedToTheEndRevivesNothingAndCanBeTriedAgain) {
    Die();
    // Scripted before the click, because the click is what starts the video.
    ads().Script(FakeAdScript::Skipped());
    Btn("ButtonFirstReborn")->Click();
    // Checked before any frame runs: the button locks within the click itself, so a second press
    // cannot start another video.
    EXPECT_FALSE(Btn("ButtonFirstReborn")->interactable());
    Frames(3);
    EXPECT_EQ(revived_, 0);
    EXPECT_TRUE(profile().m_IsGameOver);
    EXPECT_TRUE(Btn("ButtonFirstReborn")->interactable());
    // The board is still up after the skipped video, so its single pause must still be held.
    EXPECT_EQ(Pauses(), 1);
    Btn("ButtonFirstReborn")->Click();
    Frames(3);
    EXPECT_EQ(revived_, 1);
}

TEST_F(ReviveTest, APaidReviveThatCannotBePaidLeavesTheDeadPlayerDeadUntilAPurchaseStarts) {
    // Set directly, so the first board already offers the paid revive without a video being
    // played.
    prefs().SetInt(SaveKeys::GameFirstReBorn, 1);
    // Spends the whole balance, which leaves nothing towards the price of 50.
    ASSERT_TRUE(Paid(profile().TrySpendDiamonds(profile().Diamonds())));
    Die();
    Btn("ButtonReborn")->Click();
    Frames(2);
    EXPECT_EQ(revived_, 0);
    EXPECT_TRUE(profile().m_IsGameOver);
    EXPECT_FALSE(Btn("ButtonReborn")->interactable());
    // Closing has to stay possible, or a player without diamonds would be stuck on the board.
    EXPECT_TRUE(Btn("ButtonClose")->interactable());
    EventBus::Global().send<ev::BUYSTATE>();
    EXPECT_TRUE(Btn("ButtonReborn")->interactable());
}

TEST_F(ReviveTest, RefusingEndsTheBattleAndOpensTheFailureBoard) {
    Die();
    Btn("ButtonClose")->Click();
    Frames(1);
    EXPECT_EQ(failBoards_, 1);
    EXPECT_EQ(revived_, 0);
    EXPECT_TRUE(profile().m_IsGameOver);
    EXPECT_EQ(profile().m_gameState, E_GameState::E_GameOver);
    EXPECT_EQ(Pauses(), 0);
    // With true the search also covers hidden objects, so null means the board is gone and not
    // merely switched off.
    EXPECT_EQ(GameObject::Find("ReBornPresent", true), nullptr);
    ASSERT_FALSE(analytics_->Events().empty());
    EXPECT_EQ(analytics_->Events().back().name, "failPush");
    EXPECT_EQ(analytics_->Events().back().params, (AnalyticsParams{{"level", "7"}}));
}

TEST_F(ReviveTest, WithoutReviveTheDeathGoesStraightToTheFailureBoard) {
    // Each row has one reason on its own: revive disallowed in a campaign battle, then allowed but
    // in the endless mode.
    struct Case {
        bool allowed;
        EN_MODETYPE mode;
    };
    // After a planted bomb went off, and in the endless mode.
    for (const Case c : {Case{false, EN_MODETYPE::E_Adventure}, Case{true, EN_MODETYPE::E_Infinite}}) {
        // Reset for each row, so the 1 expected below belongs to this death alone.
        failBoards_ = 0;
        GlobalData::Instance().m_curModeType = c.mode;
        EXPECT_EQ(Die(c.allowed), nullptr);
        EXPECT_EQ(failBoards_, 1);
        EXPECT_EQ(GameObject::Find("ReBornPresent", true), nullptr);
        EXPECT_EQ(Pauses(), 0);
    }
}

TEST_F(ReviveTest, AnUnansweredBoardRefusesWhenItsClockRunsOutButNotWhileAVideoPlays) {
    struct Case {
        const char* what;
        bool watch;
        FakeAdScript video;
        float wait;  // seconds, with the game paused under the board
        bool open;
        const char* clock;
    };
    // The waits lie on both sides of a nine second clock: after 8.5 seconds half a second is left
    // and shows as 1, after 9.1 the board has closed. A video that never ends holds the clock at 9
    // even through 30 seconds, while a skipped one lets it run out. Rows that close have no clock
    // text to compare.
    const Case cases[] = {
        {"untouched", false, {}, 8.5f, true, "0 0 : 0 1 自动关闭"},
        {"untouched to the end", false, {}, 9.1f, false, nullptr},
        {"a video still playing", true, FakeAdScript::Never(), 30.0f, true, "0 0 : 0 9 自动关闭"},
        {"a video skipped", true, FakeAdScript::Skipped(), 9.1f, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        failBoards_ = 0;
        profile().m_IsGameOver = true;
        ASSERT_NE(Die(), nullptr);
        // Tells whether the board still exists after the wait, which the raw board_ pointer
        // cannot.
        const Ref<ReBornManager> board(board_);
        if (c.watch) {
            ads().Script(c.video);
            Btn("ButtonFirstReborn")->Click();
        }
        Seconds(c.wait);
        EXPECT_EQ(board.get() != nullptr, c.open);
        EXPECT_EQ(failBoards_, c.open ? 0 : 1);
        // Not reset between rows, so it covers the earlier ones too. As no row revives, the video
        // button that two rows press is still the one offered.
        EXPECT_EQ(revived_, 0);
        if (!c.open) {
            EXPECT_EQ(profile().m_gameState, E_GameState::E_GameOver);
            EXPECT_EQ(Pauses(), 0);
            continue;
        }
        EXPECT_EQ(TextAt(BoardObject(), "PanelBg/ImageBg/rebornClock/clockTime"), c.clock);
        EXPECT_EQ(Pauses(), 1);
        // Rows that end with an open board must remove it, or its pause and its object would carry
        // over into the next row.
        board_->RemoveSelf();
        Frames(1);
    }
}

TEST_F(ReviveTest, APlantedBombTakesTheReviveAwayUntilTheNextBattle) {
    // Attaching the battle interface stands for the start of a battle: revives are allowed after
    // it, NO_REBORN takes them away, and the second attach below gives them back.
    BattleResultLinks::AttachBattleInterface(*GameObject::Create("sceneUI"));
    EXPECT_TRUE(ReBornManager::ReviveAllowed());
    EventBus::Global().send<ev::NO_REBORN>();
    EXPECT_EQ(Die(ReBornManager::ReviveAllowed()), nullptr);
    EXPECT_EQ(failBoards_, 1);
    BattleResultLinks::AttachBattleInterface(*GameObject::Create("sceneUI"));
    EXPECT_NE(Die(ReBornManager::ReviveAllowed()), nullptr);
}

TEST_F(ReviveTest, TheFailureBoardIsMadeOnceAndItsExitsOpenTheChosenScreen) {
    GameObject* canvas = GameObject::Create("Canvas");
    // Added before the event is sent, because the host makes the board in answer to it.
    FailBoardHost* host = canvas->AddComponent<FailBoardHost>();
    EventBus::Global().send<ev::POPFAILBOARD>();
    EventBus::Global().send<ev::POPFAILBOARD>();
    Frames(1);
    ASSERT_NE(host->board(), nullptr);
    int boards = 0;
    // The comparison adds 1 for each child with the board's name, so a second board from the
    // second event would give 2.
    for (Transform* t : canvas->transform().children()) boards += t->gameObject().name() == "resultFail";
    EXPECT_EQ(boards, 1);

    GameObject* board = host->board();
    Button* equip = At<Button>(board, "resultFailImage/gotoEquipButton");
    EXPECT_TRUE(equip->interactable());  // level 7
    Button* weapon = At<Button>(board, "resultFailImage/gotoWeaponButton");
    // Starts true, so the check below also fails if the listener is never called.
    bool pressedStaysUsable = true;
    // Looks at the button from inside the click, since the button may no longer exist once Click
    // returns.
    weapon->onClick.AddListener([&] { pressedStaysUsable = weapon->interactable(); });
    weapon->Click();  // the battle scene goes with it
    EXPECT_FALSE(pressedStaysUsable);
    EXPECT_TRUE(GlobalData::Instance().m_exitToWeapon);
    EXPECT_FALSE(GlobalData::Instance().m_exitToEquip);
    // The target is only noted here; the scene that becomes active next is loading.
    EXPECT_EQ(GlobalData::Instance().m_nextScene, "MenuScene");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "loading");
}

TEST_F(ReviveTest, TheEquipmentExitStaysClosedInTheFirstFourCampaignLevels) {
    struct Case {
        int level;
        EN_MODETYPE mode;
        bool open;
    };
    // Levels 3 and 4 are closed and 5 is the first open one. Level 3 in the endless mode is open,
    // so the limit depends on the mode as well as the number.
    const Case cases[] = {{3, EN_MODETYPE::E_Adventure, false}, {4, EN_MODETYPE::E_Adventure, false},
                          {5, EN_MODETYPE::E_Adventure, true}, {3, EN_MODETYPE::E_Infinite, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GlobalData::Instance().m_levelNum = c.level;
        GlobalData::Instance().m_curModeType = c.mode;
        GameObject* canvas = GameObject::Create("Canvas");
        FailBoardHost* host = canvas->AddComponent<FailBoardHost>();
        EventBus::Global().send<ev::POPFAILBOARD>();
        // No frame runs between the event and this check, so the board has to be made while the
        // event is being delivered.
        EXPECT_EQ(At<Button>(host->board(), "resultFailImage/gotoEquipButton")->interactable(), c.open);
        // The host goes with its canvas, so the next row's event is answered by the new host
        // alone.
        Destroy(canvas);
        Frames(1);
    }
}

}  // namespace
}  // namespace hl::test
