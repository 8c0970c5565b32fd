/*
 * Turns a recording's text into simulator options, then plays the battle at the watcher's pace.
 * ParseRecording reads the header words and hands the text on to InputLog::Parse; its result goes
 * to ReplaySession::Start, which must come before Play and Finish because it makes the session
 * they use. ReplayPace::Frames gives the number of battle frames that Play can then run.
 */
#include "shell/Replay.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/input/InputEvent.h"

namespace hl::app {

namespace {

constexpr std::string_view kHeader = "# holdline-sim ";

template <class T>
bool Number(std::string_view text, T& out) {
    // The whole word must be the number: "3" reads, while "3x", an empty word or a value too big
    // for T does not.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// The words are views into the line, so they last only as long as its text. A '\r' ends a word and
// is dropped, which lets a CRLF header read the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
        if (i < line.size() && line[i] == '\r') ++i;
    }
    return out;
}

}  // namespace

std::optional<sim::SimOptions> ParseRecording(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<sim::SimOptions> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!text.starts_with(kHeader)) return fail("not a recording: its first line is not \"# holdline-sim ...\"");
    // Without a newline the whole text is the header line.
    const std::string_view line = text.substr(0, std::min(text.find('\n'), text.size()));
    sim::SimOptions o;
    o.bot = false;
    bool battle = false;
    const auto words = Words(line.substr(kHeader.size()));
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view w = words[i];
        // An option that lacks its value at the end of the line falls through to the last branch
        // and is refused there.
        const bool last = i + 1 >= words.size();
        if (w == "--endless") {
            o.endless = battle = true;
        } else if (w == "--level" && !last) {
            if (!Number(words[++i], o.level) || o.level < 1) return fail("line 1: --level needs a level number");
            battle = true;
        } else if (w == "--start-wave" && !last) {
            if (!Number(words[++i], o.startWave) || o.startWave < 0) return fail("line 1: --start-wave needs a wave number");
        } else if (w == "--seed" && !last) {
            if (!Number(words[++i], o.seed)) return fail("line 1: --seed needs a whole number");
        } else {
            return fail("line 1: " + std::string(w) + " is no part of a recording's header");
        }
    }
    if (!battle) return fail("line 1: the header names no battle (--level N or --endless)");
    std::string why;
    auto log = InputLog::Parse(text, &why);
    if (!log) return fail(why);
    o.replay = std::move(*log);
    return o;
}

int ReplayPace::Frames() {
    if (paused_) {
        const bool step = stepRequested_;
        stepRequested_ = false;
        return step ? 1 : 0;
    }
    // Fractions of a frame carry over: at 1/4x owed_ goes 0.25, 0.5, 0.75, 1, so every fourth call
    // plays one frame, and at 8x each call plays eight.
    owed_ += Speed();
    const int whole = static_cast<int>(std::floor(owed_));
    owed_ -= static_cast<float>(whole);
    return whole;
}

std::string ReplayPace::Describe() const {
    const float s = Speed();
    const std::string speed = s >= 1 ? std::to_string(static_cast<int>(s)) + "x" : "1/" + std::to_string(static_cast<int>(1 / s)) + "x";
    return paused_ ? speed + ", paused" : speed;
}

bool ReplaySession::Start(sim::SimOptions options, std::string* error) {
    session_ = std::make_unique<sim::BattleSession>(std::move(options));
    return session_->Start(error);
}

bool ReplaySession::Play(int frames) {
    for (int i = 0; i < frames && !over_; ++i) {
        // The step that ends the battle is counted too, and no step follows it.
        if (!session_->Step()) over_ = true;
        ++played_;
    }
    return !over_;
}

sim::SimReport ReplaySession::Finish() { return session_->Finish(); }

}  // namespace hl::app
