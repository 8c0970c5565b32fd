/*
 * Turns action events into action changes in two passes over the state table: the running actions
 * are first checked for a refusal, and only then are their rows gathered and applied. Animation
 * events and development keys mostly feed the same queue through the event bus instead of
 * switching actions themselves. Both passes read the event from m_EventID, so it must be set
 * before they run. Nothing happens until Init has filled the action list, which also serves as the
 * sign that the manager is initialised.
 */
#include "combat/role/ActionManager.h"

#include <array>
#include <utility>

#include "battle/result/ReBornManager.h"
#include "combat/role/Actions.h"
#include "combat/role/PlayerData.h"
#include "combat/role/RoleController.h"
#include "combat/role/StateData.h"
#include "data/EventName.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/scene/FieldReader.h"
#include "profile/PlayerDataManager.h"

namespace hl {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::Deserialize(const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("roleId", m_RoleID);
}

void ActionManager::Start() {
    // Started this way role() stays null, so the actions have to work without a controller.
    if (!initialised() && !GetComponent<RoleController>()) Init(nullptr);
}

void ActionManager::OnDestroy() {
    // The handlers capture this, so they go before the actions they would reach. The emptied list
    // also makes Update return at once.
    m_subs.clear();
    m_ActionList.clear();
}

// The list owns the action and the returned pointer only borrows it. It stays valid as the list
// grows, because growing moves the owning pointers and not the actions.
template <class T>
T* ActionManager::add() {
    auto action = std::make_unique<T>(*this);
    T* raw = action.get();
    m_ActionList.push_back(std::move(action));
    return raw;
}

void ActionManager::Init(RoleController* role) {
    // A second run would double every action and subscription, and each event would then be queued
    // twice.
    if (initialised()) return;
    m_RoleController = Ref<Component>(role);
    if (role) m_RoleID = role->m_RoleID;
    m_animator = Ref<Animator>(GetComponent<Animator>());
    // The order they are visited in every frame.
    m_ActionIdle = add<ActionIdle>();
    m_ActionFire = add<ActionFire>();
    m_ActionGrendeAim = add<ActionGrendeAim>();
    m_ActionGrendeFire = add<ActionGrendeFire>();
    m_ActionRun = add<ActionRun>();
    m_ActionSlide = add<ActionSlide>();
    m_ActionCrouch = add<ActionCrouch>();
    m_ActionDead = add<ActionDead>();
    m_ActionReload = add<ActionReload>();
    m_ActionRPGAim = add<ActionRPGAim>();
    m_ActionRPGFire = add<ActionRPGFire>();
    m_ActionSwap = add<ActionSwap>();
    m_ActionVictory = add<ActionVictory>();
    m_ActionUpIdle = add<ActionUpIdle>();
    m_ActionCall = add<ActionCall>();

    auto& bus = EventBus::Global();
    // All roles share the global bus, so each manager has to filter by its own id.
    m_subs.push_back(bus.listen<ev::ROLEACTIONDIR>([this](float dir, int r) {
        if (r == m_RoleID && m_animator) m_animator->SetFloat("Dir", dir);
    }));
    m_subs.push_back(bus.listen<ev::ACTIONEVENT>([this](ActionEvent e, int r) { EventReceve(e, r); }));
    m_subs.push_back(bus.listen<ev::UPACTIONEVENT>([this](ActionEvent e, int r) { EventReceve(e, r); }));

    // Started directly and not queued: with no action running yet, no table row could match, and a
    // queued event would be consumed without starting anything.
    ActByActionID(RoleActionType::E_UpIdle);
    ActByActionID(RoleActionType::E_Idle);
}

Animator* ActionManager::animator() const { return m_animator.get(); }

// Init is the only place that fills this reference, and it takes a RoleController, so the cast
// holds.
RoleController* ActionManager::role() const { return static_cast<RoleController*>(m_RoleController.get()); }

void ActionManager::EventReceve(ActionEvent event, int role) {
    if (role != m_RoleID || PlayerDataManager::GetInstance().m_IsGameOver) return;
    m_EventList.push_back(event);
    // This is the front of the queue, not the newcomer. An event that arrives while step is
    // applying another one therefore leaves the current lookup unchanged, and the pop in step
    // still removes the event that was handled.
    m_EventID = m_EventList.front();
}

void ActionManager::Update() {
    if (!initialised()) return;
    // Keys are read before the step, so with an empty queue a key press can take effect in the
    // same frame.
    if (m_RoleID == kPlayerRoleID) Controll();
    step();
}

void ActionManager::step() {
    // Every action updates every frame, whatever the table says about the front event.
    for (std::size_t i = 0; i < m_ActionList.size(); ++i) m_ActionList[i]->Update();
    if (m_EventList.empty()) return;

    m_EventID = m_EventList.front();
    m_AllowAct = true;
    // Body and upper-body actions are checked together, so a refusal from either one drops the
    // event for both.
    for (const auto& action : m_ActionList) {
        if (action->m_Act && !CheckList(*action)) {
            m_AllowAct = false;
            break;
        }
    }
    if (m_AllowAct) {
        // Rows are gathered for all running actions before any is applied. Otherwise an action
        // started by this event could be matched by the same event again.
        ActionIndexList.clear();
        ActionList.clear();
        for (const auto& action : m_ActionList)
            if (action->m_Act) ActList(*action);
        ActList();
    }
    // Consumed whatever happened; events queued meanwhile wait their turn.
    m_EventList.pop_front();
    m_EventID = m_EventList.empty() ? ActionEvent::Event_Empty : m_EventList.front();
}

// The table is a set of parallel columns, where one index ties together event, action, condition
// and next action. The first match decides, and later rows for the same pair are not looked at
// here.
bool ActionManager::CheckList(const BaseAction& action) const {
    const StateData& table = StateData::Instance();
    for (int i = 0; i < table.Count(); ++i) {
        if (table.m_EventList[i] == m_EventID && table.m_ActionList[i] == action.m_ActionType)
            return table.m_ConditionIDList[i] != ConditiopnID::C_Reject;
    }
    return true;
}

// Unlike CheckList this takes every matching row. The two lists grow together, so entry k of one
// belongs to entry k of the other. An action without a row adds nothing and carries on.
void ActionManager::ActList(BaseAction& action) {
    const StateData& table = StateData::Instance();
    for (int i = 0; i < table.Count(); ++i) {
        if (table.m_EventList[i] == m_EventID && table.m_ActionList[i] == action.m_ActionType) {
            ActionIndexList.push_back(i);
            ActionList.push_back(&action);
        }
    }
}

void ActionManager::ActList() {
    const StateData& table = StateData::Instance();
    // Copies: starting an action may queue events but never collects rows.
    const std::vector<int> rows = ActionIndexList;
    const std::vector<BaseAction*> actions = ActionList;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        BaseAction& action = *actions[k];
        const RoleActionType next = table.m_EndActionList[rows[k]];
        switch (table.m_ConditionIDList[rows[k]]) {
            case ConditiopnID::C_Reject:
                return;
            case ConditiopnID::C_Break:
            case ConditiopnID::C_Force:
                // The old action ends before the next one starts, so its clean-up cannot undo what
                // the new one sets up.
                action.OnEnd(ActionEndType::T_Break);
                ActByActionID(next);
                break;
            case ConditiopnID::C_Allow:
            case ConditiopnID::C_NO:
                // A locked action stops the remaining rows too, while rows already applied stand.
                // A grenade throw, for example, is locked until the grenade leaves the hand:
                // before that an Allow row does nothing and the event is lost, while a Break row
                // still cuts the throw off.
                if (!action.m_IsCanChange) return;
                action.OnEnd(ActionEndType::T_End);
                ActByActionID(next);
                break;
            default:
                ActByActionID(next);
                break;
        }
    }
}

