#pragma once
// Keeps the last few bullet objects and impact effects of the battle alive; older ones go back
// to the pool "MyGame" (or away, when the pool did not hand them out).
#include <cstddef>
#include <deque>
#include <string_view>

#include "platform/Ref.h"

namespace hl {

class GameObject;

class DecalManager {
public:
    static constexpr std::size_t kMaxLive = 5;
    static constexpr std::string_view kPoolName = "MyGame";

    static DecalManager& Instance();

    void Add(GameObject* bullet);
    void AddEffect(GameObject* effect);

    // Live entries (gone or recycled ones are not counted).
    std::size_t bulletCount() const;
    std::size_t effectCount() const;

private:
    static void add(std::deque<Ref<GameObject>>& list, GameObject* obj);

    std::deque<Ref<GameObject>> m_bullets;
    std::deque<Ref<GameObject>> m_effects;
};

}  // namespace hl
