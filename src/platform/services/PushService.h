#pragma once
// Local reminders the device shows while the game is closed (energy full, daily sign-in).
#include <string>

#include "platform/Clock.h"

namespace hl {

struct Reminder {
    std::string id;  // scheduling the same id again replaces the earlier reminder
    std::string title;
    std::string text;
    DateTime at;  // local time
};

class PushService {
public:
    virtual ~PushService() = default;
    virtual void Schedule(const Reminder& reminder) = 0;
    virtual void Cancel(const std::string& id) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace hl
