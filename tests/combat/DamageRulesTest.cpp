// The attack value per damage type, the defence of the struck zone and the final damage, on a
// seeded random source; area attacks; the player's receiver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FireFixture.h"
#include "combat/fire/BattleUtil.h"
#include "combat/view/HitFeedback.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "profile/PlayerDataManager.h"

namespace hl::test {
namespace {

// Checks damage to exact numbers by making the random part repeatable. BattleUtil draws from the
// fixture's own generator, and a twin with the same seed predicts the bonus, so a test reseeds
// just before a hit and compares. Damage enters in three ways: as an event sent to a receiver, as
// an area attack, or as a shot fired from the gun. The receivers then write the final value into
// the record and lower the hit points.
class DamageRulesTest : public FireFixture {
protected:
    void SetUp() override {
        FireFixture::SetUp();
        // Done after the base SetUp, so this generator is the one in use when a test begins.
        BattleUtil::Instance().SetRandom(&m_random);
    }

    static Collider* colliderOf(GameObject* go) { return go->GetComponent<Collider>(); }

    // What the seeded source gives after `crits` crit rolls: the random whole-number bonus.
    static float bonusAfter(int crits, int below) {
        // Replays the draws in the order the damage code makes them: one float per crit roll, then
        // the whole number. The upper end is excluded, so a limit of 3 gives 0, 1 or 2. A changed
        // order of draws in the damage code would break this prediction.
        Random twin(kSeed);
        for (int i = 0; i < crits; ++i) twin.Range(0.0f, 1.0f);
        return static_cast<float>(twin.Range(0, below));
    }

