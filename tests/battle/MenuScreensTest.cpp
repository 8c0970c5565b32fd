/*
 * Runs the menu, loading, splash and battle scenes from small layouts written on the spot and
 * checks where GlobalData's flags, the mode buttons and a failed load lead. The menu's screens are
 * replaced by empty widgets with a ScreenProbe, which writes the opened screen and what it was
 * told into the fixture's log. Exit flags have to be set before EnterMenu(), since the menu acts
 * on them while its scene starts. PauseBoardTest loads its own battle scene and checks how the
 * pause panel shares the pause count and the event overlay with others.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "FlowLayouts.h"
#include "arena/BattleEventMask.h"
#include "arena/TimeScale.h"
#include "battle/flow/GameModeManager.h"
#include "battle/flow/PauseBoard.h"
#include "battle/menus/FlowComponents.h"
#include "battle/menus/MainMenu.h"
#include "battle/menus/MenuScreens.h"
#include "battle/menus/StartScreens.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

using namespace hl;
using namespace hl::test::layout;
using test::Counter;

namespace {

// What a menu screen was told as it opened.
struct ScreenLog {
    std::vector<std::string> opened;
    // An empty value means the event did not arrive, which a plain 0 could not tell from index 0.
    std::optional<int> index, present, goods;
};
// Probes are made by the component registry from a layout, so they reach the log through this
// pointer. It is null outside MenuScreensTest, and Awake() then does nothing.
ScreenLog* g_log = nullptr;

class ScreenProbe : public Component {
public:
    void Awake() override {
        if (!g_log) return;
        g_log->opened.push_back(gameObject().name());
        // The probe listens on its own object's bus, so it records what was sent to this screen
        // after it was made.
        EventBus& bus = gameObject().Events();
        subs.push_back(bus.listen<MenuScreens::ShowIndex>([](int i) { g_log->index = i; }));
        subs.push_back(bus.listen<MenuScreens::ShowPresent>([](int p) { g_log->present = p; }));
        subs.push_back(bus.listen<ev::CURRENTSHOPCONTENT>([](EN_GoodType t) { g_log->goods = static_cast<int>(t); }));
    }
    std::vector<Subscription> subs;
};

class MenuScreensTest : public test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterFlowComponents();
        ComponentRegistry::Register<ScreenProbe>("ScreenProbe");
        g_log = &log;
        for (std::string_view s : {MenuScreens::kLevel, MenuScreens::kEndless, MenuScreens::kEquip, MenuScreens::kWeapon,
                                   MenuScreens::kShop})
            WritePrefab("mainUI/" + std::string(s), Widget(std::string(s), {{{"type", "ScreenProbe"}}}).dump());
        WriteScene("MenuScene", SceneFile({Widget("menu", {{{"type", "MainFunc"}}, {{"type", "MainUiControl"}}},
                                                  {Widget("modes", {{{"type", "SelectModeUI"}}},
                                                          {ButtonNamed("SceneButton"), ButtonNamed("InfiniteButton")})})})
                                    .dump());
        WriteScene("TitleScene", SceneFile({Widget("title")}).dump());
    }
    void TearDown() override {
        // Cleared before the base tears down, so that a probe waking later does not write into
        // this fixture's log.
        g_log = nullptr;
        FlowFixture::TearDown();
    }

    static void EnterMenu() {
        SceneManager::LoadScene("MenuScene");
        Frames(1);
    }
    // A loading screen, 60 objects to load as its next scene, and its widgets.
    void WriteLoading() {
        WriteScene("loading", SceneFile({Widget("loadingUI", {{{"type", "Loading"}}},
                                                {Widget("Image_full", {{{"type", "Image"}}}),
                                                 Widget("Image_point", {{{"type", "RectTransform"}, {"anchoredPosition", {-380, 300}}}}),
                                                 TextNamed("TextTip")})})
                                  .dump());
        json many = json::array();
        for (int i = 0; i < 60; ++i) many.push_back(Widget("o" + std::to_string(i)));
        WriteScene("Big", SceneFile(many).dump());
    }

    ScreenLog log;
};

TEST_F(MenuScreensTest, ExitFlagsOpenTheirScreensOnce) {
    struct Case {
        const char* what;
        bool equip, weapon, shop;
        bool packsOwned;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"equipment", true, false, false, false, {"EquipScreen"}},
        {"weapon", false, true, false, false, {"WeaponScreen"}},
        {"shop, packs missing", false, false, true, false, {"ShopScreen"}},
        {"shop, packs owned", false, false, true, true, {"ShopScreen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the process state over for the case; the components are registered and the log
        // emptied again to match. The case that records purchases runs last, so no other case
        // follows it.
        Restart();
        RegisterFlowComponents();
        log = {};
        GlobalData& g = GlobalData::Instance();
        g.m_exitToEquip = c.equip;
        g.m_exitToWeapon = c.weapon;
        g.m_exitToShop = c.shop;
        // The last three digits are dropped: 1203005 / 1000 = 1203, and the index counts from
        // 1101.
        PlayerDataManager::GetInstance().P_weaponData[0].m_weaponID = 1203005;
        if (c.packsOwned) {
            // With both packs bought, the shop opens without a ShowPresent event; with neither, it
            // is told 2.
            for (int kind : {MainUiControl::kPackKindA, MainUiControl::kPackKindB}) {
                SGood good = SaveManager::Instance().LoadSGoodById(kind);
                SaveManager::Instance().RecodeBuyCount(good, 1);
            }
        }
        EnterMenu();
        EXPECT_EQ(log.opened, c.opened);
        EXPECT_FALSE(g.m_exitToEquip || g.m_exitToWeapon || g.m_exitToShop) << "each flag is used once";
        if (c.weapon) {
            EXPECT_EQ(log.index, 102) << "1203 - 1101";
        }
        if (c.shop) {
            EXPECT_EQ(log.goods, 3);
            EXPECT_EQ(log.present, c.packsOwned ? std::nullopt : std::optional<int>(2));
        }
    }
    EXPECT_EQ(MainUiControl::WeaponScreenIndex(1101), 0);
    EXPECT_EQ(MainUiControl::WeaponScreenIndex(1306001), 205);
}

TEST_F(MenuScreensTest, BackFromABattleOpensTheScreenOfItsMode) {
    // Counting starts before the scene loads, because the menu sends these events as it starts.
    Counter<ev::CHANGEBUTTONTOBACK> back;
    Counter<ev::GUIDE_START> guide;
    GlobalData::Instance().m_curModeType = EN_MODETYPE::E_Infinite;
    GlobalData::Instance().m_isExitFormBattle = true;
    EnterMenu();
    EXPECT_EQ(log.opened, (std::vector<std::string>{"RankScreen"}));
    EXPECT_EQ(back.count, 1);
    EXPECT_EQ(guide.count, 1) << "the tutorial's menu step waits for the player back from a battle";
    EXPECT_FALSE(GlobalData::Instance().m_isExitFormBattle);
    EXPECT_EQ(GlobalData::Instance().m_curScene, "MenuScene");

    // The flag was used up by the first visit, so no screen opens this time; the log still holds
    // the one from before.
    EnterMenu();  // an arrival from the title
    EXPECT_EQ(log.opened.size(), 1u);
    EXPECT_EQ(guide.count, 2);
}

TEST_F(MenuScreensTest, ModeButtonsRespectTheModeLocks) {
    // The first value is the lock of the adventure mode, the second that of the endless mode: 0 is
    // open, -1 locked.
    WriteModes(0, -1);
    EnterMenu();
    Counter<ev::MAINUI_ANIM> anim;
    GameObject::Find("menu/modes/InfiniteButton")->GetComponent<Button>()->Click();
    EXPECT_EQ(anim.count, 0) << "the endless mode is locked";
    EXPECT_TRUE(ads->Interstitials().empty());
    // Set to the other mode first, so the switch to E_Adventure by the button can be seen.
    GlobalData::Instance().m_curModeType = EN_MODETYPE::E_Infinite;
    GameObject::Find("menu/modes/SceneButton")->GetComponent<Button>()->Click();
    EXPECT_EQ(anim.count, 1);
    EXPECT_EQ(GlobalData::Instance().m_curModeType, EN_MODETYPE::E_Adventure);
    EXPECT_EQ(log.opened, (std::vector<std::string>{"LevelScreen"}));
    EXPECT_EQ(ads->Interstitials().size(), 1u);
}

TEST_F(MenuScreensTest, EndlessButtonOpensItsScreenWithoutChangingTheMode) {
    WriteModes(-1, 0);
    EnterMenu();
    EXPECT_FALSE(SelectModeUI::GotoSceneMode());
    EXPECT_TRUE(SelectModeUI::GotoinfiniteMode());
    EXPECT_EQ(GlobalData::Instance().m_curModeType, EN_MODETYPE::E_Adventure);
    EXPECT_EQ(log.opened, (std::vector<std::string>{"RankScreen"}));
    EXPECT_TRUE(SelectModeUI::GotoinfiniteMode());
    EXPECT_EQ(log.opened.size(), 1u) << "made once, shown again";
}

TEST_F(MenuScreensTest, LoadingBarAndMarkerFollowTheLoad) {
    WriteLoading();
    WriteTable("tips", "ID,tips_word", {"1,one", "2,two"});
    GlobalData::Instance().m_nextScene = "Big";
    // 60 objects at 8 a frame take about 8 frames, which gives the bar several values to show.
    SceneManager::Instance().SetObjectsPerFrame(8);
    SceneManager::LoadScene("loading");
    EXPECT_EQ(GameObject::Find("loadingUI/Image_full")->GetComponent<Image>()->fillAmount(), 0.0f) << "empty at first";
    std::vector<float> fills;
    // The 40 caps the wait, so a load that does not finish fails the checks below instead of
    // hanging.
    for (int i = 0; i < 40 && SceneManager::GetActiveSceneName() == "loading"; ++i) {
        Frames(1);
        // The switch may happen within this frame, and the loading widgets are gone with their
        // scene.
        if (SceneManager::GetActiveSceneName() != "loading") break;
        const float fill = GameObject::Find("loadingUI/Image_full")->GetComponent<Image>()->fillAmount();
        const Vector2 at = GameObject::Find("loadingUI/Image_point")->GetComponent<RectTransform>()->anchoredPosition;
        // The marker travels 760 units from -380: half full puts it at 0, full at 380. Its height
        // stays as laid out.
        EXPECT_FLOAT_EQ(at.x, -380.0f + fill * 760.0f);
        EXPECT_EQ(at.y, 300.0f);
        fills.push_back(fill);
    }
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Big");
    ASSERT_GE(fills.size(), 3u) << "a load spread over frames";
    EXPECT_LT(fills.front(), 1.0f);
    EXPECT_EQ(fills.back(), 1.0f);
    for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]);
}

TEST_F(MenuScreensTest, ASceneThatCannotLoadLeadsToTheMenu) {
    WriteLoading();
    LogSystem::ScopedLogCapture capture;
    GlobalData::Instance().m_nextScene = "";  // a level row without a scene
    SceneManager::LoadScene("loading");
    for (int i = 0; i < 20 && SceneManager::GetActiveSceneName() != "MenuScene"; ++i) Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MenuScene");
    // The fallback goes through m_nextScene too, so a reader of it finds the scene that was really
    // loaded.
    EXPECT_EQ(GlobalData::Instance().m_nextScene, "MenuScene");
}

TEST_F(MenuScreensTest, SplashWaitsOneSecondOfRealTime) {
    WriteScene("splash", SceneFile({Widget("splash", {{{"type", "Splash"}}})}).dump());
    SceneManager::LoadScene("splash");
    PauseGameManager::Instance().PauseGame();  // game time stands still; the splash does not
    // Three frames stay short of one second and five reach it. The pause comes after the load, so
    // that it is the splash's own wait that is tested.
    Frames(3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "splash");
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "TitleScene");
}

TEST(TitlePicture, FadesOutAndBackEveryTwoSeconds) {
    // A triangle wave with a period of four seconds: 1 at 0, 0 at 2, back to 1 at 4, so 5 repeats
    // 1. A negative time gives full alpha, where the wave would give 0.5 at -1.
    const std::pair<float, float> cases[] = {{0, 1}, {1, 0.5f}, {2, 0}, {3, 0.5f}, {4, 1}, {5, 0.5f}, {-1, 1}};
    for (const auto& [t, alpha] : cases) EXPECT_FLOAT_EQ(TitleMain::PictureAlpha(t), alpha) << t;
}

class PauseBoardTest : public test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        RegisterFlowComponents();
        WriteScene("battle", SceneFile({Widget("sceneUI", {{{"type", "BattleEventMask"}}, {{"type", "PauseBoard"}}},
                                                {Widget("Canvas", {}, {Widget("eventMask")}), ButtonNamed("pauseButton"),
                                                 Widget("pausePanel", {}, {ButtonNamed("resumeGame")})})})
                                   .dump());
        SceneManager::LoadScene("battle");
        board = GameObject::Find("sceneUI")->GetComponent<PauseBoard>();
    }
    PauseBoard* board = nullptr;
};

TEST_F(PauseBoardTest, OpensOnceAndHandsBackWhatItTook) {
    Counter<ev::GUIDE_FINISH> guide;
    // The extra argument lets Find() return the panel while it is inactive.
    EXPECT_FALSE(GameObject::Find("sceneUI/pausePanel", true)->activeSelf());
    GameObject::Find("sceneUI/pauseButton")->GetComponent<Button>()->Click();
    // A second Open() after the click changes nothing: one pause is counted and one GUIDE_FINISH
    // sent. The second Close() below behaves likewise.
    board->Open();
    EXPECT_TRUE(board->isOpen());
    EXPECT_EQ(PauseGameManager::Instance().count(), 1);
    EXPECT_EQ(guide.count, 1);
    GameObject::Find("sceneUI/pausePanel/resumeGame")->GetComponent<Button>()->Click();
    board->Close();
    EXPECT_EQ(PauseGameManager::Instance().count(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(guide.count, 2);

    // Under a board that paused first, closing the panel leaves the game paused.
    PauseGameManager::Instance().PauseGame();
    // The count goes 1, 2, 1; game time returns at 0, so it stays stopped.
    board->Open();
    board->Close();
    EXPECT_EQ(PauseGameManager::Instance().count(), 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(PauseBoardTest, OpeningHidesTheOverlayUnlessAStrongerOwnerHoldsIt) {
    BattleEventMask* mask = BattleEventMask::Current();
    ASSERT_NE(mask, nullptr);
    // The false shows the overlay, on behalf of the owner named second. Open() can hide it from
    // E_commom but not from E_Top.
    BattleEventMask::HideEventMask(false, HideMaskType::E_commom);
    board->Open();
    EXPECT_FALSE(mask->shown());
    board->Close();
    BattleEventMask::HideEventMask(false, HideMaskType::E_Top);
    board->Open();
    EXPECT_TRUE(mask->shown());
    EXPECT_TRUE(GameObject::Find("sceneUI/Canvas/eventMask")->activeSelf());
}

TEST_F(PauseBoardTest, AFailureCloseUpWaitsWhileTheGameIsPaused) {
    WriteLevels({{.id = 3, .mode = 3}});
    GlobalData::Instance().m_levelNum = 3;
    // Init() comes after the level number, since the mode is taken from that level's row.
    GameModeManager::Init();
    Counter<ev::GAMEFAIL_NODEAD> failed;
    GameModeManager::Instance()->EventGameFailMode(nullptr);  // the hostage is already gone
    // The close-up runs on unpaused frames: two before the pause and six after it bring the event,
    // while the twenty in between do not count.
    Frames(2);
    board->Open();
    Frames(20);
    EXPECT_EQ(failed.count, 0);
    board->Close();
    Frames(6);
    EXPECT_EQ(failed.count, 1);
}

}  // namespace
