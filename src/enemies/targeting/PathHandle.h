#pragma once
// The arcing flight of a thrown object (a zombie's venom, say): "DOPATHHANDLE" on the object starts
// it toward a landing point. It climbs at 25 degrees and levels off as it closes in; the frame
// after it comes within half a unit it calls back and goes back to the pool "MyGame".
#include <vector>

#include "data/EventName.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

struct PathHandleinfo {
    Vector3 m_target;
    float m_speed = 0;
};

class PathHandle final : public Component {
public:
    static constexpr float kClimbDegrees = 25.0f;
    static constexpr float kMaxPitch = 42.0f;
    static constexpr float kArrive = 0.5f;

    void Fly(const PathHandleinfo& info, PathCallback callback, GameObject* argument);
    bool flying() const { return m_flying; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void land();

    PathHandleinfo m_info;
    PathCallback m_callback;
    Ref<GameObject> m_argument;
    bool m_hasArgument = false;
    float m_distance = 0;  // from the start to the landing point
    bool m_flying = false;
    bool m_finished = false;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
