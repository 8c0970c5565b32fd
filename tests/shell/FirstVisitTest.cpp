// A new player's first visit, headless, as `holdline --bot --input` plays it: the script taps
// through the title and the menu, the bot fights level 1 and reads the hints. Every lesson of
// level 1 shows and ends in order, the king escapes, the menu's hints lead to a part upgrade
// that really happens, and a new start resumes where the tutorial saved.
#include <gtest/gtest.h>

#include <vector>

#include "ScriptFixture.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "weapons/WeaponDataManager.h"
#include "platform/ui/RectTransform.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "progression/guide/GuideManager.h"

using namespace hl;

namespace {

class FirstVisit : public hl::test::ScriptGame {
protected:
    void SetUp() override {
        ScriptGame::SetUp();
        options_.bot = true;
    }

    // Plays a frame at a time until `done` holds (up to `seconds` of frames), noting each guide
    // step the moment it shows.
    template <class Done>
    bool Until(Done done, int seconds) {
        for (int f = 0; f < seconds * 60; ++f) {
            if (done()) return true;
            Engine::Instance().Step(Engine::kHeadlessFrame);  // the bot's turns hook every frame
            Note();
        }
        return done();
    }
    void Note() {
        GuideManager& g = GuideManager::Instance();
        if (g.isGuide() && (shown_.empty() || shown_.back() != g.GetCurrentID())) shown_.push_back(g.GetCurrentID());
    }
    static bool Showing(const char* name) { return GameObject::Find(name) != nullptr; }
    // The sum of the part levels of a weapon.
    static int PartLevels(int weapon) {
        int sum = 0;
        for (int part = 1; part <= 7; ++part)
            sum += WeaponDataManager::PartLevelOf(WeaponDataManager::Instance().GetPartConfigID(weapon, part));
        return sum;
    }
    static int LastLevelOneStep() {
        int last = 0;
        for (const GuideStep& s : GuideManager::Instance().steps())
            if (s.level == 1) last = s.id;
        return last;
    }

    std::vector<int> shown_;
};

TEST_F(FirstVisit, LevelOneTheUpgradeAndAResume) {
    ASSERT_TRUE(Play("tap startButton\ntap SceneButton\ntap level_1\ntap battleStart"));
    ASSERT_TRUE(Until([] { return Showing("resultSucessImage"); }, 400)) << "level 1 is won";
    std::vector<int> levelOne;
    for (int id = 1; id <= LastLevelOneStep(); ++id) levelOne.push_back(id);
    EXPECT_EQ(shown_, levelOne) << "every lesson of level 1, in order";
    EXPECT_TRUE(SaveManager::Instance().IsGuidSpecial("guid_boss_1_1_1")) << "the king escaped";
    EXPECT_EQ(SaveManager::Instance().loadLevelStatusForLevel(1), 2);

    // Back in the menu the weapon hint waits, unseen, under the level screen and the sign-in
    // board; once they are closed it points at the weapon button.
    const int menuStep = LastLevelOneStep() + 1;
    ASSERT_TRUE(Play("tap okButton\ntap exitButtonFirst\nwait 60"));
    EXPECT_EQ(GuideManager::Instance().GetCurrentID(), menuStep);
    EXPECT_EQ(SaveManager::Instance().loadGuide(1), menuStep) << "the menu's group is saved at its start";
    EXPECT_TRUE(GuideManager::Instance().overlay().covered);
    ASSERT_TRUE(Play("tap closeButton\ntap BackBtn\nwait 40"));
    EXPECT_FALSE(GuideManager::Instance().overlay().covered);
    {
        // A finger on the gear button, under the shade: nothing opens.
        const Vector2 gear = RectTransform::CanvasRectOf(*GameObject::Find("Imagefuc2")).center();
        ASSERT_TRUE(Play("tap " + std::to_string(int(gear.x)) + " " + std::to_string(int(gear.y)) + "\nwait 10"));
        EXPECT_FALSE(Showing("EquipScreen")) << "the shade takes every other touch";
    }

    const int carried = PlayerDataManager::GetInstance().GetFirstWeaponIDs();
    const int weapon = carried >= 10000 ? carried / 1000 : carried;  // an all-id carries the level
    const int gold = PlayerDataManager::GetInstance().GoldMoney();
    const int levels = PartLevels(weapon);
    ASSERT_TRUE(Play("tap Imagefuc1\nwait 40\ntap upgradeButton\nwait 40"));
    EXPECT_LT(PlayerDataManager::GetInstance().GoldMoney(), gold) << "the upgrade is paid";
    EXPECT_EQ(PartLevels(weapon), levels + 1) << "one part rose a level";
    EXPECT_EQ(GuideManager::Instance().GetCurrentID(), menuStep + 2) << "the last hint of the group shows";

    // Quit before its tap: the save still holds the group's start, and the upgrade done makes
    // the next start skip on to the gear lesson instead of asking for the upgrade again.
    Restart();
    EXPECT_EQ(GuideManager::Instance().GetCurrentID(), menuStep);
    ASSERT_TRUE(Play("tap startButton\nwait 60"));
    EXPECT_EQ(PartLevels(weapon), levels + 1) << "the part's level was saved";
    const GuideStep* gear = GuideManager::Instance().current();
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->stepInGroup, 1);
    EXPECT_EQ(gear->skip, 1) << "the gear group";
    EXPECT_EQ(SaveManager::Instance().loadGuide(1), gear->id);
    EXPECT_TRUE(GuideManager::Instance().isGuide()) << "its hint shows on the menu";
    const int gearStep = gear->id;  // the row goes with the restart
    Restart();
    EXPECT_EQ(GuideManager::Instance().GetCurrentID(), gearStep);

