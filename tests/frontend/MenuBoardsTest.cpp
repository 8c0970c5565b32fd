// The menu's top bar and boards, reached from the title by taps as a player reaches them, with
// the save looked at and the game started again on it.
#include <gtest/gtest.h>

#include <string>

#include "shell/ScriptFixture.h"
#include "arena/AudioMusicManager.h"
#include "arena/SceneLookup.h"
#include "battle/menus/Screens.h"
#include "data/GlobalData.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"
#include "profile/EnergyMgr.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "data/EventName.h"
#include <filesystem>
#include "profile/shop/PopUpRequests.h"
#include <vector>
#include "profile/items/ItemManager.h"
#include "platform/Transform.h"
#include <set>

using namespace hl;

namespace {

std::string TextAt(const std::string& path) {
    const Text* t = SceneLookup::Get<Text>(path);
    return t ? t->text : "(no " + path + ")";
}

bool Open(const char* name) {
    const GameObject* go = SceneLookup::FindPath(name);
    return go && go->activeInHierarchy();
}

// The settings board is 800 x 580 in the middle of the canvas; its music slider runs from
// x 660 to 900 at y 188, so a tap at x 720 sets a quarter.
constexpr const char* kMusicQuarter = "tap 720 188\n";

class MenuBoards : public test::ScriptGame {};

TEST_F(MenuBoards, TheTopBarShowsTheStoreAndFollowsEveryChange) {
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\n"));
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    ASSERT_EQ(TextAt("TopBar/topBar/gold/Text"), std::to_string(profile.GoldMoney()));
    // Changes made in the menu: each shows by the next frame.
    profile.MoneyChange(320);
    profile.DiamondsChange(15);
    profile.AddExp(250);
    ASSERT_TRUE(EnergyMgr::Instance().UseEnergy(7));
    ASSERT_TRUE(Play("wait 1\n"));
    const int gold = profile.GoldMoney(), diamonds = profile.Diamonds();
    const int level = profile.m_playerData.hero_cur_level;
    const int energy = EnergyMgr::Instance().CurEnergy();
    const int limit = EnergyMgr::Instance().MyData()->m_recoverLimit;
    ASSERT_GT(level, 1);
    EXPECT_EQ(TextAt("TopBar/topBar/gold/Text"), std::to_string(gold));
    EXPECT_EQ(TextAt("TopBar/topBar/diamond/Text"), std::to_string(diamonds));
    EXPECT_EQ(TextAt("TopBar/topBar/playerInfo/playerLevel"), "Lv." + std::to_string(level));
    EXPECT_EQ(TextAt("TopBar/topBar/energy/Text"), std::to_string(energy) + "/" + std::to_string(limit));
    const std::string clock = TextAt("TopBar/topBar/energy/energyTime");
    ASSERT_EQ(clock.size(), 5u) << "mm:ss to the next point while energy is below its limit: " << clock;
    ASSERT_TRUE(Play("wait 120\n"));
    EXPECT_NE(TextAt("TopBar/topBar/energy/energyTime"), clock) << "the clock runs";

    // A new start on the same save reads the same numbers.
    Restart();
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\n"));
    EXPECT_EQ(TextAt("TopBar/topBar/gold/Text"), std::to_string(gold));
    EXPECT_EQ(TextAt("TopBar/topBar/diamond/Text"), std::to_string(diamonds));
    EXPECT_EQ(TextAt("TopBar/topBar/playerInfo/playerLevel"), "Lv." + std::to_string(level));
    EXPECT_EQ(TextAt("TopBar/topBar/energy/Text").substr(0, std::to_string(energy).size() + 1),
              std::to_string(energy) + "/");
}

TEST_F(MenuBoards, SettingsChangedOnTheBoardHoldAtOnceAndAfterARestart) {
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\n"));
    PlayerDataManager::GetInstance().AddExp(250);  // past level 1, where aim assist comes on by itself
    ASSERT_TRUE(Play(std::string("tap settingButton\n") + kMusicQuarter + "tap effectToggle\ntap aimAssistToggle\n"));
    EXPECT_EQ(TextAt("SettingBoard/board/musicVolume/value"), "25");
    EXPECT_FLOAT_EQ(GlobalData::Instance().m_musicVolume, 0.25f) << "applied at once";
    EXPECT_TRUE(GlobalData::Instance().m_isCloseEffect);
    EXPECT_FALSE(PlayerDataManager::GetInstance().m_isAssistAnim);
    if (AudioMusicManager* sound = AudioMusicManager::Instance(); sound && sound->musicSource()->isPlaying()) {
        const float before = sound->musicSource()->volume();
        ASSERT_TRUE(Play("tap 899 188\nwait 1\n"));  // the slider's right end: full volume
        EXPECT_NEAR(sound->musicSource()->volume(), before * 4, 1e-4f) << "the playing music follows the slider";
        ASSERT_TRUE(Play(kMusicQuarter));
    }
    ASSERT_TRUE(Play("tap closeButton\nwait 1\n"));
    EXPECT_FALSE(Open("SettingBoard"));

    Restart();
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\n"));
    EXPECT_FLOAT_EQ(GlobalData::Instance().m_musicVolume, 0.25f);
    EXPECT_TRUE(GlobalData::Instance().m_isCloseEffect);
    EXPECT_FALSE(PlayerDataManager::GetInstance().m_isAssistAnim) << "the player's choice beats the level's default";
    ASSERT_TRUE(Play("tap settingButton\n"));
    EXPECT_EQ(TextAt("SettingBoard/board/musicVolume/value"), "25");
    EXPECT_TRUE(Open("SettingBoard/board/effectToggle/off"));
    EXPECT_TRUE(Open("SettingBoard/board/aimAssistToggle/off"));
}

TEST_F(MenuBoards, AStartRefusedForEnergyShowsTheEnergyBoardAndAVideoFillsIt) {
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\n"));
    // Level 1 is free; level 2, open once level 1 is won, costs energy.
    SaveManager::Instance().saveLevelStatus(1, 2);
    SaveManager::Instance().saveLevelStatus(2, 1);
    ASSERT_TRUE(Play("tap SceneButton\ntap level_2\n"));
    EnergyMgr& energy = EnergyMgr::Instance();
    ASSERT_TRUE(energy.UseEnergy(energy.CurEnergy()));
    ASSERT_TRUE(Play("tap battleStart\nwait 2\n"));
    EXPECT_EQ(Scene(), "MenuScene") << "no energy, no battle";
    ASSERT_TRUE(Open("BuyEnergyBoard"));
    EXPECT_EQ(TextAt("BuyEnergyBoard/board/title"), "体力");
    EXPECT_EQ(TextAt("BuyEnergyBoard/board/amount"), "x60");
    // The advert plays for five seconds, then pays once and the board closes.
    ASSERT_TRUE(Play("tap buyButton\nwait 330\n"));
    EXPECT_EQ(energy.CurEnergy(), 60);
    EXPECT_FALSE(Open("BuyEnergyBoard"));
    EXPECT_EQ(TextAt("TopBar/topBar/energy/Text").substr(0, 3), "60/");
    ASSERT_TRUE(Play("tap battleStart\nwait 120\n"));
    EXPECT_NE(Scene(), "MenuScene") << "now it starts";
}

TEST_F(MenuBoards, TheEnergyPlusOpensTheBoardAndItsCrossClosesIt) {
    ASSERT_TRUE(Play("tap startButton\ntap addEnergy\nwait 2\n"));
    EXPECT_EQ(TextAt("BuyEnergyBoard/board/tip"), "观看视频获得体力");
    ASSERT_TRUE(Open("BuyEnergyBoard"));
    ASSERT_TRUE(Play("key Escape\nwait 2\n"));
    EXPECT_FALSE(Open("BuyEnergyBoard"));
    EXPECT_EQ(EnergyMgr::Instance().BuyBoard(), nullptr) << "the manager's board closed with it";
    // The avatar's board leads to the settings.
    ASSERT_TRUE(Play("tap head\ntap settingsButton\nwait 1\n"));
    EXPECT_TRUE(Open("SettingBoard"));
    EXPECT_EQ(Screens::Front()->name(), "SettingBoard");
}

}  // namespace

