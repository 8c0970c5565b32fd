#pragma once
// The cover points of the battle: the level's row lists the tags of the cover objects under
// "barrier" in running order, and the player runs from point to point along that list.
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

// A cover object under "barrier"; its tag is what the level's player_move_point names. In a
// scene without them the covers are the children of "barrier", named by their object tags.
class SceneCover final : public Component {
public:
    // Fields: "m_tag".
    void Deserialize(const nlohmann::json& fields) override;
    int m_tag = 0;
};

struct CoverPointEntry {
    int index = 0;  // the place in the level's list
    Vector3 targetPosition;
    Ref<GameObject> targetTransform;
    bool ShouldStop = true;
};

class CoversManager final : public Component {
public:
    // The point a role stands at lies this far in front of the cover, times its depth.
    static constexpr float kFrontFactor = 0.75f;

    // The battle scene's manager; null when there is none.
    static CoversManager* Instance();

    // Fields: "roleId".
    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDestroy() override;

    // Reads the current level's player_move_point and makes the listed covers the points.
    void AddSceneCovers();
    // The same with the tags given. A tag with no cover object is logged and left out.
    void AddSceneCovers(const std::vector<std::string>& tags);
    void AddSceneCover(int index, GameObject* cover);
    // Keeps the list sorted by index; an index already present is dropped.
    void AddByTag(const CoverPointEntry& entry);
    // At the front and again at the back.
    void AddEndItem(const CoverPointEntry& entry);
    void DeleteEndItem(int position);
    void RemoveAllEndItem() { m_endPosList.clear(); }

    // Entries by place in the list; null when there is none. Valid until the list changes.
    const CoverPointEntry* getCurItem() const { return getItemByIndex(curIndex); }
    const CoverPointEntry* getItemByIndex(int position) const;
    // The neighbour in direction dir (1 right, else left) of the point at `index`; at an end
    // the run turns back. With fewer than two points the role stays where it is (the point it
    // stands at, or null without points).
    const CoverPointEntry* getNextItem(int dir, int index);
    int GetPosListCount() const { return static_cast<int>(m_endPosList.size()); }

    int RunDir() const { return runDir; }
    // Also tells the role's animator which way it faces ("RoleActionDir").
    void SetRunDir(int dir);
    // The height every point takes: the role's animated body.
    void SetRoleObject(GameObject* role) { m_roleObject = Ref<GameObject>(role); }

    int m_RoleID = 11;
    int curIndex = 0;
    int runDir = 1;
    std::map<std::string, Ref<GameObject>> m_barriers;
    std::vector<CoverPointEntry> m_endPosList;

private:
    void findBarriers();
    Ref<GameObject> m_roleObject;
};

}  // namespace hl
