/*
 * Holds the non-template parts of the event system: channel numbering, unlistening and the
 * game-wide bus.
 */
#include "platform/EventBus.h"

#include <atomic>

#include "platform/ProcessState.h"

namespace hl {

namespace detail {
std::uint32_t NextChannelId() {
    static std::atomic<std::uint32_t> next{0};
    return next++;
}
}  // namespace detail

void Subscription::reset() {
    // Listener ids start at 1, so 0 marks an empty subscription.
    if (id_ == 0) return;
    if (auto ch = channel_.lock()) ch->remove(id_);
    channel_.reset();
    id_ = 0;
}

EventBus& EventBus::Global() { return ProcessSingleton<EventBus>::Instance(); }

}  // namespace hl
