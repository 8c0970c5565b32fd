/*
 * Checks the stats that weapon records compute from the config table, stored part levels, level
 * rows and the hero's equipment bonus. HeroWeaponData adds up part rows for a player weapon, while
 * WeaponData takes its additions from a wpn_up row. A record is filled by LoadDataById, and its
 * getters then combine base and additions, keeping positive totals until something resets them.
 * The last test turns accuracy into shot spread, with the crosshair distance supplied by an event
 * listener.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "WeaponTablesFixture.h"
#include "data/EventName.h"
#include "platform/EventBus.h"
#include "platform/Random.h"
#include "weapons/HeroWeaponData.h"
#include "weapons/WeaponData.h"

namespace hl::test {
namespace {

class WeaponRecordTest : public WeaponTablesFixture {
protected:
    void SetUp() override {
        WeaponTablesFixture::SetUp();
        WriteWeaponConfig();
        WriteRows("wpn_parts", kPartHeader, PartRows({1101}, 1, 5));
        // The row's id is weapon × 1000 + level, so 11010003 is level 3 of 11010, the enemy
        // weapon.
        WriteTable("wpn_up",
                   "wpn_all_ID,wpn_ID,wpn_lv,wpn_money,wpn_combat_add,fire_power_add,penetrate_add,crit_add,"
                   "fire_rate_add,magazine_size_add,reload_speed_add,accuracy_add,recoil_add",
                   {"11010003,11010,3,500,7,4,0.05,0.02,1,10,0.5,0.1,-0.5"});
        // Barrel at level 3 and gun body at level 2; the other parts at level 1.
        prefs().SetInt("110110", 1101103);
        // The key's last digit is the part index from 0, so index 2 holds part 3. These values
        // must be stored before weaponDataInitLocal() reads them, or each part would start at
        // level 1.
        prefs().SetInt("110112", 1101302);
        weapons().weaponDataInitLocal();
    }

    // The tens give 10 × 28 = 280 and the levels 3 + 2 + 5 × 1 = 10, so the attack is 290. Combat
    // power, built the same way with hundreds, is 2810.
    static int StoredAttack() {
        int sum = 0;
        for (int part = 1; part <= 7; ++part) sum += PartAttack(part, part == 1 ? 3 : part == 3 ? 2 : 1);
        return sum;
    }
    static int StoredCombat() {
        int sum = 0;
        for (int part = 1; part <= 7; ++part) sum += PartCombat(part, part == 1 ? 3 : part == 3 ? 2 : 1);
        return sum;
    }
};

TEST_F(WeaponRecordTest, PlayerWeaponTotalsAreBasePlusStoredParts) {
    HeroWeaponData w;
    w.LoadDataById("1101001");
    ASSERT_EQ(w.wpn_ID, 1101);
    EXPECT_EQ(w.wpn_all_ID, 1101001);
    EXPECT_EQ(w.wpn_name, "AK");

    struct Case {
        const char* stat;
        // Holds a pointer to a getter rather than a value, so the same cases can be read from two
        // separate records.
        std::function<float(HeroWeaponData&)> read;
        float expected;
    };
    // Every part adds to combat and fire power, giving 50 + 2810 = 2860 and 30 + 290 = 320. Each
    // other stat is raised by one part alone: penetration is 0.1 + 1.03 = 1.13 from the barrel at
    // level 3.
    const Case cases[] = {
        {"combat", &HeroWeaponData::Weapon_all_combat, 50.0f + StoredCombat()},
        {"fire power", &HeroWeaponData::Weapon_fire_power, 30.0f + StoredAttack()},
        {"penetrate (barrel)", &HeroWeaponData::Weapon_penetrate, 0.1f + PartStat(1, 3)},
        {"magazine", &HeroWeaponData::Weapon_magazine_size, 30.0f + PartStat(2, 1)},
        {"crit (gun body)", &HeroWeaponData::Weapon_crit, 0.05f + PartStat(3, 2)},
        {"recoil (stock)", &HeroWeaponData::Weapon_recoil, 2.0f + PartStat(4, 1)},
        {"accuracy (sight)", &HeroWeaponData::Weapon_accuracy, 0.5f + PartStat(5, 1)},
        {"fire rate (trigger)", &HeroWeaponData::Weapon_fire_rate, 8.0f + PartStat(6, 1)},
        {"reload (grip)", &HeroWeaponData::Weapon_reload_speed, 1.5f + PartStat(7, 1)},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.read(w), c.expected) << c.stat;

    // A plain weapon id loads the same weapon with the same parts.
    HeroWeaponData plain;
    plain.LoadDataById("1101");
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.read(plain), c.expected) << c.stat << " from 1101";
}

TEST_F(WeaponRecordTest, LevelIdAboveOnePreviewsEveryPartAtThatLevel) {
    HeroWeaponData w;
    // A level of 1 in the id means the stored parts, but 5 replaces all their levels for the
    // stats: attack becomes 280 + 7 × 5 = 315. This needs part rows up to level 5.
    w.LoadDataById("1101005");
    EXPECT_EQ(w.wpn_ID, 1101);
    int attack = 0;
    for (int part = 1; part <= 7; ++part) attack += PartAttack(part, 5);
    EXPECT_FLOAT_EQ(w.fire_power_add, static_cast<float>(attack));
    EXPECT_FLOAT_EQ(w.penetrate_add, PartStat(1, 5));
    EXPECT_FLOAT_EQ(w.reload_speed_add, PartStat(7, 5));
    // Combat power stays that of the stored parts.
    EXPECT_FLOAT_EQ(w.combat_add, static_cast<float>(StoredCombat()));
}

TEST_F(WeaponRecordTest, EmptySlotClearsWhatTheRecordHeld) {
    HeroWeaponData w;
    w.LoadDataById("1101001");
    w.PlayerAdd(0.2f, 0.3f);
    // Reading the total also fills its cache, so the checks below show that an empty slot clears
    // cached totals and the hero's bonus, not just the loaded columns.
    ASSERT_GT(w.Weapon_fire_power(), 0.0f);

    w.LoadDataById("-1");
    EXPECT_EQ(w.wpn_all_ID, -1);
    EXPECT_EQ(w.wpn_ID, -1);
    EXPECT_EQ(w.wpn_name, "");
    EXPECT_EQ(w.fire_power_add, 0.0f);
    EXPECT_EQ(w.m_fire_power_Total, 0.0f);
    EXPECT_EQ(w.Weapon_crit(), 0.0f);
    EXPECT_EQ(w.HeroCritBonus(), 0.0f);
}

TEST_F(WeaponRecordTest, EquipmentBonusCountsOnceAndFollowsTheHero) {
    HeroWeaponData w;
    w.LoadDataById("1101001");
    const float crit = w.Weapon_crit();
    const float reload = w.Weapon_reload_speed();

    // The bonus is set, not added to the previous one: two calls with 0.1 raise crit by 0.1. Both
    // stats were read before, so the call must also get past their cached totals.
    w.PlayerAdd(0.1f, 0.25f);
    w.PlayerAdd(0.1f, 0.25f);  // applied again without a reload
    EXPECT_FLOAT_EQ(w.Weapon_crit(), crit + 0.1f);
    EXPECT_FLOAT_EQ(w.Weapon_reload_speed(), reload + 0.25f);

    // Changed equipment replaces the bonus.
    w.PlayerAdd(0.4f, 0.0f);
    EXPECT_FLOAT_EQ(w.Weapon_crit(), crit + 0.4f);
    EXPECT_FLOAT_EQ(w.Weapon_reload_speed(), reload);

    // A reload drops it until it is applied again.
    w.LoadDataById("1101001");
    EXPECT_FLOAT_EQ(w.Weapon_crit(), crit);
}

TEST_F(WeaponRecordTest, PositiveTotalsAreCachedAndNonPositiveOnesRecomputed) {
    HeroWeaponData w;
    w.LoadDataById("1101001");
    const float power = w.Weapon_fire_power();
    // A positive total hides later changes to the base field, so code that edits a field directly
    // sees no effect until the record is loaded again.
    w.fire_power = 1000.0f;
    EXPECT_FLOAT_EQ(w.Weapon_fire_power(), power);  // cached

    // The stock adds 4.01, so the base becomes -4.01 and the sum exactly 0. A total of 0 counts as
    // not yet computed, and the next read gives 1 + 4.01 = 5.01.
    w.recoil = -w.recoil_add;  // base plus bonus is 0
    EXPECT_FLOAT_EQ(w.Weapon_recoil(), 0.0f);
    w.recoil = 1.0f;
    EXPECT_FLOAT_EQ(w.Weapon_recoil(), 1.0f + w.recoil_add);
}

TEST_F(WeaponRecordTest, OtherWeaponsUseTheirLevelRow) {
    WeaponData w;
    w.LoadDataById(WeaponData::GetAllId(11010, 3));
    // This record keeps the full id as text, unlike the number in HeroWeaponData. The two also
    // differ on an empty slot: wpn_ID becomes 0 here and -1 there.
    EXPECT_EQ(w.wpn_all_ID, "11010003");
    EXPECT_EQ(w.wpn_ID, 11010);
    EXPECT_EQ(w.wpn_lv, 3);
    EXPECT_EQ(w.wpn_name, "enemy AK");
    EXPECT_EQ(w.FireEffect(), "fx_enemy");
    EXPECT_FLOAT_EQ(w.Weapon_fire_power(), 12.0f + 4.0f);
    EXPECT_FLOAT_EQ(w.Weapon_magazine_size(), 30.0f + 10.0f);
    // A level row may lower a stat: its -0.5 brings recoil from 1 down to 0.5.
    EXPECT_FLOAT_EQ(w.Weapon_recoil(), 1.0f - 0.5f);
    EXPECT_FLOAT_EQ(w.Weapon_all_combat(), 20.0f + 7.0f);

    w.LoadDataById("-1");
    EXPECT_EQ(w.wpn_ID, 0);
    EXPECT_EQ(w.wpn_name, "");
    EXPECT_EQ(w.Weapon_fire_power(), 0.0f);
}

// The largest x/y turn of shots from an unturned aim.
float WidestSpread(const std::function<Quaternion(const Quaternion&)>& shoot) {
    float widest = 0.0f;
    // One random shot may land near the centre, so many are needed for the widest to come close to
    // the limit.
    for (int i = 0; i < 400; ++i) {
        const Vector3 e = shoot(Quaternion::identity()).eulerAngles();
        // Euler angles may come back as 359 for a turn of -1 degree. DeltaAngle brings that to 1
        // degree instead of nearly a full circle.
        widest = std::max({widest, std::fabs(Mathf::DeltaAngle(0.0f, e.x)), std::fabs(Mathf::DeltaAngle(0.0f, e.y))});
    }
    return widest;
}

TEST_F(WeaponRecordTest, SpreadFollowsAccuracyAndTheCrosshair) {
    HeroWeaponData w;
    w.LoadDataById("1101001");
    // A fixed seed repeats the same shots on every run, which keeps the lower bounds below from
    // failing by chance.
    Random random(7);
    // accuracy_angle 10 at base accuracy 0.5: 5 degrees, whatever the sight part adds.
    const float closed = WidestSpread([&](const Quaternion& aim) { return w.GetRandomRotation(aim, random); });
    // The upper bound holds for every shot, with a small margin for rotation rounding. The lower
    // bound shows that the spread really reaches towards the limit.
    EXPECT_LE(closed, 5.0f + 1e-3f);
    EXPECT_GT(closed, 4.0f);

    // An open crosshair (2) with para_1 0.5 doubles it.
    auto answer = EventBus::Global().listen<ev::GETCROSSHAIRDISTANCE>([] { return 2.0f; });
    const float open = WidestSpread([&](const Quaternion& aim) { return w.GetRandomRotation(aim, random); });
    EXPECT_LE(open, 10.0f + 1e-3f);
    EXPECT_GT(open, 8.0f);

    // Other weapons narrow with their level's accuracy: 8 × (1 - 0.5).
    WeaponData enemy;
    // Base accuracy 0.4 plus 0.1 from the level row gives the 0.5. The crosshair listener still
    // answers 2, but this weapon's para_1 is 0 and its spread stays within 4 degrees.
    enemy.LoadDataById("11010003");
    const float enemySpread = WidestSpread([&](const Quaternion& aim) { return enemy.GetRandomRotation(aim, random); });
    EXPECT_LE(enemySpread, 4.0f + 1e-3f);
    EXPECT_GT(enemySpread, 3.0f);
}

}  // namespace
}  // namespace hl::test
