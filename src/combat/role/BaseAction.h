#pragma once
// One action of a role's two-layer state machine. Starting it writes the animation parameter
// of its layer and calls into the role; the table StateTranslate decides when it starts and
// ends (ActionManager).
#include <string_view>
#include <vector>

#include "data/GameDefine.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/TimerUtil.h"

namespace hl {

class ActionManager;
class Animator;
class RoleController;

enum class ActionLayer { Body, Upper };

class BaseAction {
public:
    BaseAction(ActionManager& manager, RoleActionType type, ActionLayer layer);
    virtual ~BaseAction();
    BaseAction(const BaseAction&) = delete;
    BaseAction& operator=(const BaseAction&) = delete;

    virtual void OnStart();
    virtual void ActionHandle() {}
    virtual void ActionEndHandle() {}
    virtual void ActionBreakHandle() {}
    virtual void Update() {}
    virtual void OnEnd(ActionEndType type);
    // Start requests by type ("ActByID" / "UpActByID") and events seen while running.
    virtual void EventUpActionReceve(RoleActionType action, int role);
    virtual void EventActionReceve(RoleActionType action, int role);
    virtual void EventUpReceve(ActionEvent event, int role);
    virtual void EventReceve(ActionEvent event, int role);
    // The delayed call of ChangeStateRecover: the parameter goes back to `value`.
    virtual void StateRecover(int value);

    // 1 when the animator's "Dir" is 0 or more (facing right), else -1.
    int GetDir() const;
    // Writes the integer parameter; with isRecover, StateRecover puts back the value it had,
    // `delay` seconds later (timer method "StateRecover").
    void ChangeStateRecover(std::string_view name, int state, bool isRecover, float delay);
    // The animation state an action plays; "FireTree" for one without a state of its own.
    static std::string_view GetActionString(RoleActionType type);

    ActionLayer layer() const { return m_layer; }

    RoleActionType m_ActionType;
    ActionEvent m_EventID = ActionEvent::Event_Empty;
    int m_RoleID = 0;
    bool m_Act = false;
    bool m_IsCanChange = true;

protected:
    Animator* animator() const;
    RoleController* role() const;
    // The parameter of this action's layer: "State" or "UpState".
    void SetState(int value);
    void SetState(RoleActionType type) { SetState(ToInt(type)); }
    // Sends an action event for this role on "ActEvent" / "UpActEvent".
    void SendAct(ActionEvent event) const;
    void SendUpAct(ActionEvent event) const;
    // After `delay` seconds of game time, unless the role has gone.
    TimerUtil::TimerId After(float delay, std::string method, std::function<void()> fn);

    ActionManager& m_manager;

private:
    ActionLayer m_layer;
    std::string m_recoverName;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
