#pragma once
// Touches and named controls as the game sees them in a frame. Events pushed between frames take
// effect at the start of the next frame (the engine's input phase), in the order pushed; a finger
// or control changes state at most once a frame (moves of one finger in a frame add up), so a
// tap that begins and ends between two frames still shows Began, then Ended a frame later.
// Events that would need a second change wait for the next frame.
//
// What took effect can be recorded as an InputLog and replayed: a replay feeds the same events in
// the same frames, so the run it drives sees identical input. Live events are dropped meanwhile.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace hl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // canvas units
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input& Instance();

    // The one way in for the front end, the bot and replays. A control name must be one word.
    static void Push(InputEvent e);

    // Touches in the order they began; ended or canceled ones stay for the frame they end in.
    static const std::vector<Touch>& touches() { return Instance().touches_; }
    static int touchCount() { return static_cast<int>(Instance().touches_.size()); }
    static const Touch& GetTouch(int index) { return Instance().touches_.at(static_cast<std::size_t>(index)); }
    static std::optional<Touch> FindTouch(int fingerId);

    // Held now / pressed this frame / released this frame.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Recording keeps every event as it takes effect.
    void StartRecording();
    InputLog StopRecording();
    bool recording() const { return recording_; }
    const InputLog& recorded() const { return recorded_; }

    // Feeds the log from the next frame on: entry frame 1 takes effect in the first frame after
    // this call. Ends by itself after the last entry.
    void StartReplay(InputLog log);
    void StopReplay();
    bool replaying() const { return replaying_; }

    // Applies the events waiting; the engine calls this at the start of every frame.
    void BeginFrame();

private:
    Touch* find(int finger);
    enum class Applied { Done, Ignored, Wait };  // Wait: for the next frame
    Applied apply(const InputEvent& e, std::set<int>& changedFingers, std::set<int>& movedFingers,
               std::set<std::string, std::less<>>& changedButtons);

    std::vector<Touch> touches_;
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> down_;
    std::set<std::string, std::less<>> up_;
    std::vector<InputEvent> queue_;

    bool recording_ = false;
    int recordStart_ = 0;
    InputLog recorded_;
    bool replaying_ = false;
    int replayStart_ = 0;
    InputLog replay_;
    std::size_t replayNext_ = 0;

    std::uint64_t hook_ = 0;
};

}  // namespace hl
