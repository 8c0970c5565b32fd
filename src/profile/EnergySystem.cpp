/*
 * Drives the energy and the online-time rewards from the component callbacks. Start checks the
 * tasks before it asks for the network time, Update advances both stores by the same frame delta,
 * and losing focus and quitting both write the two to the save store.
 */
#include "profile/EnergySystem.h"

#include "data/EventName.h"
#include "platform/EventBus.h"
#include "platform/Time.h"
#include "profile/EnergyMgr.h"
#include "profile/SaveManager.h"

namespace hl {

void EnergySystem::Awake() { SaveManager::Instance().CheckOnlineDay(); }

void EnergySystem::Start() {
    OnCheckTime();
    // Game time: the check waits while the game is paused, and catches up on the next frame.
    m_checkTimer = TimerUtil::InSchedule(EnergyMgr::kCheckInterval,
                                         Method(this, "OnCheckTime", &EnergySystem::OnCheckTime),
                                         EnergyMgr::kCheckInterval);
    EventBus::Global().send<ev::ENERGYNETTIME>(true);
}

void EnergySystem::Update() {
    const float dt = Time::deltaTime();
    EnergyMgr::Instance().UpdateEnergy(dt);
    SaveManager::Instance().UpdateOnlineTime(dt);
}

void EnergySystem::OnApplicationPause(bool paused) {
    if (!paused) {
        EventBus::Global().send<ev::ENERGYNETTIME>(true);
        return;
    }
    SaveManager::Instance().SaveOnlineData();
    EnergyMgr::Instance().Save();
}

void EnergySystem::OnApplicationQuit() {
    SaveManager::Instance().SaveOnlineData();
    EnergyMgr::Instance().Save();
}

void EnergySystem::OnDestroy() {
    if (m_checkTimer) TimerUtil::Cancel(m_checkTimer);
    // Zero stands for no timer, so a second call does not cancel an id that is already gone.
    m_checkTimer = 0;
}

void EnergySystem::OnCheckTime() { EnergyMgr::Instance().OnCheckTime(); }

}  // namespace hl
