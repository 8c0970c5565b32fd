#pragma once
// The behaviour tree of each enemy type, loaded once and shared by every enemy of the type.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hl {

class TreeAsset;

class AIBehaviorTreeCache {
public:
    // Also makes the enemy tasks known and gives the enemy model its trees.
    static AIBehaviorTreeCache& Instance();

    // "N_NormalAi" for NORMAL ...; empty for a number that is no enemy type.
    static std::string_view TreeResource(int enemyType);

    // Forgets every tree and loads the tree of every enemy type, in declaration order.
    void Init();
    // The type's tree, loaded on a miss; null for a type without one.
    std::shared_ptr<const TreeAsset> Get(int enemyType);
    // A tree by its resource name, kept under that name.
    std::shared_ptr<const TreeAsset> GetByPath(std::string_view path);

    std::size_t size() const { return m_trees.size(); }

private:
    std::shared_ptr<const TreeAsset> load(const std::string& key, std::string_view resource);
    std::map<std::string, std::shared_ptr<const TreeAsset>, std::less<>> m_trees;
};

}  // namespace hl
