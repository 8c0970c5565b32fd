/*
 * Runs the life cycle shared by the role's actions: it listens on the global bus for start
 * requests and action events, keeps those meant for its own role, and calls the virtual handlers.
 * A matching request leads through OnStart to ActionHandle, and OnEnd picks the end or break
 * handler. While the action runs, the latest event is kept in m_EventID. The remaining functions
 * are helpers for subclasses that write animator parameters, send events and start delayed calls.
 */
#include "combat/role/BaseAction.h"

#include "combat/role/ActionManager.h"
#include "data/EventName.h"
#include "platform/anim/Animator.h"

namespace hl {

BaseAction::BaseAction(ActionManager& manager, RoleActionType type, ActionLayer layer)
    : m_ActionType(type), m_RoleID(manager.roleId()), m_manager(manager), m_layer(layer) {
    auto& bus = EventBus::Global();
    // The callbacks hold this object's address, which is why the subscriptions are kept as members
    // and the class cannot be copied. Each callback calls a virtual method, so a subclass can
    // change how it reacts without subscribing again.
    m_subs.push_back(bus.listen<ev::ACTIONBYID>([this](RoleActionType a, int r) { EventActionReceve(a, r); }));
    m_subs.push_back(bus.listen<ev::UPACTIONBYID>([this](RoleActionType a, int r) { EventUpActionReceve(a, r); }));
    m_subs.push_back(bus.listen<ev::ACTIONEVENT>([this](ActionEvent e, int r) { EventReceve(e, r); }));
    m_subs.push_back(bus.listen<ev::UPACTIONEVENT>([this](ActionEvent e, int r) { EventUpReceve(e, r); }));
}

BaseAction::~BaseAction() = default;

void BaseAction::OnStart() {
    // Set before the handler, because EventReceve drops events while m_Act is false.
    m_Act = true;
    ActionHandle();
}

void BaseAction::OnEnd(ActionEndType type) {
    m_Act = false;
    // The stored event is cleared so that the next run does not begin with one left from this run.
    // It happens before the handler, which therefore can no longer read it.
    m_EventID = ActionEvent::Event_Empty;
    if (type == ActionEndType::T_Break)
        ActionBreakHandle();
    else
        ActionEndHandle();
}

void BaseAction::EventUpActionReceve(RoleActionType action, int role) { EventActionReceve(action, role); }

void BaseAction::EventActionReceve(RoleActionType action, int role) {
    if (role == m_RoleID && action == m_ActionType) OnStart();
}

void BaseAction::EventUpReceve(ActionEvent event, int role) { EventReceve(event, role); }

void BaseAction::EventReceve(ActionEvent event, int role) {
    if (role == m_RoleID && m_Act) m_EventID = event;
}

void BaseAction::StateRecover(int value) {
    // An empty name means ChangeStateRecover was never asked to recover anything, so there is no
    // parameter to write.
    if (Animator* a = animator(); a && !m_recoverName.empty()) a->SetInteger(m_recoverName, value);
}

int BaseAction::GetDir() const {
    const Animator* a = animator();
    return !a || a->GetFloat("Dir") >= 0.0f ? 1 : -1;
}

void BaseAction::ChangeStateRecover(std::string_view name, int state, bool isRecover, float delay) {
    Animator* a = animator();
    // Read before the write below, since this is the value to put back. With "State" at 3 and a
    // call for 7, the parameter holds 7 until the timer sets 3 again. Without an animator it is 0.
    const int before = a ? a->GetInteger(name) : 0;
    if (a) a->SetInteger(name, state);
    if (!isRecover) return;
    m_recoverName = std::string(name);
    After(delay, "StateRecover", [this, before] { StateRecover(before); });
}

std::string_view BaseAction::GetActionString(RoleActionType type) {
    const std::string_view name = GameDefine::ActionStateName(type);
    return name.empty() ? std::string_view("FireTree") : name;
}

Animator* BaseAction::animator() const { return m_manager.animator(); }

RoleController* BaseAction::role() const { return m_manager.role(); }

void BaseAction::SetState(int value) {
    if (Animator* a = animator())
        a->SetInteger(m_layer == ActionLayer::Body ? GameDefine::ActionString : GameDefine::UpActionString, value);
}

void BaseAction::SendAct(ActionEvent event) const { EventBus::Global().send<ev::ACTIONEVENT>(event, m_RoleID); }

void BaseAction::SendUpAct(ActionEvent event) const { EventBus::Global().send<ev::UPACTIONEVENT>(event, m_RoleID); }

TimerUtil::TimerId BaseAction::After(float delay, std::string method, std::function<void()> fn) {
    // The manager is the owner given to the timer, not the action. The method name goes along as
    // the label of the call.
    return TimerUtil::In(delay, TimerCall(&m_manager, std::move(method), std::move(fn)));
}

}  // namespace hl
