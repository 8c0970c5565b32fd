#pragma once
// A network-time service for tests: reachable with a set time, or unreachable (falling back to
// Clock::Current(), like the real one), answering after a set number of pumps.
#include "platform/services/AnswerQueue.h"
#include "platform/services/NetworkTimeService.h"

namespace hl {

class FakeNetworkTime final : public NetworkTimeService {
public:
    explicit FakeNetworkTime(DateTime networkTime = {}) : time_(networkTime) {}

    void SetReachable(bool reachable) { reachable_ = reachable; }
    void SetTime(const DateTime& t) { time_ = t; }
    void SetSkipPumps(int n) { skipPumps_ = n; }

    // Reachability and time are read when the answer is delivered.
    void RequestTime(Callback answer) override {
        ++requests_;
        if (!answer) return;
        answers_.Post([this, answer] { answer(MakeNetTimeAnswer(reachable_ ? &time_ : nullptr)); }, skipPumps_);
    }
    void Pump() override { answers_.Pump(); }

    int Requests() const { return requests_; }

private:
    DateTime time_;
    bool reachable_ = true;
    int skipPumps_ = 0;
    int requests_ = 0;
    AnswerQueue answers_;
};

}  // namespace hl
