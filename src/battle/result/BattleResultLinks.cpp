#include "battle/result/BattleResultLinks.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/FlowLinks.h"
#include "battle/result/DropItemHandle.h"
#include "battle/result/FailBoardManager.h"
#include "battle/result/ReBornManager.h"
#include "battle/result/StarAward.h"
#include "battle/result/SucessBoardManager.h"
#include "battle/result/SucessBoardManager2.h"
#include "battle/stats/CommboStatus.h"
#include "battle/stats/EndlessCalculation.h"
#include "battle/stats/GameStatistics.h"
#include "battle/stats/KillBanner.h"
#include "battle/stats/MissionInfo.h"
#include "battle/stats/PauseMissionManager.h"
#include "battle/stats/PlayTimeCount.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/PrefabCache.h"
#include "platform/EventBus.h"
#include "platform/ProcessState.h"

namespace hl::BattleResultLinks {

namespace {
struct Links {
    std::vector<Subscription> subs;
};
}  // namespace

void Install() {
    Links& links = ProcessSingleton<Links>::Instance();
    if (!links.subs.empty() && links.subs.front().active()) return;
    links.subs.clear();
    EventBus& bus = EventBus::Global();
    links.subs.push_back(bus.listen<FlowLinks::ResetStatistics>([] { GameStatistics::ResetData(); }));
    links.subs.push_back(bus.listen<FlowLinks::KillAllEnemy>([] { GameStatistics::SetKillAllEnemy(); }));
    links.subs.push_back(bus.listen<FlowLinks::SettleEndlessRun>([] { SucessBoardManager2::LevelEnd(); }));
    links.subs.push_back(
        bus.listen<FlowLinks::MissionText>([](int level, int k) { return MissionInfo::GetMissionInfo(level, k); }));
}

namespace {
template <class T>
T* ensure(GameObject& root, std::string_view name) {
    Transform* t = root.name() == name ? &root.transform() : root.transform().FindDeep(name);
    if (!t) return nullptr;
    GameObject& go = t->gameObject();
    T* c = go.GetComponent<T>();
    return c ? c : go.AddComponent<T>();
}
}  // namespace

void AttachBattleInterface(GameObject& ui) {
    ensure<PlayTimeCount>(ui, "timeText");
    ensure<AudioSource>(ui, "combo");
    ensure<CommboStatus>(ui, "combo");
    ensure<HitHeadEffect>(ui, "killBanner");
    ensure<HitDeadEffect>(ui, "killBanner");
    ensure<FailBoardHost>(ui, "Canvas");
    if (Transform* pause = ui.transform().FindDeep("pausePanel"))
        if (Transform* board = pause->Find("board")) ensure<PauseMissionManager>(board->gameObject(), "board");
    // The success board waits hidden in the battle scene for the flow to show it.
    if (!ui.transform().FindDeep(SucessBoardManager::kBoardName) && !GameObject::Find(SucessBoardManager::kBoardName, true))
        PrefabCache::Instantiate(SucessBoardManager::kResourcePath, &ui);
    ensure<AudioSource>(ui, "resultSucessImage");
    ensure<SucessBoardManager>(ui, "resultSucessImage");
    if (Transform* bag = ui.transform().FindDeep("luckBag"); bag && !bag->gameObject().GetComponent<DropItemHandle>()) {
        auto handle = std::make_unique<DropItemHandle>();
        handle->type = DropItemHandle::EN_DropItemType::e_luck;
        bag->gameObject().AddComponent(std::move(handle));
    }
}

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