void ActionManager::ActByActionID(RoleActionType type) {
    for (const auto& action : m_ActionList) {
        if (action->m_ActionType != type) continue;
        // Only body actions are recorded in the player data, so an upper-body action does not
        // overwrite the body state. It is written before the action starts, so the action's own
        // code already sees it.
        if (action->layer() == ActionLayer::Body)
            if (RoleController* r = role())
                if (PlayerData* pd = r->playerData()) pd->m_actionState = type;
        action->EventActionReceve(type, m_RoleID);
    }
}

// From here an Allow row can end the throw, and breaking it off no longer gives the grenade up.
void ActionManager::GrenadeThrowOut() {
    if (m_ActionGrendeFire) m_ActionGrendeFire->m_IsCanChange = true;
}

BaseAction* ActionManager::Find(RoleActionType type) const {
    for (const auto& action : m_ActionList)
        if (action->m_ActionType == type) return action.get();
    return nullptr;
}

bool ActionManager::IsRunning(RoleActionType type) const {
    const BaseAction* a = Find(type);
    return a && a->m_Act;
}

// If several body actions run, the one created first in Init is returned.
RoleActionType ActionManager::BodyAction() const {
    for (const auto& action : m_ActionList)
        if (action->m_Act && action->layer() == ActionLayer::Body) return action->m_ActionType;
    return RoleActionType::E_Empty;
}