namespace {

const char* kCard = "LevelScreen/levelInfoBoard/board/allItem/itemChooseBoard_";

std::string Card(int k, const std::string& part) { return kCard + std::to_string(k) + "/" + part; }

// The level board's cards: each item's own picture, name, count and price; a buy that cannot be
// paid opens the diamond offer and spends nothing; the buff draw says what it drew.
TEST_F(MenuBoards, TheLevelBoardsCardsShowTheirItemsAndSayWhyABuyFails) {
    ASSERT_TRUE(Play("tap startButton\ntap SceneButton\ntap level_1\n"));
    std::set<std::string> pictures;
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const GameObject* icon = SceneLookup::FindPath(Card(k, "icon"));
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(icon->transform().childCount(), 1) << "one picture";
        pictures.insert(icon->transform().GetChild(0)->gameObject().name());
        EXPECT_FALSE(TextAt(Card(k, "name")).empty());
        EXPECT_FALSE(TextAt(Card(k, "currency/price")).empty());
    }
    EXPECT_EQ(pictures.size(), 4u) << "a picture of its own per card";
    EXPECT_EQ(TextAt(Card(2, "name")), "手雷");
    const int grenades = ItemManager::Instance().getItemNumById(401);
    EXPECT_EQ(TextAt(Card(2, "count")), "x" + std::to_string(grenades));

    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    ASSERT_TRUE(Paid(profile.DiamondsChange(-profile.Diamonds())));
    ASSERT_TRUE(Play("tap " + Card(2, "buy") + "\nsee OfferBoard\n"));
    EXPECT_EQ(TextAt("OfferBoard/board/title"), "钻石不足");
    EXPECT_EQ(ItemManager::Instance().getItemNumById(401), grenades) << "nothing granted";
    EXPECT_EQ(profile.Diamonds(), 0);
    ASSERT_TRUE(Play("tap closeButton\n"));

