#pragma once
// The battle items' fixture: the firing fixture's player and enemies, a pool whose grenades,
// rockets, shrapnel and bombs carry their item components and an Explosion, item records made in
// code and a seeded damage roll.
#include <string>

#include "FireFixture.h"
#include "arena/BattlePool.h"
#include "combat/fire/BattleUtil.h"
#include "combat/fire/SimpleDamage.h"
#include "combat/items/AvatarBomb.h"
#include "combat/items/Explosion.h"
#include "combat/items/Grenades.h"
#include "combat/items/RPGProjectile.h"
#include "combat/items/Shrapnel.h"
#include "platform/Random.h"

namespace hl::test {

class ExplosionFixture : public FireFixture {
protected:
    void SetUp() override {
        FireFixture::SetUp();
        BattleUtil::Instance().SetRandom(&rng);
        BattlePool::Pool().SetFactory([](const std::string& name) -> GameObject* {
            GameObject* go = GameObject::Create(name);
            if (name == "PlayerGrenade" || name == "EnemyGrenade") {
                GameObject::Create(std::string(Grenades::kCoreChild), go);
                GameObject::Create(std::string(GrenadesTail::kTailChild), go);
                go->AddComponent<GrenadesTail>();
                go->AddComponent<Grenades>();
            } else if (name == "RP_projectile" || name == "RP_projectile_enemy") {
                go->AddComponent<RPGProjectile>();
            } else if (name == "Shrapnel_enemy") {
                go->AddComponent<Shrapnel>();
            } else if (name == "AvatarBomb") {
                go->AddComponent<AvatarBomb>();
            } else {
                return go;
            }
            go->AddComponent<Explosion>();
            return go;
        });
    }

    void TearDown() override {
        BattleUtil::Instance().SetRandom(nullptr);
        FireFixture::TearDown();
    }

    static ItemUseData Record(int itemType, float range, float lower, float upper, float factor = 1) {
        ItemUseData r;
        r.item_type = itemType;
        r.item_range = range;
        r.item_damage_lower = lower;
        r.item_damage_upper = upper;
        r.SetAddFactor(factor);
        return r;
    }

    // A destructible crate with the default hit points.
    SimpleDamage* MakeProp(const Vector3& at) {
        GameObject* go = GameObject::Create("crate");
        go->SetLayer(L().Crate);
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>();
        return go->AddComponent<SimpleDamage>();
    }

    Random rng{7};
};

}  // namespace hl::test
