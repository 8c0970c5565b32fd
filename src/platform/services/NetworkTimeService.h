#pragma once
// The current time from a time server, or the device clock when the server cannot be reached.
#include <functional>

#include "platform/Clock.h"

namespace hl {

enum class TimeSource { Network, DeviceClock };

struct NetTimeAnswer {
    DateTime time;
    TimeSource source = TimeSource::DeviceClock;

    // Only a network answer is safe against a player winding the device clock.
    bool FromNetwork() const { return source == TimeSource::Network; }
};

class NetworkTimeService {
public:
    using Callback = std::function<void(const NetTimeAnswer&)>;

    virtual ~NetworkTimeService() = default;
    virtual void RequestTime(Callback answer) = 0;
    virtual void Pump() = 0;
};

// The answer for a server reply, falling back to Clock::Current() when there is none.
NetTimeAnswer MakeNetTimeAnswer(const DateTime* network);

}  // namespace hl