    // The gear lesson raises a piece for real; the shop lesson follows and ends with a tap.
    // The sign-in board opens by itself on this start; the gear hint waits under it.
    ASSERT_TRUE(Play("tap startButton\nwait 60\ntap closeButton\nwait 20\ntap Imagefuc2\nwait 40"));
    EXPECT_EQ(GuideManager::Instance().GetCurrentID(), gearStep + 1);
    EXPECT_TRUE(GuideManager::Instance().isGuide());
    const int goldBeforeGear = PlayerDataManager::GetInstance().GoldMoney();
    ASSERT_TRUE(Play("tap upgradeButton\nwait 40"));
    EXPECT_LT(PlayerDataManager::GetInstance().GoldMoney(), goldBeforeGear) << "the gear upgrade is paid";
    EXPECT_EQ(GuideManager::Instance().GetCurrentID(), gearStep + 2) << "on to the shop lesson";
    ASSERT_TRUE(Play("tap BackBtn\nwait 40\ntap Imagefuc3\nwait 60\ntap 640 400\nwait 10"));
    EXPECT_EQ(GuideManager::Instance().GetCurrentID(), gearStep + 4) << "the shop's two hints are done";
    EXPECT_FALSE(GuideManager::Instance().isGuide()) << "nothing more until level 2's fight";
}

// The later lessons, each reached as a player reaches it: the earlier levels won, the tutorial
// saved at the lesson's group, the level started. The lesson's first step shows when its level
// sends its code; a close-up films the new enemy and hands over to the step after it. The new
// grenadier, sniper and rocket soldier are filmed when they reach their points, which the bot
// never lets them do: there the player holds fire.
TEST_F(FirstVisit, EachLaterLessonStartsInItsLevel) {
    const struct {
        int level;
        bool bot;
    } cases[] = {{2, false}, {3, false}, {4, true}, {5, false}, {6, true}, {11, true}};
    for (const auto& c : cases) {
        const int level = c.level;
        SCOPED_TRACE("level " + std::to_string(level));
        options_.bot = c.bot;
        int lesson = -1;
        bool closeUp = false;
        {
            // The save a player who won the levels before would have.
            Prefs::SetDataDir(dataDir_);
            GuideManager& g = GuideManager::Instance();
            for (const GuideStep& s : g.steps())
                if (s.level == level && lesson < 0) lesson = s.id;
            ASSERT_GT(lesson, 0) << "a lesson in this level";
            for (int l = 1; l < level; ++l) SaveManager::Instance().saveLevelStatus(l, 2);
            SaveManager::Instance().saveGuide(1, lesson);
            closeUp = g.row(lesson)->camera == 1;
        }
        resetProcessState();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
        options_.level = level;
        Start();
        EXPECT_TRUE(Until([] { return GuideManager::Instance().isGuide(); }, 120));
        EXPECT_EQ(shown_.empty() ? -1 : shown_.front(), lesson);
        if (closeUp) {
            EXPECT_TRUE(GuideManager::Instance().overlay().closeUp);
            EXPECT_TRUE(Until([lesson] { return GuideManager::Instance().GetCurrentID() == lesson + 1; }, 10))
                << "the close-up's end moves on";
            EXPECT_TRUE(GuideManager::Instance().isGuide()) << "the step after it shows at once";
        }
        shown_.clear();
        app::NotifyQuit();
        resetProcessState();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        std::filesystem::create_directories(dataDir_);
    }
}

}  // namespace
