#pragma once
// The role's action state machine. Action events for this role queue up ("ActEvent" and
// "UpActEvent" feed the same queue); once a frame every action updates, then the front event is
// looked up in StateTranslate for every running action: a refusing row drops it, otherwise the
// matching rows end their action and start the next. One event is consumed per frame.
#include <deque>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/role/BaseAction.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class Animator;
class RoleController;
class ActionIdle;
class ActionFire;
class ActionGrendeAim;
class ActionGrendeFire;
class ActionRun;
class ActionSlide;
class ActionCrouch;
class ActionDead;
class ActionReload;
class ActionRPGAim;
class ActionRPGFire;
class ActionSwap;
class ActionVictory;
class ActionUpIdle;
class ActionCall;

class ActionManager final : public Component {
public:
    static constexpr int kPlayerRoleID = 11;

    ActionManager();
    ~ActionManager() override;

    // Fields: "roleId" (11 unless given; the role controller's id wins when there is one).
    void Deserialize(const nlohmann::json& fields) override;
    // Without a role controller on the object the manager starts on its own.
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnAnimationEvent(std::string_view name, const AnimationEventArg& arg) override;

    // Builds the fifteen actions on the object's animator, starts the upper-body and the body
    // idle, and listens for this role's events. Once; the role controller calls it when its
    // battle model is ready.
    void Init(RoleController* role);
    bool initialised() const { return !m_ActionList.empty(); }

    // Queues an event for this role; ignored for another role or once the game is over.
    void EventReceve(ActionEvent event, int role);
    // Whether the table lets `action` take the front event: its first matching row is not a
    // refusal (no row: yes).
    bool CheckList(const BaseAction& action) const;
    // Collects the rows of the front event for a running action, and applies the collected rows.
    void ActList(BaseAction& action);
    void ActList();
    // Starts every action of this type.
    void ActByActionID(RoleActionType type);
    // The grenade has left the hand: the throw may end.
    void GrenadeThrowOut();

    int roleId() const { return m_RoleID; }
    Animator* animator() const;
    RoleController* role() const;
    const std::vector<std::unique_ptr<BaseAction>>& actions() const { return m_ActionList; }
    BaseAction* Find(RoleActionType type) const;
    bool IsRunning(RoleActionType type) const;
    // The body action that runs (E_Empty before the manager starts).
    RoleActionType BodyAction() const;
    const std::deque<ActionEvent>& queue() const { return m_EventList; }

    ActionIdle* m_ActionIdle = nullptr;
    ActionFire* m_ActionFire = nullptr;
    ActionGrendeAim* m_ActionGrendeAim = nullptr;
    ActionGrendeFire* m_ActionGrendeFire = nullptr;
    ActionRun* m_ActionRun = nullptr;
    ActionSlide* m_ActionSlide = nullptr;
    ActionCrouch* m_ActionCrouch = nullptr;
    ActionDead* m_ActionDead = nullptr;
    ActionReload* m_ActionReload = nullptr;
    ActionRPGAim* m_ActionRPGAim = nullptr;
    ActionRPGFire* m_ActionRPGFire = nullptr;
    ActionSwap* m_ActionSwap = nullptr;
    ActionVictory* m_ActionVictory = nullptr;
    ActionUpIdle* m_ActionUpIdle = nullptr;
    ActionCall* m_ActionCall = nullptr;

private:
    // The keyboard mapping for development: controls "key_<name>" pushed by a desktop build.
    void Controll();
    void step();
    template <class T>
    T* add();

    std::vector<std::unique_ptr<BaseAction>> m_ActionList;
    Ref<Animator> m_animator;
    Ref<Component> m_RoleController;
    int m_RoleID = kPlayerRoleID;
    ActionEvent m_EventID = ActionEvent::Event_Empty;
    bool m_AllowAct = true;
    std::deque<ActionEvent> m_EventList;
    // The rows of the front event (row index) and the action each applies to.
    std::vector<int> ActionIndexList;
    std::vector<BaseAction*> ActionList;
    std::vector<Subscription> m_subs;
};

// Names the role's and the cover runs' components for scene and prefab files by their class
// names: ActionManager, RoleController, PlayerData, PlayerHpProgress, CoversManager, SceneCover,
// PlayerRootController, RunButtonPress, CrouchButtonPress.
void RegisterRoleComponents();

}  // namespace hl
