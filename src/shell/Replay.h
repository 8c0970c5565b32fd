#pragma once
// Watching a recorded battle: the file `holdline-sim --record` writes (its first line names the
// battle and seed, "# holdline-sim --level 3 --seed 7", then the touches), played again through
// the same battle session the simulator runs, a frame at a time at the watcher's pace.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "battle/bot/BattleSim.h"

namespace hl::app {

// The battle a recording was made of, with its touches to feed; nullopt with the reason for a
// text that is no recording (no header line, a header naming no battle, touches that do not read).
std::optional<sim::SimOptions> ParseRecording(std::string_view text, std::string* error);

// The pace of a replay: paused or running at one of kSpeeds, and a single frame on request
// while paused.
class ReplayPace {
public:
    static constexpr float kSpeeds[] = {0.25f, 0.5f, 1, 2, 4, 8};

    void TogglePause() { paused_ = !paused_; }
    // While paused: one frame at the next Frames().
    void StepOnce() { stepRequested_ = paused_; }
    void Faster() { speed_ = std::min<int>(speed_ + 1, static_cast<int>(std::size(kSpeeds)) - 1); }
    void Slower() { speed_ = std::max(speed_ - 1, 0); }

    // How many battle frames to play in this shown frame.
    int Frames();

    bool Paused() const { return paused_; }
    float Speed() const { return kSpeeds[speed_]; }
    // "2x", "1/4x", with "paused" when it is.
    std::string Describe() const;

private:
    bool paused_ = false;
    bool stepRequested_ = false;
    int speed_ = 2;  // 1x
    float owed_ = 0;
};

// A recorded battle played frame by frame; Finish gives the same report (and state hash) the
// simulator prints for the recording.
class ReplaySession {
public:
    // False with the reason when the battle cannot start.
    bool Start(sim::SimOptions options, std::string* error);
    // Plays `frames` battle frames (fewer once it is over); false once it is over.
    bool Play(int frames);
    bool Over() const { return over_; }
    int FramesPlayed() const { return played_; }
    sim::SimReport Finish();

private:
    std::unique_ptr<sim::BattleSession> session_;
    bool over_ = false;
    int played_ = 0;
};

}  // namespace hl::app
