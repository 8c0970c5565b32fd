#pragma once
// Answers of the platform services wait here until the main loop pumps them, so no callback
// ever runs inside the request that caused it.
#include <deque>
#include <functional>

namespace hl {

class AnswerQueue {
public:
    // Queues one delivery. It runs on the next Pump, or after `skipPumps` more pumps have passed.
    void Post(std::function<void()> deliver, int skipPumps = 0);

    // Runs every delivery that is due, in posting order. Deliveries posted while pumping wait
    // for the next Pump; a Pump from inside a delivery does nothing.
    void Pump();

    bool Empty() const { return items_.empty(); }
    std::size_t Size() const { return items_.size(); }
    void Clear() { items_.clear(); }

private:
    struct Item {
        std::function<void()> deliver;
        int skipPumps;
    };
    std::deque<Item> items_;
    bool pumping_ = false;
};

}  // namespace hl