    Random m_random{kSeed};
};

struct FormulaCase {
    const char* name;
    DamageType type;
    const char* zone;  // "head", "body", "leg", or "player"
    // The weapon's own numbers. A head factor of -1 stands for a missing value in the table below.
    float power, crit, critDamage, head;
    float heroWpn;
    // Set on head, body and limbs alike, so a case does not depend on which zone's defence is
    // read.
    float enemyDef;
    float explosionDamage;
    // Defence comes off before the multipliers: (100 - 10) * 2 * 1.5 = 270 for the critical head
    // shot, and (60 - 20) * 2 = 80 for the limb, where the head factor of 3 is left out.
    float expectBase;   // before the random bonus
    int expectKind;
    bool bullet;        // gets the 0..2 bonus
};

TEST_F(DamageRulesTest, FinalDamageTable) {
    // The hero bonus scales the attack, 100 * (1 + 0.5) = 150. Defence of 50 against an attack of
    // 10 would go negative and is held at 1. The explosion uses its own damage, 60 - 20 = 40, and
    // ignores the weapon.
    const FormulaCase cases[] = {
        {"body shot", DamageType::PlayerBullet, "body", 100, 0, 1, 2, 0, 30, 0, 70, kHitNormal, true},
        {"head shot with a critical uses both multipliers", DamageType::PlayerBullet, "head", 100, 1, 1.5f, 2, 0,
         10, 0, 90 * 2 * 1.5f, kHitHead, true},
        {"critical on a limb", DamageType::PlayerBullet, "leg", 60, 1, 2, 3, 0, 20, 0, 80, kHitCrit, true},
        {"defence above the attack leaves 1", DamageType::PlayerBullet, "body", 10, 0, 1, 1, 0, 50, 0, 1,
         kHitNormal, true},
        {"hero weapon bonus", DamageType::PlayerBullet, "body", 100, 0, 1, 1, 0.5f, 0, 0, 150, kHitNormal, true},
        {"missing head-shot factor counts as 1", DamageType::PlayerBullet, "head", 100, 0, 1, -1, 0, 0, 0, 100,
         kHitHead, true},
        {"explosion: raw damage, area kind, no bonus", DamageType::PlayerExplosion, "leg", 0, 0, 1, 1, 0, 20, 60,
         40, kHitArea, false},
    };
    Rig rig = MakeRig(Weapon(1));
    Enemy e = MakeEnemy({0, 0, 10});
    for (const FormulaCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeroData hero = rig.data->Hero();
        hero.hero_total_wpn = c.heroWpn;
        const HeroWeaponData w = Weapon(c.power, c.crit, c.critDamage, c.head);
        // Init replaces all three slots, so the weapon in hand is the one from this case.
        rig.data->Init(hero, {w, w, w});
        // Refilled for each case, so losses do not add up; the largest possible loss is 272.
        e.model->hp = 1000;
        e.model->defHead = e.model->defBody = e.model->defLimbs = c.enemyDef;
        // Puts the generator back to the start, where bonusAfter's twin begins. Without it each
        // case would depend on the draws of the one before.
        m_random.Reseed(kSeed);

        // Any zone that is neither head nor body falls through to the limb, which is how "leg" is
        // handled.
        GameObject* part = std::string_view(c.zone) == "head" ? e.head : std::string_view(c.zone) == "body" ? e.body : e.limb;
        DamageInfo d(rig.player, c.type, &rig.camera->transform(), c.explosionDamage);
        d.m_hit.hit = Ref<Collider>(colliderOf(part));
        e.root->Events().send<ev::DAMAGE>(d);

        // A bullet uses up one crit roll even when its crit chance is 0, so the bonus is the
        // second draw. The explosion gets no bonus and none is added.
        const int critRolls = c.bullet ? 1 : 0;
        const float expected = c.expectBase + (c.bullet ? bonusAfter(critRolls, 3) : 0.0f);
        EXPECT_FLOAT_EQ(d.m_damageF, expected);
        EXPECT_FLOAT_EQ(e.model->hp, 1000 - expected);
    }
}

TEST_F(DamageRulesTest, EnemyFireOnThePlayerUsesTheHeroZoneDefence) {
    Rig rig = MakeRig(Weapon(10), 500);
    HeroData hero = rig.data->Hero();
    hero.hero_cur_def_limbs = 2;
    // Limb defence is 2 * 5 = 10, which turns the bullet's 40 into 30 and the hand's 25 into 15.
    hero.hero_total_def = 5;  // the role's collider is no head or torso: limb defence 10
    hero.hero_total_HP = 500;
    rig.data->Init(hero, {rig.data->GetCurWeapon(), rig.data->GetCurWeapon(), rig.data->GetCurWeapon()});
    Enemy shooter = MakeEnemy({0, 0, 20});
    shooter.model->weapon.SetWeapon_fire_power(40);
    shooter.model->weapon.headshot_damage = 1;
    shooter.model->atk = 25;
    // The player takes no damage in the god state, so the state is set explicitly.
    PlayerDataManager::GetInstance().m_gameState = E_GameState::E_GamePlay;

    std::vector<float> progress;
    std::vector<GameObject*> hitters;
    auto s1 = EventBus::Global().listen<ev::UPDATEPROGRESS>([&](float hp) { progress.push_back(hp); });
    auto s2 = EventBus::Global().listen<ev::ENEMYHITPLAYER>([&](GameObject* e) { hitters.push_back(e); });

    m_random.Reseed(kSeed);
    DamageInfo bullet(shooter.root, DamageType::EnemyBullet, &shooter.root->transform(), 0);
    bullet.m_hit.hit = Ref<Collider>(rig.player->GetComponent<Collider>());
    rig.player->Events().send<ev::DAMAGE>(bullet);
    const float first = 30 + bonusAfter(1, 3);
    EXPECT_FLOAT_EQ(bullet.m_damageF, first);
    // GetCurHP gives a whole number, hence the cast on the expected value.
    EXPECT_EQ(rig.data->GetCurHP(), static_cast<int>(500 - first));

    DamageInfo hand(shooter.root, DamageType::EnemyHand, &shooter.root->transform(), 0);
    hand.m_hit.hit = bullet.m_hit.hit;
    rig.player->Events().send<ev::DAMAGE>(hand);
    EXPECT_FLOAT_EQ(hand.m_damageF, 15);  // atk 25 - defence 10, no critical, no bonus
    // One progress update per hit; the last one must agree with the health the player has now.
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress.back(), static_cast<float>(rig.data->GetCurHP()));
    EXPECT_EQ(hitters, (std::vector<GameObject*>{shooter.root, shooter.root}));
}

TEST_F(DamageRulesTest, PlayerIsSparedInGodStateAndByAStormWhileCrouched) {
    Rig rig = MakeRig(Weapon(10), 300);
    auto& profile = PlayerDataManager::GetInstance();
    RoleActionType role = RoleActionType::E_Crouch;
    // Captures role by reference, so assigning to role later changes what the player's receiver is
    // told.
    auto s = EventBus::Global().listen<ev::ROLESTATE>([&] { return role; });
    const auto hit = [&](DamageType type) {
        // A null source: explosions and storms here carry their own amount of 50 and need no
        // attacker.
        DamageInfo d(nullptr, type, &rig.camera->transform(), 50);
        d.m_hit.hit = Ref<Collider>(rig.player->GetComponent<Collider>());
        rig.player->Events().send<ev::DAMAGE>(d);
        return rig.data->GetCurHP();
    };

    profile.m_gameState = E_GameState::E_God;
    // The lambda returns the health left, so 300 means the hit was ignored and each later drop of
    // 50 is one full hit.
    EXPECT_EQ(hit(DamageType::EnemyExplosion), 300);
    profile.m_gameState = E_GameState::E_GamePlay;
    EXPECT_EQ(hit(DamageType::ZombieStorm), 300);
    role = RoleActionType::E_Idle;
    EXPECT_EQ(hit(DamageType::ZombieStorm), 250);
    EXPECT_EQ(hit(DamageType::EnemyExplosion), 200);
}

TEST_F(DamageRulesTest, RevivedPlayerTakesDamageAgain) {
    Rig rig = MakeRig(Weapon(10), 100);
    PlayerDataManager::GetInstance().m_gameState = E_GameState::E_GamePlay;
    const auto hit = [&](float amount) {
        DamageInfo d(nullptr, DamageType::EnemyExplosion, &rig.camera->transform(), amount);
        d.m_hit.hit = Ref<Collider>(rig.player->GetComponent<Collider>());
        rig.player->Events().send<ev::DAMAGE>(d);
    };
    // 150 against 100 hit points stops at 0 and does not go below.
    hit(150);
    ASSERT_EQ(rig.data->GetCurHP(), 0);
    // A hit on a player already at 0 changes nothing; the same call after ResurgenceInit must
    // count again, from the full 100 down to 70.
    hit(10);
    EXPECT_EQ(rig.data->GetCurHP(), 0);

    rig.data->ResurgenceInit();
    hit(30);
    EXPECT_EQ(rig.data->GetCurHP(), 70);
}

TEST_F(DamageRulesTest, TheScreenLearnsWhoHurtThePlayerAndWhichShotsHitOrKilled) {
    Rig rig = MakeRig(Weapon(10), 500);
    PlayerDataManager::GetInstance().m_gameState = E_GameState::E_GamePlay;
    HitFeedback& marks = HitFeedback::Battle();
    // The marks are shared by the whole battle, so they are cleared here and again at the end to
    // keep tests apart.
    marks.Clear();
    // One reading serves all the queries, because no frame runs in this test and the time stays
    // put.
    const double now = Time::time();

    Enemy shooter = MakeEnemy({0, 0, 20});
    DamageInfo bullet(shooter.root, DamageType::EnemyBullet, &shooter.root->transform(), 40);
    bullet.m_hit.hit = Ref<Collider>(rig.player->GetComponent<Collider>());
    rig.player->Events().send<ev::DAMAGE>(bullet);
    const auto hurt = marks.HurtAt(now, rig.camera->transform().position(), rig.camera->transform().rotation());
    ASSERT_TRUE(hurt);
    ASSERT_TRUE(hurt->bearing);
    // Turns the direction to the shooter into the camera's own space. With x to the right and z
    // ahead, atan2(x, z) is 0 for an attacker straight ahead and grows towards the right.
    const Vector3 toShooter = Quaternion::Inverse(rig.camera->transform().rotation()) *
                              (shooter.root->transform().position() - rig.camera->transform().position());
    EXPECT_NEAR(*hurt->bearing, std::atan2(toShooter.x, toShooter.z), 1e-4f);
    EXPECT_EQ(marks.HitMarkerAt(now), 0);  // being hit is no hit of the player's

    Enemy target = MakeEnemy({0, 0, 10});
    // With 1000 hit points the first blast of 100 wounds, which must show a hit mark but no kill
    // mark.
    target.model->maxHp = target.model->hp = 1000;
    GameObject* blast = GameObject::Create("blast");
    blast->transform().SetPosition({0, 1, 10});
    BattleUtil::Instance().AttackMulti(DamageInfo(rig.player, DamageType::PlayerExplosion, &blast->transform(), 100),
                                       5, Layers::Mask({L().Enemy}));
    EXPECT_GT(marks.HitMarkerAt(now), 0);
    EXPECT_EQ(marks.KillMarkerAt(now), 0);
    // Now the same blast is enough to kill, so the kill mark appears.
    target.model->hp = 50;
    BattleUtil::Instance().AttackMulti(DamageInfo(rig.player, DamageType::PlayerExplosion, &blast->transform(), 100),
                                       5, Layers::Mask({L().Enemy}));
    EXPECT_GT(marks.KillMarkerAt(now), 0);
    marks.Clear();
}

TEST_F(DamageRulesTest, AreaAttackGivesEveryReceiverItsOwnRecord) {
    Rig rig = MakeRig(Weapon(10));
    Enemy armoured = MakeEnemy({0, 0, 10});
    // The two enemies differ in defence: 100 - 90 leaves 10 for the armoured one, while the bare
    // one takes enough to die. Were one record shared, the result for the first enemy could spoil
    // the second.
    armoured.model->defHead = armoured.model->defBody = armoured.model->defLimbs = 90;
    Enemy bare = MakeEnemy({1.5f, 0, 10});
    GameObject* blast = GameObject::Create("blast");
    blast->transform().SetPosition({0.5f, 1, 10});

    const DamageInfo damage(rig.player, DamageType::PlayerExplosion, &blast->transform(), 100);
    const auto struck = BattleUtil::Instance().AttackMulti(damage, 5, Layers::Mask({L().Enemy}));

    EXPECT_EQ(struck.size(), 2u);  // three colliders each, one hit each
    EXPECT_FLOAT_EQ(armoured.model->hp, 90);
    EXPECT_FLOAT_EQ(bare.model->hp, 0);
    EXPECT_EQ(bare.model->deaths, 1);
    // The record passed in still holds the original 100, so the results were worked out on copies.
    EXPECT_FLOAT_EQ(damage.m_damageF, 100);
}

TEST_F(DamageRulesTest, ShotsThroughTheZonesPickTheirDefenceAndKillOnce) {
    Rig rig = MakeRig(Weapon(100, 0, 1, 2));
    Enemy e = MakeEnemy({0, 0, 10});
    e.model->maxHp = e.model->hp = 1000;
    // A different defence for each zone, so the amount lost tells which zone the shot was counted
    // for.
    e.model->defHead = 10;
    e.model->defBody = 30;
    e.model->defLimbs = 50;
    std::vector<int> hurtKinds;
    auto s = e.root->Events().listen<ev::PLAYERHITENEMY>([&](int kind, float, Vector3) { hurtKinds.push_back(kind); });
    Frames(1);

    struct Zone {
        GameObject* part;
        float base;
        int kind;
    };
    // Expected bases are (100 - 10) * 2 = 180 for the head, 100 - 30 = 70 for the body and 100 -
    // 50 = 50 for the limb. With at most 2 added to each, the three ranges never overlap.
    for (const Zone& z : {Zone{e.head, 90 * 2, kHitHead}, Zone{e.body, 70, kHitNormal}, Zone{e.limb, 50, kHitNormal}}) {
        SCOPED_TRACE(z.part->name());
        AimAt(rig, z.part->transform().position());
        const float before = e.model->hp;
        m_random.Reseed(kSeed);
        rig.gun->m_shootCount = 0;  // a straight shot
        rig.gun->Fire();
        const float lost = before - e.model->hp;
        EXPECT_GE(lost, z.base);
        EXPECT_LE(lost, z.base + 2);
        // The bonus is a whole number and so are the bases, so a fraction in the loss would mean a
        // wrong factor or bonus.
        EXPECT_EQ(lost, std::floor(lost));
        EXPECT_EQ(hurtKinds.back(), z.kind);
    }

    // Low enough for the first of the two shots to kill, so the second meets a dead enemy. Hit
    // points stop at 0, and the four reports are three zones plus the killing shot.
    e.model->hp = 5;
    AimAt(rig, e.body->transform().position());
    rig.gun->Fire();
    rig.gun->Fire();
    EXPECT_FLOAT_EQ(e.model->hp, 0);
    EXPECT_EQ(e.model->deaths, 1);
    EXPECT_EQ(hurtKinds.size(), 4u);  // the shot at a dead enemy reports nothing
}

}  // namespace
}  // namespace hl::test
