#pragma once
// A bullet's streak: one straight line from the muzzle to where the shot stopped, shown for a
// moment after each shot and then gone. Its time is game time, so it waits out a pause.
#include <string>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace hl {

class GameObject;
class LineRenderer;

class TracerLine final : public Component {
public:
    static constexpr float kShowSeconds = 0.1f;

    float showSeconds = kShowSeconds;

    // The streak of a gun: the child `name` of `holder`, made hidden the first time.
    static TracerLine& Of(GameObject& holder, const std::string& name);

    void Show(const Vector3& from, const Vector3& to);
    void Hide();
    bool shown() const;
    // The ends of the last streak, in the world.
    Vector3 from() const;
    Vector3 to() const;
    float timeLeft() const { return m_left; }

    void Update() override;

private:
    LineRenderer& line();

    float m_left = 0;
};

}  // namespace hl
