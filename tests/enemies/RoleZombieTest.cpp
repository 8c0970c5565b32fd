/*
 * Drives the zombies' attacks through events and checks what comes out: explosions, burning and
 * venom patches, screen flashes and hand blows. The fixture writes small skill and enemy tables,
 * then gives the battle pool a factory that records each blast sent to an object it makes. Tests
 * start an action with an event, a call or a tree tick, advance time in fixed steps, and read the
 * recorded blasts, the damage log or the component itself. Skill values travel from the table rows
 * into the blast records and poison pulses, so the expected numbers depend on the rows written in
 * the set-up.
 */
#include <gtest/gtest.h>

#include "AiFixture.h"
#include "arena/BattlePool.h"
#include "arena/ColliderCache.h"
#include "data/Layers.h"
#include "enemies/model/ResoucesLoading.h"
#include "enemies/roles/ZombieParts.h"
#include "platform/physics/Physics.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

constexpr int kZombieMale = 18, kZombieFemale = 19, kZombieBomb = 20;

// Whatever "DAMAGE" reaches, counted.
class DamageLog final : public Component, public IDamageReceiver {
public:
    // Holds copies, because the handler is only lent a reference to the sender's DamageInfo.
    std::vector<DamageInfo> hits;
    Subscription sub;
    void Awake() override {
        sub = gameObject().Events().listen<ev::DAMAGE>([this](DamageInfo& d) { hits.push_back(d); });
    }
};

class ZombieTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        // For skill 5101 the explosion test expects param_1 as range (6), param_2 as lower damage
        // (80), param_4 as burning time (3) and param_5 as pulse gap (0.5). For 5102 only param_3
        // matters: 9 damage a pulse.
        WriteRows("boss_skill", "skill_ID,skill_type,param_1,param_2,param_3,param_4,param_5,param_6",
                  {"5101,13,6,80,7,3,0.5,0", "5102,14,0,0,9,0,0,0"});
        // Row 2 lists the venom skill before the explosion skill, so a lookup that took the first
        // slot instead of matching the skill type would fail. Row 1 has no skills at all.
        WriteRows("enemyAI", "enemyAI_ID,skill_1,skill_2,skill_3", {"1,-1,-1,-1", "2,5102,5101,-1"});
        // "plain" and "armed" differ only in the last field, the enemyAI row, which decides
        // whether the bomb zombie has an explosion skill.
        WriteEnemies({{"plain", kZombieBomb, 100, 0, "1", "-1", "1"}, {"armed", kZombieBomb, 100, 0, "1", "-1", "2"},
                      {"male", kZombieMale}, {"female", kZombieFemale}, {"soldier", 1}});
        // Burning patches and their blasts, counted.
        BattlePool::Pool().SetFactory([this](const std::string& path) {
            GameObject* p = GameObject::Create(path);
            if (path == ZombieBomb::kPoolName) p->AddComponent<ZombieBomb>();
            // Attached when the object is made, not at each spawn, so a patch that is handed out
            // twice still logs each blast once.
            subs.push_back(p->Events().listen<ev::EXPLOSION_CREATE>([this](DamageType type, ItemUseData& record) {
                blasts.push_back({type, record});
            }));
            return p;
        });
    }
    struct Blast {
        DamageType type;
        ItemUseData record;
    };
    std::vector<Blast> blasts;
    std::vector<Subscription> subs;
};

