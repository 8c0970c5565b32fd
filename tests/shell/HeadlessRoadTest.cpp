#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "arena/GameStatistics.h"
#include "data/tables/Tables.h"
#include "shell/Launch.h"
#include "shell/HeadlessRoad.h"
#include "ScriptFixture.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"
#include "platform/SceneAssets.h"
#include "platform/Time.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/ButtonSpot.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"

using namespace hl;
using namespace hl::app;
using Outcome = RoadReport::Outcome;

namespace {

// On its button's click: loads "scene", shows "show" (a path), or stops game time.
class OnClick : public Component {
public:
    std::string scene, show;
    bool pause = false;
    void Deserialize(const nlohmann::json& fields) override {
        FieldReader r(fields);
        r.Read("scene", scene);
        r.Read("show", show);
        r.Read("pause", pause);
    }
    void Start() override {
        GetComponent<Button>()->onClick.AddListener([this] {
            if (!scene.empty()) SceneManager::LoadScene(scene);
            if (!show.empty()) GameObject::Find(show, true)->SetActive(true);
            if (pause) Time::SetTimeScale(0);
        });
    }
};

std::string ButtonEntry(const std::string& name, const std::string& onClick, float y) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "anchoredPosition": [100, )" + std::to_string(y) + R"(], "sizeDelta": [200, 80]},
        {"type": "Image"}, {"type": "Button"}, {"type": "RoadTestOnClick", )" + onClick + "}]}";
}

