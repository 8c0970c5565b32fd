#pragma once
// What the enemies' throw tasks need from the thrown grenade on the pooled "EnemyGrenade" (the
// battle items' grenade component implements it). Without it on the object the throw still flies
// the object to its target and gives it back to the pool on landing.
#include "combat/fire/DamageInfo.h"

namespace hl {

class GameObject;
class ItemUseData;
class Transform;

class IEnemyGrenade {
public:
    virtual ~IEnemyGrenade() = default;
    // Set up for an enemy's throw (explosion type, the hand as holder unless it has one, the
    // enemy's item as damage record) and held in the hand until thrown.
    virtual void InitInHand(GameObject* hand, DamageType type, ItemUseData& item) = 0;
    // Leaves the hand with its trail on, marked thrown with the lob height; the moving part the
    // lob raises and lowers.
    virtual Transform& Throw(float lobHeight) = 0;
    // Seconds from the hand to the ground.
    virtual float LobTime() const = 0;
    // Landed: its warning, fuse and explosion.
    virtual void CleanUp() = 0;
};

}  // namespace hl
