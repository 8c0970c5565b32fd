/*
 * Keeps a short, bounded history of bus events for display. Attach puts a hook on the global bus
 * that passes a traced event to Note with the current frame count; Note folds repeats or appends,
 * and Lines turns the entries into text. The hook captures this, so it has to be cleared before
 * the log goes away, which the destructor does through Detach.
 */
#include "frontend/shell/EventTraceLog.h"

#include "platform/Time.h"

namespace hl::gfx {

EventTraceLog::~EventTraceLog() { Detach(); }

void EventTraceLog::Attach() {
    EventBus::Global().setTraceHook([this](const hl::EventTrace& e) { Note(e, Time::frameCount()); });
    attached_ = true;
}

// The global bus may have been dropped and made anew since; the new one has no hook to clear.
void EventTraceLog::Detach() {
    if (attached_) EventBus::Global().setTraceHook({});
    attached_ = false;
}

void EventTraceLog::Note(const hl::EventTrace& e, int frame) {
    // Just the newest entry is compared, so A, A, B, A gives three entries: A x2, B, A.
    if (!entries_.empty() && entries_.back().name == e.name && entries_.back().query == e.query) {
        Entry& last = entries_.back();
        ++last.repeats;
        last.frame = frame;
        last.listeners = e.listeners;
        return;
    }
    entries_.push_back({std::string(e.name), frame, e.listeners, e.query, 1});
    while (entries_.size() > capacity_) entries_.pop_front();
}

std::vector<std::string> EventTraceLog::Lines() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) {
        std::string line = "#" + std::to_string(e.frame) + " " + (e.query ? "ask " : "") + e.name;
        if (e.repeats > 1) line += " x" + std::to_string(e.repeats);
        line += e.listeners == 0 ? " (no listener)" : " (" + std::to_string(e.listeners) + ")";
        out.push_back(std::move(line));
    }
    return out;
}

}  // namespace hl::gfx
