/*
 * Turns a request event on the global bus into a query to the time service, and its answer into a
 * reply event. Each request takes the next number, and an answer counts only while its number is
 * still the newest.
 */
#include "profile/EnergyNetTime.h"

#include "data/EventName.h"
#include "platform/ProcessState.h"
#include "platform/services/Services.h"

namespace hl {

EnergyNetTime& EnergyNetTime::Instance() { return ProcessSingleton<EnergyNetTime>::Instance(); }

EnergyNetTime::EnergyNetTime() {
    m_listen = EventBus::Global().listen<ev::ENERGYNETTIME>([this](bool ask) {
        if (ask) Request();
    });
}

void EnergyNetTime::Request() {
    const std::uint64_t id = ++m_lastRequest;
    Services::NetworkTime().RequestTime([this, id, alive = std::weak_ptr<char>(m_alive)](const NetTimeAnswer& a) {
        if (alive.expired()) return;
        onAnswer(id, a.FromNetwork(), a.time);
    });
}

void EnergyNetTime::onAnswer(std::uint64_t request, bool fromNetwork, const DateTime& time) {
    if (request != m_lastRequest) return;
    // A device-clock answer leaves the earlier server time in place.
    if (fromNetwork) m_netTime = time;
    EventBus::Global().send<ev::RETURNENERGYTIME>(fromNetwork);
}

}  // namespace hl
