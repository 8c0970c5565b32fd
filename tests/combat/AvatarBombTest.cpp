// The avatar bomb: where the six land and a bomb's fall to its point.
#include <gtest/gtest.h>

#include "ExplosionFixture.h"
#include "combat/items/ItemOffers.h"
#include "combat/items/PlaySkills.h"
#include "profile/items/ItemManager.h"

namespace hl::test {
namespace {

// Follows the avatar bomb in three stages: the arithmetic that lays out six target points, one
// pooled bomb falling to its point and bursting, and the skill button that spends an item and
// releases the six one after another. The bomb gets its damage record and target through
// CREATE_AVATARBOMB on its own object, while the skill waits for SkillAct on the global bus.
class AvatarBombTest : public ExplosionFixture {};

TEST_F(AvatarBombTest, GridOrderAndSpacing) {
    // A player at (10, 0, 5) turned to face +x: forward +x, right -z.
    const Vector3 pos{10, 0, 5}, forward{1, 0, 0}, right{0, 0, -1};
    const auto targets = AvatarBombTargets(pos, forward, right);
    const Vector3 base = pos + forward * 6 - right * 4;
    // Each pair is a distance to the right and a distance back from the base, here (16, 0, 9).
    // Entry 3 is 4 right and 4 back, which gives (12, 0, 5).
    const float rf[6][2] = {{0, 0}, {0, 4}, {4, 0}, {4, 4}, {8, 0}, {8, 4}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Vector3 want = base + right * rf[i][0] - forward * rf[i][1];
        EXPECT_NEAR(Vector3::Distance(targets[static_cast<std::size_t>(i)], want), 0.0f, 1e-4f);
    }
}

TEST_F(AvatarBombTest, FallsFromAboveAndBlowsUpAtItsPoint) {
    Enemy under = MakeEnemy({0, 0, 0});
    Enemy aside = MakeEnemy({0, 0, 9});
    const Vector3 target{0, 0, 0};
    GameObject* go = BattlePool::Spawn("AvatarBomb", target + Vector3(0, 10, 0), Quaternion());
    ItemUseData record = Record(9, 5, 30, 30);
    go->Events().send<ev::CREATE_AVATARBOMB>(DamageType::PlayerExplosion, record, target);
    // 25 frames at 60 a second cover about 8.3 of the 10 units; the 10 further frames take the
    // fall past the ground.
    Frames(25);  // 20 units/s: not yet down
    EXPECT_EQ(under.model->hp, 100);
    Frames(10);
    EXPECT_FLOAT_EQ(under.model->hp, 70);
    EXPECT_FLOAT_EQ(aside.model->hp, 100);
    EXPECT_EQ(BattlePool::Pool().SpawnedCount("AvatarBomb"), 0u);
    EXPECT_EQ(BattlePool::Pool().SpawnedCount("ef_quanpingbaozha"), 1u);
}

TEST_F(AvatarBombTest, SkillSpendsOneAndDropsSixInTurn) {
    WriteTable("items", "items_ID,items_type,items_name", {"901,9,bomb"});
    WriteTable("item_use", "ID,item_ID,item_type,item_name,item_range,item_damage_lower,item_damage_upper,item_nub",
               {"901,901,9,bomb,3.7,50.9,60,2"});
    MakeRig(Weapon(10));  // the player the bombs fall around
    ItemManager::Instance().AddItem(PlaySkills::kItemId, 1);
    // Stands in for the role's call action.
    auto call = EventBus::Global().listen<ev::RELEASSKILL>([] { EventBus::Global().send<ev::SkillAct>(); });
    // Clears offers left from before, so that the later Take returns just the one raised by the
    // click with no stock.
    ItemOffers::Take();
    PlaySkills* skill = GameObject::Create("skill")->AddComponent<PlaySkills>();
    Frames(1);
    EXPECT_EQ(skill->m_curNum, 1);

    skill->PlaySkillClick();
    EXPECT_EQ(skill->m_curNum, 0);
    EXPECT_EQ(ItemManager::Instance().getItemNumById(PlaySkills::kItemId), 0);
    ASSERT_TRUE(skill->m_AvatarBomb[0]);
    EXPECT_FALSE(skill->m_AvatarBomb[1]);
    AvatarBomb* first = skill->m_AvatarBomb[0]->GetComponent<AvatarBomb>();
    // Whole numbers from the row.
    EXPECT_FLOAT_EQ(first->m_itemData.Item_range(), 3);
    EXPECT_FLOAT_EQ(first->m_itemData.Item_damage_lower(), 50);
    EXPECT_EQ(first->m_itemData.Item_type(), 9);
    int frame = 0;
    for (std::size_t i = 1; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The frame count runs on from the click and is not reset for each bomb, so the fifth wait
        // ends near frame 80. The cap of 200 ends the loop if a bomb never comes.
        while (!skill->m_AvatarBomb[i] && frame < 200) {
            Frames(1);
            ++frame;
        }
        // 0.267 s apart at 60 frames a second.
        EXPECT_NEAR(frame, 16.02 * static_cast<double>(i), 1.5);
    }

    skill->PlaySkillClick();  // none left
    EXPECT_EQ(ItemOffers::Take(), std::vector<ItemOfferKind>{ItemOfferKind::e_BuyAvatarBombBoard});
    EventBus::Global().send<ev::BUYITEMS>();
    // The purchase adds the row's item_nub of 2 to a stock of 0.
    EXPECT_EQ(skill->m_curNum, 2);
}

}  // namespace
}  // namespace hl::test
