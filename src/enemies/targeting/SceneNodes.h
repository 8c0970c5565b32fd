#pragma once
// The scene nodes enemies find their ways by: cover nodes "blindage_" + attack-point name, below
// the battle's cover root "blindage" or anywhere in the scene.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/targeting/RoutePoints.h"

namespace hl {

class GameObject;

inline constexpr std::string_view kCoverRootName = "blindage";
inline constexpr std::string_view kCoverPrefix = "blindage_";

std::string CoverNodeName(std::string_view attackPoint);
CoverNode ToCoverNode(const GameObject& node);

// The battle's cover root; null when the scene has none.
GameObject* CoverRoot();
// The child of the cover root named for the attack point; null when missing.
GameObject* FindRootCover(std::string_view attackPoint);
// The active node of that exact name anywhere in the scene.
GameObject* FindSceneNode(std::string_view name);
// Every active node whose name contains `part`, depth-first over the scene's roots.
std::vector<GameObject*> FindNodesContaining(std::string_view part);

}  // namespace hl
