// The battle's own screens on the desktop, from the shipped assets: the battle interface over
// level 1, and the boards that end a battle, drawn frame by frame as the window draws them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameShotFixture.h"
#include "battle/result/DropItemDataManger.h"
#include "battle/result/SucessBoardManager.h"
#include "battle/stats/GameStatistics.h"
#include "data/EventName.h"
#include "profile/PlayerDataManager.h"

using namespace hl;
using namespace hl::gfx;
using hl::test::Pixel;

namespace {

constexpr int kLevel = 1;

bool Near(Pixel p, int r, int g, int b, int tolerance = 12) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

class BattleScreens : public hl::test::GameShotFixture {
protected:
    // Level 1 in the yard with its battle interface up; false without GL.
    bool StartBattle() {
        if (!Start("PlayScene_Yard", kLevel)) return false;
        EXPECT_TRUE(FramesUntil([] { return Showing("fireButton"); }, 1800)) << "no battle interface";
        return true;
    }
    static bool Showing(const char* nameOrPath) { return Lookup(nameOrPath) != nullptr; }
    static Button* ButtonOf(const char* nameOrPath) {
        GameObject* go = Lookup(nameOrPath, true);
        return go ? go->GetComponent<Button>() : nullptr;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // The board a won level 1 opens, with its three tasks done and a grenade picked up.
    void OpenSuccessBoard() {
        GameStatistics::SetKillAllEnemy();
        GameStatistics::addHitHeadCount(1, 1);
        GameStatistics::setHpPercent(100);
        DropItemDataManger::Instance().AddDropRealItemNumByType(401, 2);
        GameObject* board = GameObject::Find(SucessBoardManager::kBoardName, true);
        ASSERT_NE(board, nullptr);
        board->SetActive(true);
    }
};

constexpr int kStar[] = {0xFF, 0xD2, 0x4A};   // the stars' own colour
constexpr int kBoard[] = {0x1E, 0x2A, 0x3A};  // the success board's

}  // namespace

TEST_F(BattleScreens, TheSuccessBoardRevealsItsStarsOneByOneOverItsLoot) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    OpenSuccessBoard();
    const char* stars[] = {"awardNode_1", "awardNode_2", "awardNode_3"};
    Frames(2);
    ASSERT_TRUE(Capture("success_open"));
    for (const char* star : stars) {
        EXPECT_FALSE(Showing(star)) << star;
        EXPECT_TRUE(Near(AtCentreOf(star, true), kBoard[0], kBoard[1], kBoard[2])) << star << " before its turn";
    }
    // The first star after a second, then one every 0.35 s.
    Seconds(1.1f);
    ASSERT_TRUE(Showing(stars[0]));
    EXPECT_FALSE(Showing(stars[1]));
    // A star, not the square it stands in (before its sparkle starts): between its two lower
    // points the board shows.
    ASSERT_TRUE(Capture("success_first_star"));
    const hl::Rect first = RectTransform::CanvasRectOf(*GameObject::Find(stars[0]));
    EXPECT_TRUE(Near(At({first.center().x, first.y + first.height - 4}), kBoard[0], kBoard[1], kBoard[2]));
    EXPECT_TRUE(Near(AtCentreOf(stars[0]), kStar[0], kStar[1], kStar[2]));
    Seconds(0.8f);
    ASSERT_TRUE(Capture("success_stars"));
    for (const char* star : stars) {
        ASSERT_TRUE(Showing(star)) << star;
        EXPECT_TRUE(Near(AtCentreOf(star), kStar[0], kStar[1], kStar[2])) << star;
    }
    // The grenades picked up in the battle have their cell in the loot list, icon and all.
    Transform* list = GameObject::Find(SucessBoardManager::kBoardName)->transform().Find(SucessBoardManager::kDropList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 1);
    GameObject& cell = list->GetChild(0)->gameObject();
    Transform* icon = cell.transform().Find("icon");
    ASSERT_NE(icon, nullptr);
    const hl::Color iconColor = icon->gameObject().GetComponent<hl::Image>()->color();
    const Vector2 at = RectTransform::CanvasRectOf(icon->gameObject()).center();
    EXPECT_TRUE(Near(At({at.x, at.y}), static_cast<int>(iconColor.r * 255), static_cast<int>(iconColor.g * 255),
                     static_cast<int>(iconColor.b * 255), 4));
}

TEST_F(BattleScreens, ASkippedAdvertDoublesNothingAndOneWatchedToTheEndDoubles) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    OpenSuccessBoard();
    // The board pays at once; its buttons wake after 4.5 s.
    Seconds(4.7f);
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    const int paid = profile.GoldMoney();
    Button* twice = ButtonOf("rewNext");
    ASSERT_NE(twice, nullptr);
    ASSERT_TRUE(twice->IsInteractable());

    Tap("rewNext");
    Frames(2);
    ASSERT_TRUE(Showing("ServiceCards/advert")) << "the advert card";
    ASSERT_TRUE(Capture("success_advert"));
    EXPECT_TRUE(Near(AtCentreOf("ServiceCards/advert/card"), 0x21, 0x29, 0x38, 6)) << "the card over the board";
    EXPECT_FALSE(twice->IsInteractable()) << "one video at a time";
    Tap("advertSkip");
    Frames(2);
    EXPECT_FALSE(Showing("ServiceCards/advert"));
    EXPECT_EQ(profile.GoldMoney(), paid) << "a skipped advert pays nothing";
    EXPECT_TRUE(twice->IsInteractable()) << "and leaves the doubled reward to be had";

    Tap("rewNext");
    Seconds(5.2f);
    EXPECT_FALSE(Showing("ServiceCards/advert"));
    EXPECT_GT(profile.GoldMoney(), paid) << "a watched advert pays the coins again";
    EXPECT_FALSE(twice->IsInteractable()) << "once";
    ASSERT_TRUE(Capture("success_doubled"));
}

TEST_F(BattleScreens, TheFailureBoardShowsWhichRoadsAreOpen) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    EventBus::Global().send<ev::POPFAILBOARD>();
    Frames(3);
    ASSERT_TRUE(Showing("resultFailImage"));
    ASSERT_TRUE(Capture("failure_board"));
    // Level 1 keeps the equipment road shut: its button is drawn dimmed beside the open ones.
    Button* equip = ButtonOf("resultFailImage/gotoEquipButton");
    ASSERT_NE(equip, nullptr);
    EXPECT_FALSE(equip->IsInteractable());
    const Pixel open = AtCentreOf("resultFailImage/gotoWeaponButton");
    const Pixel shut = AtCentreOf("resultFailImage/gotoEquipButton");
    EXPECT_TRUE(Near(open, 0x3A, 0x6E, 0xA5, 4));
    EXPECT_LT(shut[2] + 40, open[2]) << "the shut road stands out";
}
