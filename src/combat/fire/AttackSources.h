#pragma once
// What the damage rules need from the things that attack and get hurt besides the player. The
// enemy model implements IEnemyModel; cannons and partner guns implement ICannonSource. Both are
// found on an object with GetComponent, so this code never depends on their classes.
#include <string_view>

namespace hl {

class DamageInfo;
class WeaponData;

class IEnemyModel {
public:
    virtual ~IEnemyModel() = default;

    virtual float GetEnemy_CurrentHp() const = 0;
    virtual void SetEnemy_CurrentHp(float hp) = 0;
    virtual float GetEnemy_HP() const = 0;
    // Zone defences: enemy_def times the zone factor.
    virtual float Enemy_def_head() = 0;
    virtual float Enemy_def_body() = 0;
    virtual float Enemy_def_limbs() = 0;
    virtual int EnemyType() const = 0;
    // Active and acting; hits on an enemy not yet loaded are ignored.
    virtual bool Loaded() const = 0;
    virtual bool IsInvincible() const = 0;
    // The gun the enemy shoots with, and its hand attack value.
    virtual WeaponData& GetWeaponData() = 0;
    virtual float Enemy_atk() const = 0;
    // The tutorial's aimed shot: anything but "-1" makes this enemy's bullets go for the player.
    virtual std::string_view GuidFire() const = 0;
    // Death by damage: kill report, loot and the body push (hit kind 0-2 gunfire, 3 area).
    virtual void Dead(int hitKind, DamageInfo& damage) = 0;
};

class ICannonSource {
public:
    virtual ~ICannonSource() = default;
    virtual WeaponData& GetWeaponData() = 0;
};

}  // namespace hl
