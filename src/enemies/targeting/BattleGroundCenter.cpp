/*
 * Keeps track of the current centre of the battle ground. Awake collects the scene's centre nodes
 * by name and listens for two events: a request, answered with the current centre, and a new
 * level, which reloads the centre. Reloading goes from level number to settings row, from the
 * row's value to a node name and from the name to a node; a step that fails leaves the centre as
 * it was.
 */
#include "enemies/targeting/BattleGroundCenter.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "battle/spawner/EnemyBornManager.h"
#include "data/EventName.h"
#include "data/tables/Tables.h"
#include "enemies/targeting/SceneNodes.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"

namespace hl {
namespace {

struct Centers {
    std::map<std::string, Ref<GameObject>> byName;
};
Centers& shared() { return ProcessSingleton<Centers>::Instance(); }

// The spawner's per-level settings; the campaign's level table without a spawner.
const data::CSVReader& levelData() {
    if (const EnemyBornManager* spawner = EnemyBornManager::Instance())
        if (const data::CSVReader* table = spawner->GetLevelData()) return *table;
    return data::level::Instance();
}

// Gives 0 without a spawner or when the id does not start with a number, since a failed parse
// leaves v untouched.
float levelId() {
    const EnemyBornManager* spawner = EnemyBornManager::Instance();
    if (!spawner) return 0.0f;
    const std::string id = spawner->GetLevelId();
    float v = 0;
    std::from_chars(id.data(), id.data() + id.size(), v);
    return v;
}

}  // namespace

std::string LevelNumberText(float v) {
    // The bound keeps the cast within a 32-bit long. 2500000 is written in full here, where the
    // stream below would give "2.5e+06".
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f) return std::to_string(static_cast<long>(v));
    std::ostringstream out;
    out << v;
    return out.str();
}

const std::map<std::string, Ref<GameObject>>& BattleGroundCenter::CentersList() { return shared().byName; }

void BattleGroundCenter::Awake() {
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::BATTLEGROUNDCENTER>([this] { return Current(); }));
    m_subs.push_back(bus.listen<ev::NEWLEVEL>([this] {
        // The centre must be reloaded before the turn is sent, or whoever asks for it while
        // turning gets the previous level's.
        ReloadBylevel(levelId());
        EventBus::Global().send<ev::ROTATETOCENTER>(0);
    }));
    // Emptied first because the map is shared and outlives the instance; nodes from an earlier
    // scene would otherwise stay listed.
    shared().byName.clear();
    for (GameObject* node : FindNodesContaining(kPrefix)) {
        shared().byName[node->name()] = Ref<GameObject>(node);
        m_pointTables[node->name()] = Ref<GameObject>(node);
    }
}

void BattleGroundCenter::OnDestroy() { m_subs.clear(); }

void BattleGroundCenter::ReloadBylevel(float level) {
    const float v = levelData().getFloatById(LevelNumberText(level), "BattleGroundCenter");
    // Written this way round so that NaN is refused along with 0 and negative values.
    if (!(v > 0)) return;
    const auto it = m_pointTables.find(kPrefix + LevelNumberText(v));
    if (it != m_pointTables.end() && it->second) m_center = it->second;
}

GameObject* BattleGroundCenter::Current() {
    if (!m_center) ReloadBylevel(1.0f);
    return m_center.get();
}

}  // namespace hl
