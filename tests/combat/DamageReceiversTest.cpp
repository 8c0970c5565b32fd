// Cover barriers and destructible props.
#include <gtest/gtest.h>

#include "FireFixture.h"
#include "arena/GameStatistics.h"
#include "combat/fire/BlindageDamage.h"
#include "combat/fire/SimpleDamage.h"
#include "data/GlobalData.h"
#include "platform/render/RenderData.h"

namespace hl::test {
namespace {

// Sends damage events straight to barriers and props and checks what each one loses, when it
// breaks and what a new level restores. Build writes the level row and creates three barrier
// pieces: wood and stone on the player's side, a crate on the enemy's. Hit stands in for a shot,
// so no ray is cast and no gun fires.
class DamageReceiversTest : public FireFixture {
protected:
    // The values arrive as text and go into the table unchanged, which lets a test write "-1" or
    // "0" for a missing entry.
    void Build(const char* playerHp, const char* enemyHp) {
        WriteTable("level", "ID,player_blindageHP,enemy_blindageHP",
                   {std::string("3,") + playerHp + "," + enemyHp});
        // Selects the row with ID 3 before any barrier exists, so the pieces find it when they
        // look up their hit points.
        GlobalData::Instance().m_levelNum = 3;
        rig = MakeRig(Weapon(50));
        shooter = MakeEnemy({0, 0, 40});
        shooter.model->weapon.SetWeapon_fire_power(30);
        shooter.model->weapon.headshot_damage = 1;

        GameObject* barrier = GameObject::Create("barrier");
        barrier->AddComponent<BlindageHP>();
        wood = barrierPiece(barrier, "cover_1", L().PlayerCover);
        // Stone differs from wood by its parent object, while layer and collider are the same. The
        // bullets that wear each one are opposite, as the case table below shows.
        GameObject* stoneGroup = GameObject::Create(std::string(BlindageDamage::kStoneParent), barrier);
        stone = barrierPiece(stoneGroup, "stone_1", L().PlayerCover);
        GameObject* enemyCover = GameObject::Create("blindage");
        enemyCover->AddComponent<BlindageHP>();
        crate = barrierPiece(enemyCover, "blindage_N1", L().Empty);
        Frames(1);
    }

    BlindageDamage* barrierPiece(GameObject* parent, const char* name, int layer) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetLayer(layer);
        // Hit looks up this collider on the piece to fill in what was struck.
        go->AddComponent<BoxCollider>();
        return go->AddComponent<BlindageDamage>();
    }

    // One hit of the given kind on a receiver object, through the "DAMAGE" event.
    float Hit(Component* receiver, DamageType type) {
        // The source decides the attack value: an enemy bullet uses the shooter's power of 30, and
        // the other types, a partner's bullet included, come from the player with 50.
        GameObject* source = type == DamageType::EnemyBullet ? shooter.root : rig.player;
        DamageInfo d(source, type, &rig.camera->transform(), 0);
        d.m_hit.hit = Ref<Collider>(receiver->GetComponent<Collider>());
        receiver->gameObject().Events().send<ev::DAMAGE>(d);
        return d.m_damageF;
    }

