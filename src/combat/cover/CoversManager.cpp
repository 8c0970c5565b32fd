/*
 * Builds the ordered list of points the player runs between and works out which one comes next.
 * AddSceneCovers takes tags from the level's row, looks them up in the map that findBarriers fills
 * from the scene, and stores one standing point per cover. Set the role object before that call,
 * because heights are copied into the points as they are made. Afterwards getNextItem steps
 * through the list by position and moves curIndex and runDir along.
 */
#include "combat/cover/CoversManager.h"

#include <algorithm>

#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/scene/FieldReader.h"

namespace hl {

namespace {
Ref<CoversManager>& live() {
    static Ref<CoversManager> r;
    return r;
}

// The battle's row of the level settings: the campaign level, or the endless stage.
std::vector<std::string> LevelMovePoints() {
    const GlobalData& g = GlobalData::Instance();
    const bool endless = g.m_curModeType == EN_MODETYPE::E_Infinite;
    const data::CSVReader& table =
        endless ? static_cast<const data::CSVReader&>(data::endless_level::Instance()) : data::level::Instance();
    const std::string id = std::to_string(endless ? g.InfiniteLevelCount : g.m_levelNum);
    // A missing row or column yields an empty list, which leaves the battle without points.
    return table.getArrayById(id, "player_move_point").value_or(std::vector<std::string>{});
}
}  // namespace

void SceneCover::Deserialize(const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("m_tag", m_tag);
}

CoversManager* CoversManager::Instance() { return live().get(); }

void CoversManager::Deserialize(const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("roleId", m_RoleID);
}

void CoversManager::Awake() { live() = Ref<CoversManager>(this); }

void CoversManager::OnDestroy() {
    // Another manager may have registered itself since; its registration must survive this one's
    // end.
    if (live().get() == this) live().reset();
}

void CoversManager::findBarriers() {
    GameObject* barrier = GameObject::Find("barrier", true);
    if (!barrier) {
        LogSystem::Logger::Warning("no \"barrier\" object in the scene: the level has no cover points");
        return;
    }
    const auto covers = barrier->GetComponentsInChildren<SceneCover>(true);
    // The number becomes a text key, so tag 3 matches only "3" in the level's list. On a duplicate
    // tag emplace keeps the first cover.
    for (SceneCover* cover : covers)
        m_barriers.emplace(std::to_string(cover->m_tag), Ref<GameObject>(&cover->gameObject()));
    if (!covers.empty()) return;
    // A scene without cover components keys its covers by their object tags.
    std::vector<Transform*> open(barrier->transform().children());
    // Walks the whole subtree with an explicit stack. Untagged objects are not stored, but their
    // children are still visited. The last child is taken first, so among siblings sharing a tag
    // the later one is kept.
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        GameObject& go = t->gameObject();
        if (!go.CompareTag("Untagged")) m_barriers.emplace(go.tag(), Ref<GameObject>(&go));
        open.insert(open.end(), t->children().begin(), t->children().end());
    }
}

void CoversManager::AddSceneCovers() { AddSceneCovers(LevelMovePoints()); }

void CoversManager::AddSceneCovers(const std::vector<std::string>& tags) {
    if (m_barriers.empty()) findBarriers();
    RemoveAllEndItem();
    // Every known cover is hidden first, so that only the listed ones are showing after the loop
    // below.
    for (auto& [tag, cover] : m_barriers)
        if (cover) cover->SetActive(false);
    for (int i = 0; i < static_cast<int>(tags.size()); ++i) {
        const auto it = m_barriers.find(tags[i]);
        GameObject* cover = it == m_barriers.end() ? nullptr : it->second.get();
        if (!cover) {
            LogSystem::Logger::Error("cover tag " + tags[i] + " is not under \"barrier\"; left out");
            continue;
        }
        // The index stays the place in the level's list even when a tag is left out. If the second
        // of three tags has no object, the entries carry indexes 0 and 2 but sit at positions 0
        // and 1.
        AddSceneCover(i, cover);
        cover->SetActive(true);
    }
}

void CoversManager::AddSceneCover(int index, GameObject* cover) {
    if (!cover) return;
    const Transform& t = cover->transform();
    // For a cover with a z scale of 2 the point lies 0.75 * 2 = 1.5 units ahead of it along its
    // forward axis.
    Vector3 pos = t.position() + t.forward() * (kFrontFactor * t.localScale().z);
    if (m_roleObject) pos.y = m_roleObject->transform().position().y;
    AddByTag(CoverPointEntry{index, pos, Ref<GameObject>(cover), true});
}

void CoversManager::AddByTag(const CoverPointEntry& entry) {
    // Finds the first entry whose index is not smaller, which is either the duplicate or the place
    // to insert. The search needs the list sorted by index.
    const auto at = std::lower_bound(m_endPosList.begin(), m_endPosList.end(), entry.index,
                                     [](const CoverPointEntry& e, int index) { return e.index < index; });
    if (at != m_endPosList.end() && at->index == entry.index) return;
    m_endPosList.insert(at, entry);
}

void CoversManager::AddEndItem(const CoverPointEntry& entry) {
    // The front copy moves all existing entries up one position, and curIndex is not adjusted. An
    // empty list ends up with two copies.
    m_endPosList.insert(m_endPosList.begin(), entry);
    m_endPosList.push_back(entry);
}

void CoversManager::DeleteEndItem(int position) {
    if (position >= 0 && position < GetPosListCount()) m_endPosList.erase(m_endPosList.begin() + position);
}

const CoverPointEntry* CoversManager::getItemByIndex(int position) const {
    if (position < 0 || position >= GetPosListCount()) return nullptr;
    return &m_endPosList[static_cast<std::size_t>(position)];
}

const CoverPointEntry* CoversManager::getNextItem(int dir, int index) {
    curIndex = index;
    runDir = dir;
    if (dir == 1) {
        // With three points, index 2 and direction 1, there is no position 3, so the run goes to 1
        // and runDir becomes -1.
        if (index + 1 >= GetPosListCount()) {
            curIndex = index - 1;
            runDir = -1;
        } else {
            curIndex = index + 1;
        }
    } else if (index - 1 >= 0) {
        curIndex = index - 1;
    } else {
        curIndex = index + 1;
        runDir = -dir;
    }
    // With a single point both neighbours are out of range, and the clamp brings curIndex back to
    // 0. The inner max keeps the upper bound from becoming -1 on an empty list, where the result
    // is null.
    if (!getItemByIndex(curIndex)) curIndex = std::clamp(index, 0, std::max(0, GetPosListCount() - 1));
    return getItemByIndex(curIndex);
}

void CoversManager::SetRunDir(int dir) {
    // getNextItem also writes runDir but sends no event, so the animator learns of a turn only
    // through this call.
    runDir = dir;
    EventBus::Global().send<ev::ROLEACTIONDIR>(static_cast<float>(dir), m_RoleID);
}

}  // namespace hl