// A bomb zombie brought to 0 always ends: with its explosion skill it blows up and goes; without
// one it dies like any other enemy, so its wave can still be won.
TEST_F(ZombieTest, ABombZombieAtZeroHitPointsAlwaysEnds) {
    for (const bool armed : {true, false}) {
        SCOPED_TRACE(armed ? "with the explosion skill" : "without it");
        // Both rounds share the fixture, so the counts start afresh and listening is set up again.
        // Otherwise the first round's death would add to the second's and dead would read 2.
        events = {};
        events.Listen();
        blasts.clear();
        EnemyModel* z = MakeSoldier(armed ? "armed" : "plain", {0, 0, 5}, {"A"});
        z->Activate();
        // The selector tries the explosion only while m_aiState is 4; in any other state it falls
        // through to AcAimTime. The first tick therefore runs the tree without ending the zombie.
        Load(*z, {{"main", R"({"type": "Selector", "children": [
                       {"type": "Sequence", "children": [{"type": "IsAiState", "fields": {"m_status": 4}},
                                                         {"type": "AcZombieExplosion"}]},
                       {"type": "AcAimTime"}]})"}});
        Tick(*z);
        DamageInfo blow = Blow(DamageType::PlayerBullet, z->m_hitPoint ? &z->m_hitPoint->gameObject() : nullptr);
        z->Dead(0, blow);
        // Dead only moves the state to 4 here. The death itself, the unloading and the blast come
        // with the next tick, so the order of call and tick matters.
        EXPECT_FALSE(z->IsDead()) << "its tree plays the end";
        EXPECT_EQ(Vars(*z).Get<int>("m_aiState"), 4);
        Tick(*z);
        EXPECT_TRUE(z->IsDead());
        EXPECT_FALSE(z->Loaded());
        EXPECT_EQ(events.dead, 1);
        // Stops the test on a wrong count, since blasts[0] is read below.
        ASSERT_EQ(blasts.size(), armed ? 1u : 0u);
        if (!armed) continue;
        EXPECT_EQ(blasts[0].type, DamageType::ZombieExplosion);
        EXPECT_FLOAT_EQ(blasts[0].record.item_range, 6.0f);
        EXPECT_FLOAT_EQ(blasts[0].record.item_damage_lower, 80.0f);
        EXPECT_FLOAT_EQ(blasts[0].record.m_shot_time, 3.0f);
        EXPECT_FLOAT_EQ(blasts[0].record.m_shot_gap, 0.5f);
    }
}

// A patch goes back to the pool once per use: the clean-up after 3.5 s must not take back a patch
// that burnt out early and was handed out again meanwhile.
TEST_F(ZombieTest, ABurningPatchGoesBackToThePoolOncePerUse) {
    SpawnPool& pool = BattlePool::Pool();
    GameObject* patch = pool.Spawn(ZombieBomb::kPoolName);
    ASSERT_NE(patch, nullptr);
    ItemUseData shortBurn;
    // Burns out at 1.2 s, well before the 3.5 s clean-up, which leaves time to hand the patch out
    // again in between.
    shortBurn.m_shot_time = 1.2f;
    shortBurn.m_shot_gap = 0.5f;
    patch->Events().send<ev::ZOMBIEEXPLOSION_CREATE>(Vector3{1, 0, 2}, DamageType::ZombieExplosion, shortBurn);
    EXPECT_EQ(blasts.size(), 1u) << "it blasts at once";
    Step(8, 0.25f);  // 2 s: burnt out
    ZombieBomb* bomb = patch->GetComponent<ZombieBomb>();
    EXPECT_EQ(bomb->returns(), 1);
    EXPECT_FALSE(pool.IsSpawned(patch));
    // With a gap of 0.5 s and 1.2 s of burning, blasts fall at about 0, 0.5 and 1.0 s, which makes
    // at least three.
    EXPECT_GE(blasts.size(), 3u) << "and again every half second while it burns";

    GameObject* again = pool.Spawn(ZombieBomb::kPoolName);
    // The rest of the test depends on this: with a different object, the first use's clean-up
    // could not touch the second use.
    ASSERT_EQ(again, patch) << "the pool hands the same object out again";
    ItemUseData longBurn = shortBurn;
    longBurn.m_shot_time = 10.0f;
    again->Events().send<ev::ZOMBIEEXPLOSION_CREATE>(Vector3{}, DamageType::ZombieExplosion, longBurn);
    // Now 4 s after the first use began but only 2 s into the second burn of 10 s, so a return
    // here could only come from the old clean-up.
    Step(8, 0.25f);  // past the first use's 3.5 s clean-up
    EXPECT_TRUE(pool.IsSpawned(again)) << "the earlier use's clean-up left it burning";
    EXPECT_EQ(bomb->returns(), 1);
    // Brings the second burn to 12 s, past its 10 s.
    Step(40, 0.25f);
    EXPECT_EQ(bomb->returns(), 2);
    EXPECT_FALSE(pool.IsSpawned(again));
}

