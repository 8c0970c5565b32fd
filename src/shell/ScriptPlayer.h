#pragma once
// Plays an input script (InputScript.h) into the running game: before each frame it pushes that
// frame's touches and controls to Input, as a finger and the desktop keys would. Whoever runs the
// frames calls BeforeFrame before each engine step and, where frames are drawn, takes the shot
// the script asks for once the frame is drawn (TakeShot). Headless, PlayHeadless runs the frames.
#include <optional>
#include <string>

#include "shell/InputScript.h"
#include "platform/Vector3.h"

namespace hl::app {

class ScriptPlayer {
public:
    // A finger of its own, so the script never mixes with the mouse.
    static constexpr int kFinger = 9;
    static constexpr int kTapWaitFrames = static_cast<int>(kTapWaitSeconds * 60);

    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    void BeforeFrame();
    // Every step played, or one failed.
    bool Finished() const { return failure_ || next_ >= script_.steps.size(); }
    const std::optional<ScriptError>& Failure() const { return failure_; }
    // The file a shot step asked for in the frame just run; cleared by taking it.
    std::optional<std::string> TakeShot();
    // Called by a runner that cannot take the shot asked for.
    void Fail(int line, std::string message);
    int LineAt() const;
    std::size_t StepsPlayed() const { return next_; }

private:
    void Advance();
    void Play(const ScriptStep& step);

    InputScript script_;
    std::size_t next_ = 0;
    int frame_ = 0;  // frames the current step has run
    Vector2 at_{};
    bool down_ = false;  // a tap's finger is on its button
    int keyFinger_ = -1;
    std::optional<std::string> shot_;
    std::optional<ScriptError> failure_;
};

// Runs engine frames of 1/60 s until the script is played; a shot step fails (nothing is drawn).
// The frames it ran.
int PlayHeadless(ScriptPlayer& player);

}  // namespace hl::app
