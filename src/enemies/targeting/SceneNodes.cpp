/*
 * Looks up scene nodes by name and turns covers into the CoverNode values that RoutePoints works
 * on. A CoverNode is a copy of the pose, so it doesn't follow a node that moves later.
 */
#include "enemies/targeting/SceneNodes.h"

#include "battle/spawner/EnemyBornManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace hl {

std::string CoverNodeName(std::string_view attackPoint) { return std::string(kCoverPrefix) + std::string(attackPoint); }

CoverNode ToCoverNode(const GameObject& node) {
    return CoverNode{node.name(), node.transform().position(), node.transform().rotation(), node.layer()};
}

GameObject* CoverRoot() {
    // An existing spawner has the last word: if its root is null, no search by name follows.
    if (EnemyBornManager* spawner = EnemyBornManager::Instance()) return spawner->Blindage();
    return GameObject::Find(kCoverRootName, true);
}

GameObject* FindRootCover(std::string_view attackPoint) {
    GameObject* root = CoverRoot();
    if (!root) return nullptr;
    const std::string name = CoverNodeName(attackPoint);
    // Only direct children are compared, and the first with the exact name wins.
    for (Transform* child : root->transform().children())
        if (child->gameObject().name() == name) return &child->gameObject();
    return nullptr;
}

GameObject* FindSceneNode(std::string_view name) { return GameObject::Find(name); }

namespace {
void collect(GameObject& node, std::string_view part, std::vector<GameObject*>& out) {
    // An inactive node ends the search for its whole branch.
    if (!node.activeInHierarchy()) return;
    if (node.name().find(part) != std::string::npos) out.push_back(&node);
    // A match doesn't stop the descent, so a parent and its child can both be listed.
    for (Transform* child : node.transform().children()) collect(child->gameObject(), part, out);
}
}  // namespace

std::vector<GameObject*> FindNodesContaining(std::string_view part) {
    std::vector<GameObject*> out;
    for (GameObject* root : Scene::Current().roots()) collect(*root, part, out);
    return out;
}

}  // namespace hl
