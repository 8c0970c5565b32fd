#pragma once
// The desktop has no notification centre: reminders are only recorded.
#include <vector>

#include "platform/services/PushService.h"

namespace hl {

class LocalPush final : public PushService {
public:
    void Schedule(const Reminder& reminder) override;
    void Cancel(const std::string& id) override;
    void CancelAll() override { scheduled_.clear(); }

    // In scheduling order; a rescheduled id moves to the end.
    const std::vector<Reminder>& Scheduled() const { return scheduled_; }

private:
    std::vector<Reminder> scheduled_;
};

}  // namespace hl
