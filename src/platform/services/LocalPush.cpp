/*
 * Records reminders in a list with one entry per id: Schedule cancels the old one before
 * appending.
 */
#include "platform/services/LocalPush.h"

#include <algorithm>

namespace hl {

void LocalPush::Schedule(const Reminder& reminder) {
    Cancel(reminder.id);
    scheduled_.push_back(reminder);
}

void LocalPush::Cancel(const std::string& id) {
    std::erase_if(scheduled_, [&](const Reminder& r) { return r.id == id; });
}

}  // namespace hl
