/*
 * Ties the battle's statistics and result boards to the rest of the game, through bus handlers and
 * through components attached by object name. Install puts the handlers on the global bus and
 * keeps their subscriptions in process state. AttachBattleInterface calls it first, resets the
 * per-battle flags, then looks up the interface's named objects and adds the components they lack,
 * keeping those already there. RegisterComponents works apart from both.
 */
#include "battle/result/BattleResultLinks.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arena/FlowLinks.h"
#include "arena/GameStatistics.h"
#include "battle/result/DropItemHandle.h"
#include "battle/result/FailBoardManager.h"
#include "battle/result/ReBornManager.h"
#include "battle/result/StarAward.h"
#include "battle/result/SucessBoardManager.h"
#include "battle/result/SucessBoardManager2.h"
#include "battle/stats/CommboStatus.h"
#include "battle/stats/EndlessCalculation.h"
#include "battle/stats/KillBanner.h"
#include "battle/stats/MissionInfo.h"
#include "battle/stats/PauseMissionManager.h"
#include "battle/stats/PlayTimeCount.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "platform/ComponentRegistry.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/Widgets.h"

namespace hl::BattleResultLinks {

namespace {
// The subscriptions live as long as this process-wide instance, not as long as one battle scene.
struct Links {
    std::vector<Subscription> subs;
};
}  // namespace

void Install() {
    Links& links = ProcessSingleton<Links>::Instance();
    // The first subscription stands for the whole set: while it is active a repeated call does
    // nothing, so no request is answered twice. Once it is inactive, the old set is cleared and
    // every handler is added afresh.
    if (!links.subs.empty() && links.subs.front().active()) return;
    links.subs.clear();
    EventBus& bus = EventBus::Global();
    links.subs.push_back(bus.listen<FlowLinks::ResetStatistics>([] { GameStatistics::ResetData(); }));
    links.subs.push_back(bus.listen<FlowLinks::KillAllEnemy>([] { GameStatistics::SetKillAllEnemy(); }));
    links.subs.push_back(bus.listen<FlowLinks::SettleEndlessRun>([] { SucessBoardManager2::LevelEnd(); }));
    links.subs.push_back(
        bus.listen<FlowLinks::MissionText>([](int level, int k) { return MissionInfo::GetMissionInfo(level, k); }));
    // The health left at the end of the battle, as the hit-point bar's fill shows it.
    links.subs.push_back(bus.listen<ev::SETPLAYERHP>([] {
        // Without a player, or with a maximum of 0, the stored percentage stays as it was and no
        // division by zero happens. The cast cuts off the fraction: 1 of 200 health gives 0.5,
        // stored as 0, while 250 of 200 is clamped to 100.
        const PlayerData* player = EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr);
        if (!player || player->GetMaxHP() <= 0) return;
        const float fill = std::clamp(static_cast<float>(player->GetCurHP()) / static_cast<float>(player->GetMaxHP()), 0.0f, 1.0f);
        GameStatistics::setHpPercent(static_cast<int>(fill * 100.0f));
    }));
    // A weapon switch ends the one-weapon task.
    links.subs.push_back(bus.listen<ev::UICHANGEWEAPON>([] { GameStatistics::setOnlyUseWeapon(false); }));
    // A planted bomb went off: no revive for the rest of this battle.
    links.subs.push_back(bus.listen<ev::NO_REBORN>([] { ReBornManager::SetReviveAllowed(false); }));
}