void ActionManager::OnAnimationEvent(std::string_view name, const AnimationEventArg&) {
    auto& bus = EventBus::Global();
    if (name == "AniEventFireBegin") {
        if (m_animator) m_animator->SetFloat("FireSpeed", 4.0f);
    } else if (name == "AniGrenadeFireEnd") {
        // The end event counts only while the base layer is still in the throw, so a late one does
        // not push a role that has moved on into a crouch.
        if (m_animator && m_animator->GetCurrentState(0).IsName("FireGrenadeTree"))
            bus.send<ev::ACTIONEVENT>(ActionEvent::Event_Crouch, m_RoleID);
    } else if (name == "GrenadeThrowOut") {
        GrenadeThrowOut();
    } else if (name == "AniEventRPGAimEnd") {
        // The rocket is up. ActionRPGAim locks itself when it starts, so until now an Allow row
        // could not lead from aiming to firing.
        if (m_ActionRPGAim) static_cast<BaseAction*>(m_ActionRPGAim)->m_IsCanChange = true;
    } else if (name == "AniAvatarCallEnd") {
        bus.send<ev::ACTIONEVENT>(ActionEvent::Event_Crouch, m_RoleID);
    } else if (name == "AniEventSwapEnd") {
        bus.send<ev::UPACTIONEVENT>(ActionEvent::Event_UpIdle, m_RoleID);
    } else if (name == "AniEventSucessEnd") {
        bus.send<ev::POPSUCESSBOARD>();
    } else if (name == "AniEventDieEnd") {
        ReBornManager::OnPlayerDeathEnd(ReBornManager::ReviveAllowed());
    }
}

void ActionManager::Controll() {
    struct Key {
        std::string_view control;
        bool onRelease;
        ActionEvent event;
        bool upper;
    };
    // Several keys in one frame are queued in this order and worked off one per frame. The size is
    // fixed: extra entries do not compile, while missing ones would leave blank entries that are
    // still polled.
    static constexpr std::array<Key, 15> kKeys{{
        {"key_g", false, ActionEvent::Event_Idle, false},
        {"key_s", false, ActionEvent::Event_Run, false},
        {"key_space", false, ActionEvent::Event_Fire, false},
        {"key_f", false, ActionEvent::Event_Crouch, false},
        {"key_r", false, ActionEvent::Event_Reload, true},
        {"key_t", false, ActionEvent::Event_Swap, true},
        {"key_a", false, ActionEvent::Event_GrendeAim, false},
        {"key_d", false, ActionEvent::Event_GrendeFire, false},
        {"key_c", false, ActionEvent::Event_Slide, false},
        {"key_e", true, ActionEvent::Event_RPGAim, false},
        {"key_q", true, ActionEvent::Event_RPGFire, false},
        {"key_w", true, ActionEvent::Event_Dead, false},
        {"key_v", true, ActionEvent::Event_Victory, false},
        {"key_o", true, ActionEvent::Event_Reborn, false},
        {"key_p", true, ActionEvent::Event_UpIdle, true},
    }};
    for (const Key& k : kKeys) {
        if (!(k.onRelease ? Input::GetButtonUp(k.control) : Input::GetButtonDown(k.control))) continue;
        if (k.upper)
            EventBus::Global().send<ev::UPACTIONEVENT>(k.event, m_RoleID);
        else
            EventBus::Global().send<ev::ACTIONEVENT>(k.event, m_RoleID);
    }
}

}  // namespace hl
