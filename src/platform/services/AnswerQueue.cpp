#include "platform/services/AnswerQueue.h"

#include <utility>

namespace hl {

void AnswerQueue::Post(std::function<void()> deliver, int skipPumps) {
    if (!deliver) return;
    items_.push_back(Item{std::move(deliver), skipPumps < 0 ? 0 : skipPumps});
}

void AnswerQueue::Pump() {
    if (pumping_) return;
    pumping_ = true;
    std::deque<Item> batch;
    batch.swap(items_);
    std::deque<Item> waiting;
    for (auto& item : batch) {
        if (item.skipPumps > 0) {
            --item.skipPumps;
            waiting.push_back(std::move(item));
        } else {
            item.deliver();
        }
    }
    // Older answers that still wait go ahead of anything posted during this pump.
    for (auto& item : items_) waiting.push_back(std::move(item));
    items_.swap(waiting);
    pumping_ = false;
}

}  // namespace hl