// A venom patch poisons whoever stood in it: a pulse of the skill's param_3 every Shot_gap for
// Shot_time; other blasts leave no poison.
TEST_F(ZombieTest, VenomPoisonsWithTheSkillsPulseForTheBurningTime) {
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<DebufDamage>();
    auto* log = victim->AddComponent<DamageLog>();
    ItemUseData venom;
    venom.item_ID = "5102";
    venom.m_shot_gap = 0.5f;
    venom.m_shot_time = 2.0f;
    DamageInfo grenade(nullptr, DamageType::EnemyExplosion, nullptr, 40);
    victim->Events().send<ev::DEBUFF_CREATE_DamageItem>(grenade, venom);
    // Waits 3 s, longer than the 2 s of poison the record would allow, so a late pulse would show
    // too.
    Step(12, 0.25f);
    EXPECT_TRUE(log->hits.empty());

    DamageInfo burn(nullptr, DamageType::ZombieExplosion, nullptr, 0);
    victim->Events().send<ev::DEBUFF_CREATE_DamageItem>(burn, venom);
    // Two seconds at one pulse per 0.5 s gives 4. The bounds of 3 and 5 leave room for where the
    // first and last pulse fall among the 0.25 s frames.
    Step(16, 0.25f);
    ASSERT_GE(log->hits.size(), 3u);
    EXPECT_LE(log->hits.size(), 5u) << "about one pulse per half second for two seconds";
    // The burn itself carries 0 damage; the 9 is looked up from the skill row through item_ID.
    for (const DamageInfo& d : log->hits) EXPECT_FLOAT_EQ(d.DamageF(), 9.0f);
    const std::size_t pulses = log->hits.size();
    Step(16, 0.25f);
    EXPECT_EQ(log->hits.size(), pulses) << "the poison stopped";
}

// Where a venom blob lands it lays a patch of the thrower's venom skill (type 14), with the fixed
// burning of half-second pulses for 5 s.
TEST_F(ZombieTest, TheVenomPatchCarriesTheThrowersVenomSkill) {
    GameObject* patch = CreateZombieBomb::CreateBomb({"2", Vector3{3, 0, 4}});
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->transform().position(), (Vector3{3, 0, 4}));
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0].record.item_ID, "5102");
    // Gap and time do not come from the table, where the row of 5102 has 0 for both param_4 and
    // param_5.
    EXPECT_FLOAT_EQ(blasts[0].record.m_shot_gap, 0.5f);
    EXPECT_FLOAT_EQ(blasts[0].record.m_shot_time, 5.0f);
    EXPECT_EQ(ZombieSkillOfType("1", 14), "-1");
}

