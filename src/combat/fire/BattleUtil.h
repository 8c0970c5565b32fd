#pragma once
// The attacks that reach receivers (a ray, a swept sphere, a sphere around a point) and the
// attack value of each damage type before the receiver's defence.
#include <cstdint>
#include <vector>

#include "combat/fire/DamageInfo.h"

namespace hl {

class GameObject;
class ItemUseData;
class Random;
struct RaycastHit;

// Hit kinds, as the receivers report them.
inline constexpr int kHitNormal = 0;
inline constexpr int kHitCrit = 1;
inline constexpr int kHitHead = 2;
inline constexpr int kHitArea = 3;

// The attack value before defence.
class AttackStu {
public:
    float attack = 0;
    float attackWeight = 1;  // the head-shot multiplier, or 1
    int Iscrit = kHitNormal;
    float critDamage = 1;    // the critical multiplier, or 1
};

class BattleUtil {
public:
    static BattleUtil& Instance();

    // Crits and damage bonuses draw from this; the run's generator unless a test sets its own.
    Random& random() const;
    void SetRandom(Random* random) { m_random = random; }

    // A ray from the attack item along its forward. On a hit the damage's Hit is filled and the
    // struck receiver, if any, gets "DAMAGE". False when nothing was struck.
    bool AttackOnePoint(DamageInfo& damage, float range, std::uint32_t mask);
    // The same with a sphere of `radius` swept `distance` along the attack item's forward.
    bool AttackOneScope(DamageInfo& damage, float radius, std::uint32_t mask, float distance);
    // Every receiver within `radius` of the attack item, each once, each with its own copy of the
    // damage (a receiver writes its final damage into its record, which must not change what the
    // next one takes). The struck receivers, in the order found.
    std::vector<GameObject*> AttackMulti(const DamageInfo& damage, float radius, std::uint32_t mask);
    std::vector<GameObject*> AttackMulti(const DamageInfo& damage, float radius, std::uint32_t mask,
                                         ItemUseData* item);

    // The attack value of the damage's type.
    void GetAttackStu(DamageInfo& damage, AttackStu& stu);
    void PoliceAttack(DamageInfo& damage, AttackStu& stu);
    void PartnerAttack(DamageInfo& damage, AttackStu& stu);
    void EnemyAttack(DamageInfo& damage, AttackStu& stu);
    void SimpleAttack(DamageInfo& damage, AttackStu& stu);

    // max(attack - defence, 1) x weight x crit, plus a random whole number below `bonusBelow`
    // (0 for none).
    float FinalDamage(const AttackStu& stu, float defence, int bonusBelow) const;

private:
    bool deliver(DamageInfo& damage, const RaycastHit& hit);
    bool rollCrit(float chance) const;
    // The player's and partners' critical roll and head-shot weight.
    void weaponMultipliers(const DamageInfo& damage, AttackStu& stu, float crit, float critDamage, float headshot) const;

    Random* m_random = nullptr;
};

}  // namespace hl
