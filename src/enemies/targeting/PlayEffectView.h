#pragma once
// Effects placed by id for a while: the warnings of heavy attacks and the boss effects. The id
// names a resource in the enemy effect sheet; an id the sheet does not hold does nothing. Each
// copy is destroyed after its lifetime (game time).
#include <optional>
#include <string_view>

#include "platform/Math.h"

namespace hl {

class GameObject;

class PlayEffectView {
public:
    // The resource path of an effect id; nullopt when the sheet does not hold it.
    static std::optional<std::string_view> PathOf(std::string_view id);

    // At the node's position, given the rotation and then the node's forward axis.
    static GameObject* Play(std::string_view id, float lifetime, GameObject& node, const Quaternion& rotation);
    // A child of `parent` at the local pose.
    static GameObject* Play(std::string_view id, float lifetime, const Vector3& localPosition,
                            const Quaternion& localRotation, GameObject& parent);
    // At the world pose, with no parent.
    static GameObject* PlayAt(std::string_view id, float lifetime, const Vector3& position, const Quaternion& rotation);
    // At the position, looking at the node.
    static GameObject* Play(std::string_view id, float lifetime, const Vector3& position, GameObject& lookAt);
};

}  // namespace hl
