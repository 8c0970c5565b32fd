/*
 * Each request becomes a queued delivery that calls the server during Pump, so the pump blocks
 * until that call returns; whether it gave a reply decides the answer's source.
 */
#include "platform/services/LocalNetworkTime.h"

#include <utility>

namespace hl {

NetTimeAnswer MakeNetTimeAnswer(const DateTime* network) {
    if (network) return {*network, TimeSource::Network};
    return {Clock::Current().Now(), TimeSource::DeviceClock};
}

void LocalNetworkTime::RequestTime(Callback answer) {
    if (!answer) return;
    answers_.Post([this, answer = std::move(answer)] {
        const std::optional<DateTime> reply = server_ ? server_() : std::nullopt;
        answer(MakeNetTimeAnswer(reply ? &*reply : nullptr));
    });
}

}  // namespace hl
