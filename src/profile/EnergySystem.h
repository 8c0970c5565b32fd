#pragma once
// The energy's object for the whole process: regeneration and the online-time rewards every
// frame, the energy task check at start and every minute after, and the focus hooks.
#include "platform/Component.h"
#include "platform/TimerUtil.h"

namespace hl {

class EnergySystem final : public Component {
public:
    // The start-of-game day check.
    void Awake() override;
    // Checks the tasks, schedules the minute checks and asks for the network time: the game
    // has focus when it starts.
    void Start() override;
    void Update() override;
    // Losing focus saves the online-time rewards and the energy; gaining it asks for the
    // network time, which catches the energy up.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // For the application's quit path.
    void OnApplicationQuit();

    void OnCheckTime();

private:
    TimerUtil::TimerId m_checkTimer = 0;
};

}  // namespace hl
