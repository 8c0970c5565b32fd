/*
 * Kills enemies through Dead, BasicDead and SelfDead and checks what the rest of the game is told.
 * The fixture writes one enemy row per type and one level per mode, so a test picks its situation
 * with PlayCampaign and an enemy id, makes the body, strikes it and reads the counts in events and
 * GameStatistics. Most outcomes are visible as soon as the call returns, while the parking of the
 * body and the tutorial events need Step to move time on.
 */
#include <gtest/gtest.h>

#include "EnemyModelFixture.h"
#include "arena/GameStatistics.h"
#include "platform/Time.h"
#include "platform/pool/ReuseCache.h"

using namespace hl;
using hl::test::EnemyFixture;

namespace {

// SetUp turns these type numbers into row ids by putting a "t" in front, so MakeEnemy("t8") makes
// a kPeople and "t20" a kZombieBomb.
constexpr int kNormal = 1, kEscape = 9, kPeople = 8, kFlee = 10, kHostage = 11, kKidnap = 12, kKing = 13,
              kCowboy = 14, kGunner = 15, kZombieBomb = 20, kZombieBoss = 22;
constexpr int NORMAL = 1, SAVE_PEOPLE = 3, DARK_KILL = 4, BOSS = 6;

class EnemyDeathTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        std::vector<EnemyRow> rows;
        for (int type : {kNormal, kEscape, kPeople, kFlee, kHostage, kKidnap, kKing, kCowboy, kGunner, kZombieBomb,
                         kZombieBoss})
            rows.push_back(EnemyRow{"t" + std::to_string(type), type});
        WriteEnemies(rows);
        // The level number stands for the mode in the tests below: PlayCampaign(2) plays
        // SAVE_PEOPLE and PlayCampaign(4) plays BOSS.
        WriteLevelModes({{1, NORMAL}, {2, SAVE_PEOPLE}, {3, DARK_KILL}, {4, BOSS}});
    }
};

// The last three fields are expected event counts for a single death. credited is compared with
// three things at once, the show events, the drop events and the kill count, so these must rise
// together or not at all.
struct DeathCase {
    const char* what;
    int type;
    int level;  // its mode
    bool endless;
    DamageType damage;
    int success, fail, credited;
};

// Who wins or loses by a death, and whose kills count, by type, mode and damage.
TEST_F(EnemyDeathTest, OutcomeAndKillCreditByTypeModeAndDamage) {
    // Winning or losing and the kill credit are decided separately: a hostage shot by enemy fire
    // loses the level (fail 1) yet credits nobody (credited 0). The two cowboy rows and the zombie
    // boss row show that a boss's death wins nothing outside a boss battle, in the endless mode,
    // or when the boss is of type 22.
    const DeathCase cases[] = {
        {"soldier by the player's bullet", kNormal, 1, false, DamageType::PlayerBullet, 0, 0, 1},
        {"soldier by the player's grenade", kNormal, 1, false, DamageType::PlayerExplosion, 0, 0, 1},
        {"soldier by an oil drum", kNormal, 1, false, DamageType::OilExplosion, 0, 0, 1},
        {"soldier by a partner", kNormal, 1, false, DamageType::PartnerBullet, 0, 0, 1},
        {"soldier by an enemy grenade", kNormal, 1, false, DamageType::EnemyExplosion, 0, 0, 0},
        {"soldier by a mine", kNormal, 1, false, DamageType::MineExplosion, 0, 0, 0},
        {"soldier by enemy fire", kNormal, 1, false, DamageType::EnemyBullet, 0, 0, 0},
        {"civilian", kPeople, 2, false, DamageType::PlayerBullet, 0, 1, 1},
        {"fleeing civilian", kFlee, 2, false, DamageType::PlayerBullet, 0, 1, 1},
        {"hostage by enemy fire", kHostage, 2, false, DamageType::EnemyBullet, 0, 1, 0},
        {"escaping target", kEscape, 3, false, DamageType::PlayerBullet, 1, 0, 1},
        {"shield king in a boss battle", kKing, 4, false, DamageType::PlayerBullet, 1, 0, 1},
        {"gunner boss by an oil drum in a boss battle", kGunner, 4, false, DamageType::OilExplosion, 1, 0, 1},
        {"cowboy outside a boss battle", kCowboy, 1, false, DamageType::PlayerBullet, 0, 0, 1},
        {"cowboy in the endless mode", kCowboy, 4, true, DamageType::PlayerBullet, 0, 0, 1},
        {"zombie boss in a boss battle", kZombieBoss, 4, false, DamageType::PlayerBullet, 0, 0, 1},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayCampaign(c.level);
        // Only the mode type is changed, after the level is chosen, so this case keeps level 4
        // with its BOSS mode and still expects no win.
        if (c.endless) GlobalData::Instance().m_curModeType = EN_MODETYPE::E_Infinite;
        // The recorder is replaced for each case and has to listen again, so that the counts
        // belong to one death alone.
        events = {};
        events.Listen();
        GameStatistics::ResetData();
        Body b = MakeEnemy("t" + std::to_string(c.type));
        DamageInfo blow = Blow(c.damage, b.torso);
        b.model->Dead(0, blow);

        EXPECT_EQ(events.success, c.success);
        EXPECT_EQ(events.fail, c.fail);
        EXPECT_EQ(events.dead, 1) << "every death is booked, whoever killed";
        EXPECT_EQ(events.shows, c.credited);
        EXPECT_EQ(events.drops, c.credited);
        EXPECT_EQ(GameStatistics::GetKillEnemyCount(), c.credited);
        EXPECT_FALSE(b.model->Loaded());
    }
}