    Rig rig;
    Enemy shooter;
    BlindageDamage* wood = nullptr;
    BlindageDamage* stone = nullptr;
    BlindageDamage* crate = nullptr;
};

TEST_F(DamageReceiversTest, BarrierHitPointsComeFromTheLevelRow) {
    Build("120", "80");
    EXPECT_FLOAT_EQ(wood->m_maxHp, 120);
    EXPECT_FLOAT_EQ(stone->m_maxHp, 120);
    EXPECT_FLOAT_EQ(crate->m_maxHp, 80);
}

TEST_F(DamageReceiversTest, MissingBarrierValueMeansTheDefaultNotAGlassWall) {
    Build("-1", "0");
    EXPECT_FLOAT_EQ(wood->m_maxHp, BlindageHP::kDefaultHp);
    EXPECT_FLOAT_EQ(crate->m_maxHp, BlindageHP::kDefaultHp);
    Hit(wood, DamageType::PlayerBullet);
    EXPECT_FALSE(wood->broken());
    // One hit takes at most 50 + 4 = 54, so a barrier on the default loses less than 60.
    EXPECT_GT(wood->m_currentHp, BlindageHP::kDefaultHp - 60);
}

TEST_F(DamageReceiversTest, WhoseBulletsWearWhichBarrier) {
    // 1000 hit points keep every piece standing through all the cases, as one hit costs at most
    // 54.
    Build("1000", "1000");
    struct Case {
        const char* why;
        BlindageDamage* target;
        DamageType type;
        bool counts;
    };
    const Case cases[] = {
        {"player bullet on wood", wood, DamageType::PlayerBullet, true},
        {"enemy bullet on wood", wood, DamageType::EnemyBullet, false},
        {"player bullet on stone", stone, DamageType::PlayerBullet, false},
        {"enemy bullet on stone", stone, DamageType::EnemyBullet, true},
        {"partner bullet on an enemy cover", crate, DamageType::PartnerBullet, true},
        {"explosion on wood", wood, DamageType::PlayerExplosion, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Read afresh for each case because the pieces are shared and keep their earlier losses.
        const float before = c.target->m_currentHp;
        Hit(c.target, c.type);
        const float lost = before - c.target->m_currentHp;
        if (c.counts) {
            EXPECT_GE(lost, 1.0f);
            EXPECT_LE(lost, 50.0f + 4.0f);  // max(attack, 1) plus 0..4, no defence
        } else {
            EXPECT_FLOAT_EQ(lost, 0.0f);
        }
    }
}

TEST_F(DamageReceiversTest, BarrierBreaksAtZeroAndNewLevelRestoresIt) {
    Build("100", "100");
    std::vector<int> guide;
    auto s = EventBus::Global().listen<ev::GUIDE_START>([&](int step) { guide.push_back(step); });
    // Takes 50 to 54 of the 100 hit points and leaves 46 to 50, so the piece still stands. The
    // second hit takes at least 50 and always finishes it.
    Hit(wood, DamageType::PlayerBullet);
    EXPECT_TRUE(wood->gameObject().activeSelf());
    Hit(wood, DamageType::PlayerBullet);
    EXPECT_TRUE(wood->broken());
    EXPECT_FALSE(wood->gameObject().activeSelf());
    // Breaking the piece sends guide step 13 once; the first hit, which did not break it, sends
    // nothing.
    EXPECT_EQ(guide, (std::vector<int>{13}));

    // The broken piece is inactive at this point and still has to receive the event.
    EventBus::Global().send<ev::NEWLEVEL>();
    EXPECT_TRUE(wood->gameObject().activeSelf());
    EXPECT_FALSE(wood->broken());
    EXPECT_FLOAT_EQ(wood->m_currentHp, 100);
}

TEST_F(DamageReceiversTest, BarrelExplodesOnceAndCountsAsBlownUp) {
    Build("100", "100");
    GameObject* barrel = GameObject::Create("barrel_1");
    barrel->SetLayer(L().Crate);
    barrel->AddComponent<BoxCollider>();
    auto* look = barrel->AddComponent<MeshRenderer>();
    // Built outside the object so that the item id is set before the component is added and can be
    // used for its maximum health.
    auto owned = std::make_unique<SimpleDamage>();
    owned->m_itemId = "7";  // Item_HP 40
    auto* prop = static_cast<SimpleDamage*>(barrel->AddComponent(std::move(owned)));
    int explosions = 0;
    // Listens on the barrel's own events, not on the global bus.
    auto s = barrel->Events().listen<ev::EXPLOSION_CREATE>([&](DamageType t, ItemUseData& item) {
        EXPECT_EQ(t, DamageType::OilExplosion);
        EXPECT_EQ(item.item_ID, "7");
        ++explosions;
    });
    // The count is static and would otherwise include crates from earlier tests.
    GameStatistics::ResetData();
    ASSERT_FLOAT_EQ(prop->m_MaxHealth, 40);

    Hit(prop, DamageType::OilExplosion);
    EXPECT_FLOAT_EQ(prop->m_CurrentHealth, 40) << "a neighbour's blast does not chain";
    // A bullet does at least 50 against 40 hit points, so this one hit destroys the barrel. The
    // next one strikes a dead prop and must add neither an explosion nor a crate.
    Hit(prop, DamageType::PlayerBullet);
    EXPECT_TRUE(prop->dead());
    Hit(prop, DamageType::PlayerBullet);
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(GameStatistics::GetCrateCount(), 1);
    // The prop disappears by losing its renderer and collider, and the new level turns the
    // collider back on.
    EXPECT_FALSE(look->enabled());
    EXPECT_FALSE(barrel->GetComponent<Collider>()->enabled());

    EventBus::Global().send<ev::NEWLEVEL>();
    EXPECT_FALSE(prop->dead());
    EXPECT_TRUE(barrel->GetComponent<Collider>()->enabled());
}

}  // namespace
}  // namespace hl::test
