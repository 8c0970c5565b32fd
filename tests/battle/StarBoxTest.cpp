// The chapter star box of the level screen, over the shipped layouts: earned at 15 stars,
// claimed once, and a claim decided from the saved flag.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "battle/result/StarAward.h"

namespace hl::test {
namespace {

class StarBoxTest : public ResultFixture {
protected:
    void SetUp() override {
        ResultFixture::SetUp();
        // The second row belongs to chapter 2, the chapter these tests use; its 20 is the reward
        // the page shows and pays.
        WriteTable("level_title", "ID,level_name,reward_number1", {"1,A,10", "2,B,20"});
        UseShippedPrefab("mainUI/StarAward");
        UseShippedPrefab("mainUI/StarAwardPg");
        StartAt();
        // Tables and layouts are in place before the box is created on this canvas.
        canvas_ = GameObject::Create("LevelCanvas");
        box_ = StarAwardManager::CreateOn(*canvas_);
    }

    // Chapter 2 (levels 6-10) won with these stars.
    static void Stars(int total) {
        SaveManager& save = SaveManager::Instance();
        for (int level = 6; level <= 10; ++level) {
            // Hands out up to 3 stars per level until the total is used up: 14 becomes 3, 3, 3, 3,
            // 2 and 10 becomes 3, 3, 3, 1, 0. The clamp at 0 keeps later levels from getting a
            // negative count; a total above 15 is cut to 15.
            const int stars = std::min(3, std::max(0, total));
            total -= stars;
            save.saveLevelStatus(level, 2);
            save.saveLevelStar(level, stars);
        }
    }
    // The saved state of the chapter's box as these tests see it: 0 not earned, 1 earned and
    // waiting, 2 claimed.
    static int Flag() { return SaveManager::Instance().GetChapterDimandFlag(2); }
    // Gives null while the canvas has no page, so a test has to open the box before it uses the
    // page.
    GameObject* Page() { return canvas_->transform().Find("StarAwardPg") ? &canvas_->transform().Find("StarAwardPg")->gameObject() : nullptr; }
    // Asks for activity in the whole hierarchy, so a button on a closed page counts as not shown.
    bool PageButtonShown(const char* name) {
        Transform* t = Page()->transform().FindDeep(name);
        return t && t->gameObject().activeInHierarchy();
    }

    GameObject* canvas_ = nullptr;
    StarAwardManager* box_ = nullptr;
};

TEST_F(StarBoxTest, FourteenStarsShowTheCountButNoBox) {
    ASSERT_NE(box_, nullptr);
    Stars(14);
    // The stars are saved before this message, because the box works out its count and state when
    // the chapter is announced.
    EventBus::Global().send<ev::CURCHAPTER>(2);
    EXPECT_EQ(TextAt(&box_->gameObject(), "StarCount"), "14/15");
    EXPECT_FALSE(ShownAt(&box_->gameObject(), "Box"));
    EXPECT_EQ(Flag(), 0);
}

TEST_F(StarBoxTest, AFullChapterEarnsTheBoxWhosePagePaysOnce) {
    Stars(15);
    EventBus::Global().send<ev::CURCHAPTER>(2);
    EXPECT_EQ(TextAt(&box_->gameObject(), "StarCount"), "15/15");
    EXPECT_TRUE(ShownAt(&box_->gameObject(), "Box"));
    EXPECT_EQ(At<Image>(&box_->gameObject(), "Box")->sprite, StarAwardManager::kClosedSprite);
    // Announcing a full chapter is what raises the flag from 0 to 1; nothing has been clicked yet.
    EXPECT_EQ(Flag(), 1);

    At<Button>(&box_->gameObject(), "Box")->Click();
    ASSERT_TRUE(Page()->activeSelf());
    EXPECT_TRUE(PageButtonShown("BeReceive"));
    EXPECT_FALSE(PageButtonShown("NotAchieveBtn"));
    EXPECT_EQ(TextAt(Page(), "board/Diamond/count"), "X20");

    // The balance is noted just before the claim, so the checks measure the payment itself and not
    // the profile's starting amount.
    const int diamonds = profile().Diamonds();
    Button* claim = At<Button>(Page(), "board/BtnStatus/BeReceive");
    claim->Click();
    EXPECT_EQ(profile().Diamonds(), diamonds + 20);
    EXPECT_EQ(Flag(), 2);
    EXPECT_TRUE(PageButtonShown("AlReadyReceive"));
    EXPECT_FALSE(PageButtonShown("BeReceive"));
    EXPECT_EQ(At<Image>(&box_->gameObject(), "Box")->sprite, StarAwardManager::kOpenedSprite);
    EXPECT_FALSE(ShownAt(&box_->gameObject(), "Box/ef_baoxiang_texiao"));

    // Both ways to a second payment are tried, the button and the direct call; the call reports
    // false when it pays nothing.
    claim->Click();
    EXPECT_FALSE(box_->page()->GetDiamond());
    EXPECT_EQ(profile().Diamonds(), diamonds + 20);

    // Shown again later, the chapter stays claimed.
    EventBus::Global().send<ev::CURCHAPTER>(2);
    // The chapter still has 15 stars, so this would fall back to 1 if announcing it set the flag
    // without regard to an earlier claim.
    EXPECT_EQ(Flag(), 2);
    EXPECT_EQ(At<Image>(&box_->gameObject(), "Box")->sprite, StarAwardManager::kOpenedSprite);
    At<Button>(Page(), "board/closeButton")->Click();
    EXPECT_FALSE(Page()->activeSelf());
}

TEST_F(StarBoxTest, APageLeftOpenCannotPayAChapterClaimedMeanwhile) {
    Stars(15);
    EventBus::Global().send<ev::CURCHAPTER>(2);
    At<Button>(&box_->gameObject(), "Box")->Click();
    // The page was opened while the flag was 1 and still offers the claim. Changing only the saved
    // flag shows that the payment is decided at the moment of claiming, not from what the page
    // showed when it opened.
    SaveManager::Instance().SetChapterDimandFlag(2, 2);  // claimed on another page
    const int diamonds = profile().Diamonds();
    EXPECT_FALSE(box_->page()->GetDiamond());
    EXPECT_EQ(profile().Diamonds(), diamonds);
}

TEST_F(StarBoxTest, AChapterNotEarnedOffersNoClaim) {
    Stars(10);
    EventBus::Global().send<ev::CURCHAPTER>(2);
    // Calls the click handler itself, so the page opens without depending on the box picture being
    // shown.
    box_->BoxBtnClick();
    EXPECT_TRUE(PageButtonShown("NotAchieveBtn"));
    const int diamonds = profile().Diamonds();
    // Goes past the buttons: even a direct claim must leave the balance and the flag alone when
    // the chapter is not earned.
    EXPECT_FALSE(box_->page()->GetDiamond());
    EXPECT_EQ(profile().Diamonds(), diamonds);
    EXPECT_EQ(Flag(), 0);
}

}  // namespace
}  // namespace hl::test
