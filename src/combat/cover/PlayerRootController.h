#pragma once
// The player root of the camera rig as the cover runs move it: its navigation agent walks to
// the point the role runs to and reports the arrival, and after the first arrival the root turns
// toward the battle-ground centre.
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class NavMeshAgent;
class PlayerData;

class PlayerRootController final : public Component {
public:
    // The arrival is reported once the agent has stood still this many frames...
    static constexpr int kStillFrames = 5;
    // ...on a complete path this close to its end.
    static constexpr float kArriveRemaining = 0.5f;
    // Turn speed factor and how close (degrees) the turn counts as done.
    static constexpr float kTurnFactor = 5.0f;
    static constexpr float kTurnDoneDegrees = 1.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void RotateToCenter(int tag);
    bool turning() const { return m_IsSmoothRotate; }

    bool m_beginMove = false;
    int m_equCount = 0;
    bool m_IsSmoothRotate = false;
    Quaternion m_targetRotation;
    Vector3 m_relativePos;
    int m_RotateTag = 0;

private:
    PlayerData* playerData();

    Ref<NavMeshAgent> m_agent;
    Ref<Component> m_playerdata;
    Vector3 m_curposition;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
