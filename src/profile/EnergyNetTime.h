#pragma once
// The network clock for the energy catch-up: on "ENERGYNETTIME" (true) it asks the time service
// and answers with "RETURNENERGYTIME": true once a server time is stored here, false when only
// the device clock answered (a device clock can be wound forward, so it never counts).
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Clock.h"
#include "platform/EventBus.h"

namespace hl {

class EnergyNetTime {
public:
    static EnergyNetTime& Instance();

    EnergyNetTime();

    // The server time of the last true answer.
    const std::optional<DateTime>& NetworkTime() const { return m_netTime; }
    // One request to the time service; the answer arrives with a later services pump.
    void Request();

private:
    void onAnswer(std::uint64_t request, bool fromNetwork, const DateTime& time);

    Subscription m_listen;
    std::optional<DateTime> m_netTime;
    // Only the newest request counts: an older answer arriving late would move the clock back.
    std::uint64_t m_lastRequest = 0;
    // Answers hold it weakly, so one arriving after the bridge is gone does nothing.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

}  // namespace hl