namespace {
// Returns the T of the object called `name`, adding one only if it has none. Null means there is
// no such object, so a layout without it is simply passed over.
template <class T>
T* ensure(GameObject& root, std::string_view name) {
    // The root's own name is tried first, which lets a caller pass the very object it means, as is
    // done for the pause board.
    Transform* t = root.name() == name ? &root.transform() : root.transform().FindDeep(name);
    if (!t) return nullptr;
    GameObject& go = t->gameObject();
    T* c = go.GetComponent<T>();
    return c ? c : go.AddComponent<T>();
}

using LootType = DropItemHandle::EN_DropItemType;
constexpr std::string_view kScoreText = "scoreText";

bool hasCounter(GameObject& ui, LootType type) {
    for (DropItemHandle* h : ui.GetComponentsInChildren<DropItemHandle>(true))
        if (h->type == type) return true;
    return false;
}

// Anchors and pivot share one point, so `size` is the real size and `at` is measured between the
// same points of parent and widget. With {1, 0} and {-110, 16} the lower right corner sits 110
// left of and 16 above the parent's.
GameObject* widget(std::string_view name, GameObject* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(std::string(name), parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return go;
}

// A loot counter beside the pause button, for a layout that has none of this type: an icon, the
// count, and the item icon its pick-up animation flies.
void addLootCounter(GameObject& canvas, std::string_view name, LootType type, float y, const Color& colour) {
    // Of the counter's width of 110, the icon takes 0 to 36 and the count, 70 wide against the
    // right edge, takes 40 to 110.
    GameObject* counter = widget(name, &canvas, {1, 0}, {-110, y}, {110, 36});
    widget(DropItemHandle::kIcon, counter, {0, 0.5f}, {0, 0}, {36, 36})->AddComponent<Image>()->SetColor(colour);
    Text* count = widget(DropItemHandle::kCount, counter, {1, 0.5f}, {0, 0}, {70, 36})->AddComponent<Text>();
    count->fontSize = 26;
    count->alignment = Text::Alignment::MiddleLeft;
    GameObject* flying = widget(DropItemHandle::kItemIcon, counter, {0, 0.5f}, {0, 0}, {36, 36});
    flying->AddComponent<Image>()->SetColor(colour);
    flying->SetActive(false);
    // The type is set before the handle is attached, so code that runs on attaching already sees
    // which loot it counts.
    auto handle = std::make_unique<DropItemHandle>();
    handle->type = type;
    counter->AddComponent(std::move(handle));
}
}  // namespace

void AttachBattleInterface(GameObject& ui) {
    Install();
    // Every battle offers a revive again until a planted bomb goes off in it, and is played with
    // one weapon until the first switch.
    ReBornManager::SetReviveAllowed(true);
    GameStatistics::setOnlyUseWeapon(true);
    ensure<PlayTimeCount>(ui, "timeText");
    ensure<AudioSource>(ui, "combo");
    ensure<CommboStatus>(ui, "combo");
    ensure<HitHeadEffect>(ui, "killBanner");
    ensure<HitDeadEffect>(ui, "killBanner");
    ensure<FailBoardHost>(ui, "Canvas");
    // The board is taken as a direct child of the pause panel, because a deep search from the root
    // could meet another object named "board".
    if (Transform* pause = ui.transform().FindDeep("pausePanel"))
        if (Transform* board = pause->Find("board")) ensure<PauseMissionManager>(board->gameObject(), "board");
    // The success board waits hidden in the battle scene for the flow to show it.
    if (!ui.transform().FindDeep(SucessBoardManager::kBoardName) && !GameObject::Find(SucessBoardManager::kBoardName, true))
        PrefabCache::Instantiate(SucessBoardManager::kResourcePath, &ui);
    // Looked up only now, so that a board made just above gets its components too.
    ensure<AudioSource>(ui, "resultSucessImage");
    ensure<SucessBoardManager>(ui, "resultSucessImage");
    // Done by hand instead of with `ensure`, since the type must be in place before attaching. A
    // handle from the layout keeps its own type.
    if (Transform* bag = ui.transform().FindDeep("luckBag"); bag && !bag->gameObject().GetComponent<DropItemHandle>()) {
        auto handle = std::make_unique<DropItemHandle>();
        handle->type = DropItemHandle::EN_DropItemType::e_luck;
        bag->gameObject().AddComponent(std::move(handle));
    }
    // New counters and the score pop-up go under the direct child "Canvas", or under the interface
    // itself when it has none.
    Transform* canvas = ui.transform().Find("Canvas");
    GameObject& holder = canvas ? canvas->gameObject() : ui;
    // The endless score: its total in "scoreText", a pop-up over it for every kill.
    if (GlobalData::Instance().m_curModeType == EN_MODETYPE::E_Infinite) {
        if (Transform* score = holder.transform().Find(kScoreText)) score->gameObject().SetActive(true);
        if (!holder.GetComponent<EndlessScorePopup>()) holder.AddComponent<EndlessScorePopup>()->total = std::string(kScoreText);
    }
    // Heights are offsets from the bottom edge: this counter covers 16 to 52 and the item counter
    // starts at 56, so they don't overlap even when both are made.
    if (!hasCounter(ui, LootType::e_diamond))
        addLootCounter(holder, "dropDiamond", LootType::e_diamond, 16, Color(0.35f, 0.8f, 1.0f));
    if (!hasCounter(ui, LootType::e_equip))
        addLootCounter(holder, "dropItem", LootType::e_equip, 56, Color(0.9f, 0.75f, 0.3f));
}

// Scene and prefab files refer to these strings, so renaming a class must not change its string
// unless the files change as well.
void RegisterComponents() {
    ComponentRegistry::Register<CommboStatus>("CommboStatus");
    ComponentRegistry::Register<HitHeadEffect>("HitHeadEffect");
    ComponentRegistry::Register<HitDeadEffect>("HitDeadEffect");
    ComponentRegistry::Register<EndlessCalculation>("EndlessCalculation");
    ComponentRegistry::Register<EndlessScorePopup>("EndlessScorePopup");
    ComponentRegistry::Register<PlayTimeCount>("PlayTimeCount");
    ComponentRegistry::Register<PauseMissionManager>("PauseMissionManager");
    ComponentRegistry::Register<DropItemHandle>("DropItemHandle");
    ComponentRegistry::Register<SucessBoardManager>("SucessBoardManager");
    ComponentRegistry::Register<FailBoardManager>("FailBoardManager");
    ComponentRegistry::Register<FailBoardHost>("FailBoardHost");
    ComponentRegistry::Register<ReBornManager>("ReBornManager");
    ComponentRegistry::Register<StarAwardManager>("StarAwardManager");
    ComponentRegistry::Register<StarAwardPg>("StarAwardPg");
}

}  // namespace hl::BattleResultLinks