// The flash by enemy type and side: zombies flash their side with their cry, others the big
// image of that side in silence.
TEST_F(ZombieTest, TheScreenFlashByZombieTypeAndSide) {
    struct Case {
        int type, side;
        const char* image;
        const char* sound;
    };
    // In these rows only side 1 gives the left image; the male zombie's side 0 goes right, just as
    // side 2 does for the others.
    const Case cases[] = {
        {kZombieFemale, 2, "rightImage", "Zombie_Female_Attack02"},
        {kZombieFemale, 1, "leftImage", "Zombie_Female_Attack01"},
        {kZombieMale, 1, "leftImage", "Zombie_Male_Attack01"},
        {kZombieMale, 0, "rightImage", "Zombie_Male_Attack02"},
        {1, 1, "leftImageBig", ""},
        {1, 2, "rightImageBig", ""},
    };
    for (const Case& c : cases) {
        const auto f = ZombiAttackEffect::For(c.type, c.side);
        EXPECT_EQ(f.image, c.image) << c.type << " side " << c.side;
        EXPECT_EQ(f.sound, c.sound) << c.type << " side " << c.side;
    }

    GameObject* overlay = GameObject::Create("ZombieAttack");
    for (const char* name : {"leftImage", "rightImage", "leftImageBig", "rightImageBig"})
        GameObject::Create(name, overlay)->AddComponent<Image>();
    // Added after its four images, because the image fields are expected to be filled as soon as
    // the component exists.
    auto* effect = overlay->AddComponent<ZombiAttackEffect>();
    ASSERT_NE(effect->m_image_right, nullptr);
    EXPECT_FLOAT_EQ(effect->m_image_right->alpha(), 0.0f) << "hidden until a blow";
    EnemyModel* female = MakeSoldier("female", {0, 0, 2}, {"A"});
    EventBus::Global().send<ev::SHOW_ZOMBIE_ATTACK>(*female, 2);
    EXPECT_FLOAT_EQ(effect->m_image_right->alpha(), ZombiAttackEffect::kFlashAlpha);
    EXPECT_FLOAT_EQ(effect->m_image_left->alpha(), 0.0f);
    // One second in, halfway through the fade; the next six steps reach 2.5 s, past its end.
    Step(4, 0.25f);
    EXPECT_GT(effect->m_image_right->alpha(), 0.0f);
    EXPECT_LT(effect->m_image_right->alpha(), ZombiAttackEffect::kFlashAlpha);
    Step(6, 0.25f);
    EXPECT_FLOAT_EQ(effect->m_image_right->alpha(), 0.0f) << "gone after 2 s";
}

// The blow strikes the player standing up to 3 units in front of the zombie, nobody further or
// behind.
TEST_F(ZombieTest, TheBlowStrikesOnlyThePlayerInReachInFront) {
    EnemyModel* zombie = MakeSoldier("male", {0, 0, 0}, {"A"});
    zombie->transform().SetRotation(Quaternion::identity());
    GameObject* player = GameObject::Create("player");
    player->SetLayer(Layers::Get().Police);
    auto* box = player->AddComponent<BoxCollider>();
    // Two units tall and centred at height 1, the box stands on the ground; its half width of 0.3
    // puts the near face at 1.7 when the player is at z = 2.
    box->SetSize({0.6f, 2.0f, 0.6f});
    box->SetCenter({0, 1.0f, 0});
    auto* log = player->AddComponent<DamageLog>();
    ColliderCache::Instance().Add(*box, player);
    auto* hand = zombie->gameObject().GetComponent<HandAttack>();
    ASSERT_NE(hand, nullptr) << "every enemy gets one";
    // The last case is near enough, with the box's side about 2.7 units away, but off to the
    // right, so distance alone must not decide.
    const std::pair<Vector3, bool> cases[] = {
        {{0, 0, 2.0f}, true}, {{0, 0, 4.5f}, false}, {{0, 0, -2.0f}, false}, {{3.0f, 0, 0.5f}, false}};
    for (const auto& [at, struck] : cases) {
        player->transform().SetPosition(at);
        // Carries the new position over to the collider before the blow; otherwise the box could
        // still be tested where the previous case left it.
        Physics::SyncTransforms();
        log->hits.clear();
        zombie->gameObject().Events().send<ev::HAND_ATTACK>(&zombie->gameObject());
        // No step is taken after the event, so the blow has to land while it is being sent.
        ASSERT_EQ(log->hits.size(), struck ? 1u : 0u) << at.x << "," << at.z;
        if (!struck) continue;
        EXPECT_EQ(log->hits[0].Type(), DamageType::EnemyHand);
        EXPECT_EQ(log->hits[0].AttackSource(), &zombie->gameObject());
    }
}

}  // namespace
