#pragma once
// The battle's pooled objects (bullets, grenades, effects), all from the pool "MyGame", which
// the battle's loader fills from PREFEB_CONFIG when the battle starts.
#include <string_view>

#include "platform/Math.h"

namespace hl {

class GameObject;
class SpawnPool;

class BattlePool {
public:
    static constexpr std::string_view kPoolName = "MyGame";

    static SpawnPool& Pool();
    static GameObject* Spawn(std::string_view name, const Vector3& position = {}, const Quaternion& rotation = {},
                             GameObject* parent = nullptr);
    static bool Despawn(GameObject* obj);
};

}  // namespace hl
