/*
 * Checks what the rest of the battle asks of the spawner or sees of it: counts by enemy type, the
 * shield, the off-screen arrows, the tutorial's locks and the clean-up when the spawner is
 * destroyed. Questions go through the event bus with ask, which comes back empty when nobody
 * listens, and the tests use that to tell a count of zero from no answer. Most of them depend on
 * whether an enemy is merely loaded, released with its wave, or awake after its delay, so the wave
 * rows are chosen to hold enemies in different stages at once.
 */
#include <gtest/gtest.h>

#include <set>

#include "SpawnerFixture.h"
#include "battle/spawner/EnemyLevelTips.h"
#include "enemies/model/EffectOnEnemy.h"
#include "platform/bt/Variables.h"
#include "platform/scene/SceneLoader.h"
#include "profile/shop/GuideLinks.h"
#include "platform/pool/ReuseCache.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::test::SpawnerFixture;

namespace {

class SpawnerQueriesTest : public SpawnerFixture {
protected:
    void SetUp() override {
        SpawnerFixture::SetUp();
        WriteEnemies({{"grunt", 1, 100}, {"bomber", 7, 80}, {"king", 13, 900}});
        WriteLevelModes({{1, 1}});
    }
};

TEST_F(SpawnerQueriesTest, LivingEnemiesByType) {
    WriteWaves(1, {Row{"1"}, Row{"2", 1, 0, "bomber"}, Row{"3", 1, 0, "bomber"}, Row{"4", 2, 0, "bomber"}});
    StartCampaign(1);
    // The -1 stands for no answer, so the 0 for type 13 below is a real count from the spawner.
    const auto count = [](int type) { return EventBus::Global().ask<ev::ENEMY_TYPE_COUNT>(type).value_or(-1); };
    EXPECT_EQ(count(7), 3) << "loaded, released or not";
    Arrive();
    Kill("2");
    // Three bombers less the dead row 2 leaves rows 3 and 4, though row 4 belongs to the second
    // wave.
    EXPECT_EQ(count(7), 2);
    EXPECT_EQ(count(1), 1);
    EXPECT_EQ(count(13), 0);
}

TEST_F(SpawnerQueriesTest, TheShieldMakesEveryOtherWakingEnemyInvincible) {
    // One row per stage: row 1 is awake, row 2 is the king, row 3 sleeps through its delay of 20
    // and row 4 waits for wave 2. Only row 1 may get the shield.
    WriteWaves(1, {Row{"1"}, Row{"2", 1, 0, "king"}, Row{"3", 1, 0, "grunt", 1, 20}, Row{"4", 2, 0}});
    StartCampaign(1);
    Arrive();
    Step();
    spawner->SetActiveEnemyStatu(1);
    EXPECT_TRUE(spawner->GetEnemy("1")->IsInvincible());
    EXPECT_NE(spawner->GetEnemy("1")->GetComponent<EffectOnEnemy>(), nullptr);
    EXPECT_FALSE(spawner->GetEnemy("2")->IsInvincible()) << "not the king himself";
    EXPECT_FALSE(spawner->GetEnemy("3")->IsInvincible()) << "not yet awake";
    EXPECT_FALSE(spawner->GetEnemy("4")->IsInvincible()) << "not yet out";
    spawner->SetActiveEnemyStatu(0);
    EXPECT_FALSE(spawner->GetEnemy("1")->IsInvincible());
}

TEST_F(SpawnerQueriesTest, AWakeUpFromAnEarlierLifeDoesNothing) {
    WriteWaves(1, {Row{"1"}, Row{"2", 1, 0, "grunt", 2, 5}});
    StartCampaign(1);
    Arrive();
    EnemyModel* late = spawner->GetEnemy("2");
    late->SetData("grunt");  // the body went back and began another life before its wake-up
    // The steps must reach past row 2's delay of 5. Otherwise the enemy would be unloaded simply
    // because its wake-up was still to come, and the check would prove nothing.
    Step(24);
    EXPECT_FALSE(late->Loaded());
}

TEST_F(SpawnerQueriesTest, OffScreenArrowsCountEachSideAndShowBombers) {
    WriteWaves(1, {Row{"1", 1, 0, "grunt", 1}, Row{"2", 1, 0, "bomber", 3}, Row{"3", 1, 0, "grunt", 2}});
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag(Camera::kMainCameraTag);
    Camera* cam = eye->AddComponent<Camera>();
    cam->SetPixelSize(800, 480);
    eye->transform().SetPosition(Vector3{20, 1.5f, 0});  // looking down +z at the spawn points
    GameObject* ui = GameObject::Create("ui");
    Image* left = GameObject::Create("enemyTipsLeft", ui)->AddComponent<Image>();
    Image* right = GameObject::Create("enemyTipsRight", ui)->AddComponent<Image>();
    auto* tips = ui->AddComponent<EnemyLevelTips>();
    StartCampaign(1);
    Arrive();
    Step();
    // One enemy off each side of the screen, one straight ahead.
    spawner->GetEnemy("1")->transform().SetPosition(Vector3{-40, 0, 5});
    // The camera stands at x = 20, so the two outer enemies are 60 to either side and only 5
    // ahead, far outside the view. The bomber is on the right, so that side must show the bomber
    // sprite and the left the normal one.
    spawner->GetEnemy("2")->transform().SetPosition(Vector3{80, 0, 5});
    spawner->GetEnemy("3")->transform().SetPosition(Vector3{20, 0, 20});  // straight ahead
    tips->Refresh();
    EXPECT_EQ(tips->leftCount(), 1);
    EXPECT_EQ(tips->rightCount(), 1);
    EXPECT_EQ(left->sprite, tips->normalSprite);
    EXPECT_EQ(right->sprite, tips->bomberSprite);
    // A set keeps different alpha values only. Over 12 steps of 0.1 s more than three must turn
    // up, and the largest, at rbegin(), must pass 0.5, so a steady or barely visible arrow fails.
    std::set<float> seen;
    for (int i = 0; i < 12; ++i) {
        Step(1, 0.1f);
        EXPECT_EQ(left->alpha(), right->alpha()) << "one blink for both";
        seen.insert(left->alpha());
    }
    EXPECT_GT(seen.size(), 3u) << "it blinks";
    EXPECT_GT(*seen.rbegin(), 0.5f);

    // Row 1 was the only enemy on the left, so its arrow must go dark at once instead of blinking
    // on.
    Kill("1");
    tips->Refresh();
    EXPECT_EQ(tips->leftCount(), 0);
    EXPECT_EQ(left->alpha(), 0.0f);
}

TEST_F(SpawnerQueriesTest, TheTutorialsLocksHideTheMedicalKitAndDeadenTheThrowButton) {
    RegisterEngineComponents();
    WriteFile("resources/battleui/sceneUI.json", R"({"name": "sceneUI", "children": [
      {"name": "item_3"},
      {"name": "item_1", "components": [{"type": "Image"}, {"type": "Button"}], "children": [
        {"name": "Image", "components": [{"type": "Image"}]}, {"name": "item_progress", "components": [{"type": "Image"}]},
        {"name": "Text", "components": [{"type": "Text"}]}]}]})");
    WriteRows("guide", "ID,unlock_UI", {"3,5"});
    WriteRows("BUILD_CONFIG", "ID,gameversion,isGuide,sdk", {"1,1.0.0,1,0"});
    // Answers the question for the current tutorial step with 3, the ID of the one guide row
    // above. The subscription must be in place before the spawner starts.
    Subscription step = EventBus::Global().listen<GuideLinks::CurrentStep>([] { return 3; });
    WriteWaves(1, {Row{"1"}});
    StartCampaign(1);
    GameObject* item = GameObject::Find("sceneUI/item_1", true);
    ASSERT_NE(item, nullptr);
    // item_3 is switched off as an object, so the lookup has to include inactive ones. item_1 is
    // checked differently: its button does not react and its picture and text have alpha 0.
    EXPECT_FALSE(GameObject::Find("sceneUI/item_3", true)->activeSelf());
    EXPECT_FALSE(item->GetComponent<Button>()->interactable());
    EXPECT_EQ(GameObject::Find("sceneUI/item_1/Image", true)->GetComponent<Image>()->alpha(), 0.0f);
    EXPECT_EQ(GameObject::Find("sceneUI/item_1/Text", true)->GetComponent<Text>()->alpha(), 0.0f);
}