// A player's grenade counts as a head kill even when it struck the torso or nothing, whereas an
// oil drum needs the head collider, just as a bullet does. lastHead is overwritten by each death,
// so the cases can share one recorder.
TEST_F(EnemyDeathTest, HeadFlagFromTheHeadColliderOrAnyPlayerExplosion) {
    PlayCampaign(1);
    struct {
        const char* what;
        DamageType damage;
        int part;  // 0 head, 1 torso, 2 leg, 3 nothing struck
        int head;
    } cases[] = {
        {"bullet in the head", DamageType::PlayerBullet, 0, 1},
        {"bullet in the torso", DamageType::PlayerBullet, 1, 0},
        {"bullet in the leg", DamageType::PlayerBullet, 2, 0},
        {"grenade with no head hit", DamageType::PlayerExplosion, 1, 1},
        {"grenade that struck nothing", DamageType::PlayerExplosion, 3, 1},
        {"oil drum, head", DamageType::OilExplosion, 0, 1},
        {"oil drum, torso", DamageType::OilExplosion, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Body b = MakeEnemy("t1");
        GameObject* parts[] = {b.head, b.torso, b.limb, nullptr};
        DamageInfo blow = Blow(c.damage, parts[c.part]);
        b.model->Dead(c.damage == DamageType::PlayerExplosion ? 3 : 0, blow);
        EXPECT_EQ(events.lastHead, c.head);
    }
}

// A civilian in the SAVE_PEOPLE level is used because its death also raises fail, so a repeated
// booking would show there too. Four calls through three different entry points must still leave
// each count at 1.
TEST_F(EnemyDeathTest, ASecondKillingBlowChangesNothing) {
    PlayCampaign(2);
    GameStatistics::ResetData();
    Body b = MakeEnemy("t8");
    DamageInfo first = Blow(DamageType::PlayerBullet, b.torso);
    DamageInfo second = Blow(DamageType::PlayerExplosion, b.head);
    b.model->Dead(0, first);
    b.model->Dead(3, second);
    b.model->BasicDead();
    b.model->SelfDead();
    EXPECT_EQ(events.dead, 1);
    EXPECT_EQ(events.shows, 1);
    EXPECT_EQ(events.drops, 1);
    EXPECT_EQ(events.fail, 1);
    EXPECT_EQ(GameStatistics::GetKillEnemyCount(), 1);
}

// With its tree running, Dead only sets m_aiState to 4 and books nothing. The death is booked
// later by SelfDead, once however often it is called, and without a show event or a kill, although
// the player's bullet started it.
TEST_F(EnemyDeathTest, BombZombieHandsItsDeathToItsTreeThenBlowsUpOnce) {
    PlayCampaign(1);
    GameStatistics::ResetData();
    Body b = MakeEnemy("t20", true);
    b.model->GetBehaviorTree()->EnableBehavior();
    Step();
    DamageInfo blow = Blow(DamageType::PlayerBullet, b.head);
    b.model->Dead(2, blow);
    EXPECT_EQ(b.model->GetBehaviorTree()->GetVariable<int>("m_aiState"), 4);
    EXPECT_EQ(events.dead, 0);
    EXPECT_EQ(events.shows, 0);
    EXPECT_EQ(events.drops, 0);
    EXPECT_EQ(GameStatistics::GetKillEnemyCount(), 0);

    b.model->SelfDead();  // the tree's end
    b.model->SelfDead();
    EXPECT_EQ(events.dead, 1);
    EXPECT_EQ(events.shows, 0);
    EXPECT_EQ(GameStatistics::GetKillEnemyCount(), 0);
}

// No tree is enabled here, so nothing would ever call SelfDead; Dead has to finish the death
// itself.
TEST_F(EnemyDeathTest, BombZombieWithoutARunningTreeStillDies) {
    PlayCampaign(1);
    Body b = MakeEnemy("t20");
    DamageInfo blow = Blow(DamageType::PlayerBullet, b.head);
    b.model->Dead(0, blow);
    EXPECT_TRUE(b.model->IsDead());
    EXPECT_EQ(events.dead, 1);
}

// The kidnapper finds its hostage through the tree variable SurrenderGo, and its death moves the
// hostage's m_aiState to 3. The hostage stays alive, so fail remains 0. The second kidnapper has
// that variable unset and must die all the same.
TEST_F(EnemyDeathTest, KidnapperFreesItsHostageAndAnEmptyHostageIsNoFault) {
    PlayCampaign(2);
    Body hostage = MakeEnemy("t11", true);
    Body kidnapper = MakeEnemy("t12", true);
    kidnapper.model->GetBehaviorTree()->variables().SetObject("SurrenderGo", &hostage.model->gameObject());
    DamageInfo blow = Blow(DamageType::PlayerBullet, kidnapper.torso);
    kidnapper.model->Dead(0, blow);
    EXPECT_EQ(hostage.model->GetBehaviorTree()->GetVariable<int>("m_aiState"), 3);
    EXPECT_EQ(events.fail, 0);

    Body alone = MakeEnemy("t12", true);
    DamageInfo again = Blow(DamageType::PlayerBullet, alone.torso);
    alone.model->Dead(0, again);
    EXPECT_TRUE(alone.model->IsDead());
}

TEST_F(EnemyDeathTest, TheBodyFallsAndIsParkedFourSecondsLater) {
    PlayCampaign(1);
    Body b = MakeEnemy("t1");
    b.model->Activate();
    b.model->transform().SetPosition(Vector3{3, 0, 12});
    DamageInfo blow = Blow(DamageType::PlayerBullet, b.torso);
    b.model->Dead(1, blow);
    // Once no longer kinematic, the torso is moved by physics, which lets the body fall; parking
    // makes it kinematic again.
    EXPECT_FALSE(b.torso->GetComponent<Rigidbody>()->isKinematic());
    // A default step is a quarter of a second, so 15 steps end just short of the four seconds and
    // the two after them reach 4.25 s, past the moment of parking.
    Step(15);  // 3.75 s
    EXPECT_EQ(b.model->transform().position(), (Vector3{3, 0, 12}));
    Step(2);
    EXPECT_EQ(b.model->transform().position(), ReuseCache::kParkPosition);
    EXPECT_TRUE(b.torso->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(b.model->BodyShown());
}

// The step to start comes from the enemy's m_killed text, "62" here. Neither event is expected
// inside BasicDead: finished is still empty when it returns, and both have arrived after the next
// step.
TEST_F(EnemyDeathTest, TutorialStepsFollowTheDeath) {
    PlayCampaign(1);
    std::vector<int> finished, started;
    Subscription f = EventBus::Global().listen<ev::GUIDE_FINISH>([&](int s) { finished.push_back(s); });
    Subscription s = EventBus::Global().listen<ev::GUIDE_START>([&](int s) { started.push_back(s); });
    Body b = MakeEnemy("t1");
    b.model->m_killed = "62";
    b.model->BasicDead();
    EXPECT_TRUE(finished.empty());
    Step();
    EXPECT_EQ(finished, std::vector<int>{7});
    EXPECT_EQ(started, std::vector<int>{62});
}

}  // namespace