class HeadlessRoadTest : public hl::test::SceneAssetsTest {
protected:
    void SetUp() override {
        SceneAssetsTest::SetUp();
        ComponentRegistry::Register<OnClick>("RoadTestOnClick");
        WriteScene("Front", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                                ButtonEntry("next", R"("scene": "Battle")", 100) + "]}]}");
        WriteScene("Battle", R"({"objects": [
            {"name": "resultSucess", "children": [{"name": "resultSucessImage", "active": false}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                                 ButtonEntry("win", R"("show": "resultSucess/resultSucessImage")", 100) + ", " +
                                 ButtonEntry("hold", R"("pause": true)", 300) + "]}]}");
        ASSERT_TRUE(SceneManager::LoadScene("Front").ok());
    }

    static bool In(const char* scene) { return SceneManager::GetActiveSceneName() == scene; }
};

}  // namespace

TEST_F(HeadlessRoadTest, TapsItsWayToTheResult) {
    const RoadReport report = RunRoad({
        {"front", {}, [] { return In("Front"); }, 5},
        {"battle", {"next"}, [] { return In("Battle"); }, 5},
        {"result", {"absent", "win"}, [] { return Showing(kWinBoard); }, 5},
    });
    EXPECT_EQ(report.outcome, Outcome::Won) << FormatReport(report);
    ASSERT_EQ(report.lines.size(), 3u);
    EXPECT_EQ(report.lines[1].rfind("battle: Battle after ", 0), 0u) << report.lines[1];
    // Each tap is a press in one frame and a lift in the next: a handful of frames in all.
    EXPECT_LT(report.frames, 10);
    EXPECT_NE(FormatReport(report).find("result: won after"), std::string::npos);
}

TEST_F(HeadlessRoadTest, StartsFromWhereTheGameAlreadyIs) {
    ASSERT_TRUE(SceneManager::LoadScene("Battle").ok());
    const RoadReport report = RunRoad({
        {"front", {}, [] { return In("Front"); }, 5},
        {"battle", {"next"}, [] { return In("Battle"); }, 5},
        {"result", {"win"}, [] { return Showing(kWinBoard); }, 5},
    });
    EXPECT_EQ(report.outcome, Outcome::Won) << FormatReport(report);
    ASSERT_EQ(report.lines.size(), 3u);
    EXPECT_EQ(report.lines[0], "front: passed over");
    EXPECT_EQ(report.lines[1], "battle: passed over");
}

TEST_F(HeadlessRoadTest, SaysWhereItGotStuck) {
    const RoadReport report = RunRoad({
        {"battle", {"next"}, [] { return In("Battle"); }, 5},
        {"boss", {"bossButton"}, [] { return false; }, 2},
        {"result", {}, [] { return Showing(kWinBoard); }, 5},
    });
    EXPECT_EQ(report.outcome, Outcome::Stuck);
    EXPECT_FALSE(report.ok());
    ASSERT_EQ(report.lines.size(), 2u);
    EXPECT_EQ(report.lines[1], "boss: no button bossButton showed in 2.00 s (scene Battle)");
    EXPECT_NEAR(report.seconds, 2, 0.1);
}

TEST_F(HeadlessRoadTest, ABattleNobodyWinsIsUndecidedEvenWhenTheGameStopsItsClock) {
    const RoadReport report = RunRoad({
        {"battle", {"next"}, [] { return In("Battle"); }, 5},
        {"hold", {"hold"}, {}, 1},
        {"result", {}, [] { return Showing(kWinBoard); }, 3},
    });
    EXPECT_EQ(Time::timeScale(), 0) << "the game's clock stood still while the road waited";
    EXPECT_EQ(report.outcome, Outcome::Undecided) << FormatReport(report);
    EXPECT_EQ(report.lines.back(), "result: not reached in 3.00 s (scene Battle)");
}

// The shipped game on a save folder of its own, started as the executable starts it.
class HeadlessRoadShipped : public hl::test::ScriptGame {};

// The title, the menu and the level screen lead into level 1's battle.
TEST_F(HeadlessRoadShipped, ReachesLevelOnesBattle) {
    Start();
    const RoadReport report = RunRoad(LevelOneRoad(2));
    EXPECT_NE(report.outcome, Outcome::Stuck) << FormatReport(report);
    ASSERT_GE(report.lines.size(), 5u) << FormatReport(report);
    EXPECT_EQ(report.lines[4].rfind("battle: PlayScene_Yard after ", 0), 0u) << FormatReport(report);
}

// The whole loop: the menu, level 1 won by the autoplay bot, the success board, back to the
// menu; the win, its stars and its coins are in the save when the game starts again.
TEST_F(HeadlessRoadShipped, TheBotWinsLevelOneAndANewStartShowsItWon) {
    auto menu = [] { return SceneManager::GetActiveSceneName() == "MenuScene"; };
    Start();
    RoadReport report = RunRoad(LevelOneRoad(400));
    ASSERT_EQ(report.outcome, Outcome::Won) << FormatReport(report);
    // The title made the profile; the win has paid by the time its board shows.
    const int coins = PlayerDataManager::GetInstance().GoldMoney();
    const int stars = SaveManager::Instance().loadLevelStarForLevel(1);
    EXPECT_EQ(SaveManager::Instance().loadLevelStatusForLevel(1), 2);
    EXPECT_GE(stars, 1);
    EXPECT_GT(coins, data::initial_info::Instance().getIntById(1, "gold_nub")) << "the level's coins were paid";
    // The hero's first level-up shows its board over the success board (before the board's
    // buttons wake); it is closed first.
    report = RunRoad({{"level-up board", {"okButton"}, [] { return FindButtonSpot({"exitButtonFirst"}).has_value(); }, 30},
                      {"back to the menu", {"exitButtonFirst"}, menu, 30}});
    ASSERT_TRUE(menu()) << FormatReport(report);

    // A new start of the game on the same save.
    resetProcessState();
    Start();
    report = RunRoad({{"title", {}, [] { return SceneManager::GetActiveSceneName() == "TitleScene"; }, 10},
                      {"menu", {"startButton"}, menu, 30}});
    ASSERT_TRUE(menu()) << FormatReport(report);
    EXPECT_EQ(SaveManager::Instance().loadLevelStatusForLevel(1), 2);
    EXPECT_EQ(SaveManager::Instance().loadLevelStarForLevel(1), stars);
    EXPECT_EQ(PlayerDataManager::GetInstance().GoldMoney(), coins);
    EXPECT_NE(SaveManager::Instance().loadLevelStatusForLevel(2), 0) << "level 2 opened by the win";
}

// Started with --bot, the game's own frames let the bot fight: it wins level 1 with nobody
// driving the road but the frame loop (as a window or a screenshot run steps it).
TEST_F(HeadlessRoadShipped, WithTheBotOptionTheBotFightsInTheGamesOwnFrames) {
    options_.level = 1;
    options_.bot = true;
    Start();
    RoadStep wait{"result", {}, [] { return Showing(kWinBoard) || Showing(kLossBoard); }, 400};
    const RoadReport report = RunRoad({wait});
    EXPECT_EQ(report.outcome, Outcome::Won) << FormatReport(report);
    EXPECT_GT(GameStatistics::GetKillEnemyCount(), 0);
}