TEST_F(SpawnerQueriesTest, TearDownStopsAndHandsBackEveryEnemyAndHearsNoMore) {
    WriteWaves(1, {Row{"1"}, Row{"2"}, Row{"3", 2, 0}});
    StartCampaign(1);
    Arrive();
    Step();
    PointList* claimed = GlobalVariables().Find<PointList>("m_allNextTarget");
    // The variable may not be declared yet, so it is added when missing and looked up again. The
    // point pushed below makes the later check for an empty list meaningful.
    if (!claimed) {
        GlobalVariables().Declare("m_allNextTarget", PointList{});
        claimed = GlobalVariables().Find<PointList>("m_allNextTarget");
    }
    claimed->push_back(Vector3{1, 0, 1});
    // One enemy that is out and one whose wave never came. Both pointers are read after the
    // spawner is gone, which works because the enemies are objects of their own from the cache.
    EnemyModel* out = spawner->GetEnemy("1");
    EnemyModel* waiting = spawner->GetEnemy("3");
    Destroy(&spawner->gameObject());
    Step();
    EXPECT_FALSE(out->Loaded());
    EXPECT_EQ(out->transform().position(), ReuseCache::kParkPosition);
    EXPECT_EQ(cache.handedBack[out], 1);
    // An enemy that never came out must go back to the cache as well, and exactly once.
    EXPECT_EQ(cache.handedBack[waiting], 1);
    EXPECT_EQ(cache.cleared, 1);
    EXPECT_TRUE(GlobalVariables().Find<PointList>("m_allNextTarget")->empty());
    // An empty answer, not false, shows that the destroyed spawner no longer listens.
    EXPECT_FALSE(EventBus::Global().ask<ev::ISLASTENMEY>().has_value());
}

}  // namespace
