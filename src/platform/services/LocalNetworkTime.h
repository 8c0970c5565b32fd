#pragma once
// The desktop's network time. `server` asks a time server and gives nothing when it cannot be
// reached; without one (the offline desktop) every answer comes from the device clock.
#include <functional>
#include <optional>

#include "platform/services/AnswerQueue.h"
#include "platform/services/NetworkTimeService.h"

namespace hl {

class LocalNetworkTime final : public NetworkTimeService {
public:
    using Server = std::function<std::optional<DateTime>()>;

    explicit LocalNetworkTime(Server server = {}) : server_(std::move(server)) {}

    // The time is taken when the answer is delivered, so it is current when the caller sees it.
    void RequestTime(Callback answer) override;
    void Pump() override { answers_.Pump(); }

private:
    Server server_;
    AnswerQueue answers_;
};

}  // namespace hl
