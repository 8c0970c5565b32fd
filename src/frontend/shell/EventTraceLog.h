#pragma once
// The last events sent on the game's bus, for the debug overlay. A run of the same event in a
// row is one line with a count, so per-frame queries do not push everything else out.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/EventBus.h"

namespace hl::gfx {

class EventTraceLog {
public:
    explicit EventTraceLog(std::size_t capacity = 12) : capacity_(capacity) {}
    ~EventTraceLog();
    EventTraceLog(const EventTraceLog&) = delete;
    EventTraceLog& operator=(const EventTraceLog&) = delete;

    // Watches the game's global bus until Detach (or destruction).
    void Attach();
    void Detach();

    void Note(const hl::EventTrace& e, int frame);
    // Oldest first.
    std::vector<std::string> Lines() const;
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        int frame;
        std::size_t listeners;
        bool query;
        int repeats;
    };
    std::size_t capacity_;
    std::deque<Entry> entries_;
    bool attached_ = false;
};

}  // namespace hl::gfx