    // With diamonds the buff is drawn and named.
    profile.DiamondsChange(100);
    ASSERT_TRUE(Play("tap LevelScreen/levelInfoBoard/board/allItem/itemChooseBoard_4/buy\nsee MessageBoard\n"));
    EXPECT_EQ(TextAt("MessageBoard/board/title"), "获得战斗增益");
    const std::string drawn = TextAt("MessageBoard/board/text");
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(TextAt(Card(4, "count")), drawn) << "the card keeps showing the draw";
    ASSERT_TRUE(Play("tap okButton\n"));
}

}  // namespace

namespace {

// Every pop-up the purchase rules ask for reaches the screen as its board, in the menu and the
// same way from anywhere else.
TEST_F(MenuBoards, EveryPopUpRequestOpensItsBoard) {
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\n"));
    struct Case {
        EN_PopUpRequest kind;
        std::string text;
        const char* board;
        std::string title, shown;
    };
    const std::vector<Case> cases = {
        {EN_PopUpRequest::e_CustomDialog, "金币已经达到限额，不能购买", "MessageBoard", "提示", "金币已经达到限额，不能购买"},
        {EN_PopUpRequest::e_SuccessBuyBoard, "", "MessageBoard", "购买成功", "物品已发放"},
        {EN_PopUpRequest::e_ABigGold, "", "OfferBoard", "金币不足", "去商店购买金币礼包"},
        {EN_PopUpRequest::e_ABigDiamond, "", "OfferBoard", "钻石不足", "去商店购买钻石礼包"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PopUpRequests::Current().Show(c.kind, c.text);
        ASSERT_TRUE(Play(std::string("see ") + c.board + "\n"));
        EXPECT_EQ(TextAt(std::string(c.board) + "/board/title"), c.title);
        EXPECT_EQ(TextAt(std::string(c.board) + "/board/text"), c.shown);
        ASSERT_TRUE(Play("key Escape\nwait 1\n"));
        EXPECT_FALSE(Open(c.board)) << "Esc closes it";
    }
    // Two at once: one after the other, the older first.
    PopUpRequests::Current().Show(EN_PopUpRequest::e_CustomDialog, "一");
    PopUpRequests::Current().Show(EN_PopUpRequest::e_ABigDiamond);
    ASSERT_TRUE(Play("wait 2\n"));
    EXPECT_TRUE(Open("MessageBoard"));
    EXPECT_TRUE(Open("OfferBoard"));
    EXPECT_EQ(Screens::Front()->name(), "OfferBoard");
}

}  // namespace

namespace {

// The failure board's roads lead to the menu with the weapon screen or the shop open on it.
TEST_F(MenuBoards, TheFailureBoardsRoadsOpenTheirScreens) {
    struct Case {
        const char* button;
        const char* screen;
    };
    for (const Case c : {Case{"gotoWeaponButton", "mainUI/WeaponScreen"}, Case{"gotoShopButton", "mainUI/ShopScreen"}}) {
        SCOPED_TRACE(c.button);
        if (!std::filesystem::exists(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "resources" / (std::string(c.screen) + ".json")))
            GTEST_SKIP() << c.screen << " is not in this tree yet";
        Restart();
        ASSERT_TRUE(Play("tap startButton\ntap SceneButton\ntap level_1\ntap battleStart\nsee fireButton\n"));
        EventBus::Global().send<ev::POPFAILBOARD>();
        ASSERT_TRUE(Play(std::string("tap ") + c.button + "\nsee TopBar\nwait 2\n"));
        EXPECT_EQ(Scene(), "MenuScene");
        ASSERT_NE(Screens::Front(), nullptr);
        EXPECT_EQ(Screens::Front(), Screens::Find(c.screen));
    }
}

}  // namespace

namespace {

// The menu's buttons whose screens come later leave the menu as it was and working.
TEST_F(MenuBoards, ButtonsOfScreensStillToComeLeaveTheMenuWorking) {
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\n"));
    for (const char* name : {"InfiniteButton", "Imagefuc4", "Imagefuc5", "Icon1", "Icon3"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Play(std::string("tap ") + name + "\nwait 2\n"));
        EXPECT_EQ(Scene(), "MenuScene");
        ASSERT_TRUE(Play("key Escape\nwait 1\n"));  // whatever opened closes
    }
    ASSERT_TRUE(Play("tap settingButton\n"));
    EXPECT_TRUE(Open("SettingBoard"));
}

}  // namespace
