/*
 * Queues input events as they are pushed and turns them into touch and button state once a frame.
 * Push checks an event and appends it to queue_. BeginFrame, run by an engine hook, clears the
 * state that lasts one frame, adds the replay entries that are due and passes the queue through
 * apply. Events that apply cannot take yet go back into queue_ for the next frame. Recorded frame
 * numbers are relative to the start of recording, so a replay can begin at another frame count.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Time.h"

namespace hl {

Input::Input() {
    hook_ = Engine::Instance().AddHook(Engine::Phase::Input, [this] { BeginFrame(); });
}

Input::~Input() {
    // The hook captures this, so it must not outlive the object. The engine may already be gone by
    // then, hence the check.
    if (Engine::Exists()) Engine::Instance().RemoveHook(hook_);
}

Input& Input::Instance() { return ProcessSingleton<Input>::Instance(); }

void Input::Push(InputEvent e) {
    Input& in = Instance();
    if (in.replaying_) return;
    // Infinite coordinates are dropped along with NaN. A blank or line break in a control name
    // would split it in the text form of a log.
    if (e.isTouch()) {
        if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) {
            LogSystem::Logger::Error("Input: touch position is not a number; event dropped");
            return;
        }
    } else if (e.button.empty() || e.button.find_first_of(" \t\r\n") != std::string::npos) {
        LogSystem::Logger::Error("Input: control name \"" + e.button + "\" is not one word; event dropped");
        return;
    }
    in.queue_.push_back(std::move(e));
}

std::optional<Touch> Input::FindTouch(int fingerId) {
    if (Touch* t = Instance().find(fingerId)) return *t;
    return std::nullopt;
}

bool Input::GetButton(std::string_view name) { return Instance().held_.contains(name); }
bool Input::GetButtonDown(std::string_view name) { return Instance().down_.contains(name); }
bool Input::GetButtonUp(std::string_view name) { return Instance().up_.contains(name); }

// The pointer leads into touches_ and holds only until a touch is added or erased; FindTouch hands
// out a copy instead.
Touch* Input::find(int finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void Input::StartRecording() {
    recording_ = true;
    recordStart_ = Time::frameCount();
    recorded_ = {};
}

InputLog Input::StopRecording() {
    recording_ = false;
    return std::move(recorded_);
}

// With a start at frame count 500, an entry for frame 3 is queued at 503. Events still waiting are
// discarded, even when the log is empty and no replay begins.
void Input::StartReplay(InputLog log) {
    replay_ = std::move(log);
    replayNext_ = 0;
    replayStart_ = Time::frameCount();
    replaying_ = !replay_.entries.empty();
    queue_.clear();
}

void Input::StopReplay() {
    replaying_ = false;
    replay_ = {};
}

Input::Applied Input::apply(const InputEvent& e, std::set<int>& changedFingers, std::set<int>& movedFingers,
                  std::set<std::string, std::less<>>& changedButtons) {
    using K = InputEvent::Kind;
    if (!e.isTouch()) {
        const bool down = e.kind == K::ButtonDown;
        if (held_.contains(e.button) == down) return Applied::Ignored;  // already so
        if (changedButtons.contains(e.button)) return Applied::Wait;
        changedButtons.insert(e.button);
        if (down) {
            held_.insert(e.button);
            down_.insert(e.button);
        } else {
            held_.erase(e.button);
            up_.insert(e.button);
        }
        return Applied::Done;
    }
    const int f = e.finger;
    if (changedFingers.contains(f)) return Applied::Wait;  // began or ended this frame already
    Touch* t = find(f);
    switch (e.kind) {
        case K::TouchDown:
            if (t) return Applied::Ignored;  // a second down for a finger that is down
            touches_.push_back({f, e.position, {}, TouchPhase::Began});
            changedFingers.insert(f);
            return Applied::Done;
        case K::TouchMove:
            if (!t) return Applied::Ignored;
            // Moves add up: from x = 10, moves to 12 and then 15 in one frame give 2 + 3 = 5.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Moved;
            movedFingers.insert(f);
            return Applied::Done;
        case K::TouchUp:
        case K::TouchCancel:
            if (!t) return Applied::Ignored;
            if (movedFingers.contains(f)) return Applied::Wait;  // the move gets its own frame
            if (e.kind == K::TouchUp) {
                // Assigned rather than added: a finger that moved this frame was made to wait
                // above, so the delta is still zero here. A cancel carries no position and leaves
                // the last one in place.
                t->deltaPosition = e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            changedFingers.insert(f);
            return Applied::Done;
        default:
            return Applied::Ignored;
    }
}

void Input::BeginFrame() {
    // Must come before events are applied: a TouchDown that waited behind the same finger's end
    // would otherwise find the old touch and be ignored.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    down_.clear();
    up_.clear();

    const int frame = Time::frameCount();
    if (replaying_) {
        const int rel = frame - replayStart_;
        // Stops at the first entry not yet due, so entries must be in frame order. Events are
        // copied because StopReplay may drop the log just below.
        while (replayNext_ < replay_.entries.size() && replay_.entries[replayNext_].frame <= rel)
            queue_.push_back(replay_.entries[replayNext_++].event);
        if (replayNext_ == replay_.entries.size()) StopReplay();
    }

    std::vector<InputEvent> pending = std::move(queue_);
    // A moved-from vector has unspecified contents, so it is emptied before waiting events return
    // to it, ahead of later pushes.
    queue_.clear();
    std::set<int> changedFingers, movedFingers, waitingFingers;
    std::set<std::string, std::less<>> changedButtons, waitingButtons;
    // Take press, release, press of one control in one queue. The release waits; if the second
    // press did not wait too, it would find the control still held and be ignored. In order, they
    // take effect over three frames.
    for (InputEvent& e : pending) {
        // Once one event of a finger or control waits, the later ones wait behind it.
        const bool behind = e.isTouch() ? waitingFingers.contains(e.finger) : waitingButtons.contains(e.button);
        const Applied result = behind ? Applied::Wait : apply(e, changedFingers, movedFingers, changedButtons);
        if (result == Applied::Wait) {
            if (e.isTouch())
                waitingFingers.insert(e.finger);
            else
                waitingButtons.insert(e.button);
            queue_.push_back(std::move(e));
            continue;
        }
        // Stores the frame an event took effect in, not the one it was pushed in; ignored events
        // leave no entry.
        if (recording_ && result == Applied::Done) recorded_.entries.push_back({frame - recordStart_, e});
    }
}

}  // namespace hl
