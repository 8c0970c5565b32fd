#pragma once
// One thing a player did: a finger touching, moving, lifting or being cancelled (positions in
// canvas units), or a named control pressed or released. The desktop front end, the autoplay bot
// and replays all hand these to Input; nothing else feeds it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector3.h"

namespace hl {

struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, ButtonDown, ButtonUp };

    Kind kind = Kind::TouchDown;
    int finger = 0;
    Vector2 position;
    std::string button;

    static InputEvent Down(int finger, Vector2 p) { return {Kind::TouchDown, finger, p, {}}; }
    static InputEvent Move(int finger, Vector2 p) { return {Kind::TouchMove, finger, p, {}}; }
    static InputEvent Up(int finger, Vector2 p) { return {Kind::TouchUp, finger, p, {}}; }
    static InputEvent Cancel(int finger) { return {Kind::TouchCancel, finger, {}, {}}; }
    static InputEvent Press(std::string name) { return {Kind::ButtonDown, 0, {}, std::move(name)}; }
    static InputEvent Release(std::string name) { return {Kind::ButtonUp, 0, {}, std::move(name)}; }

    bool isTouch() const { return kind <= Kind::TouchCancel; }
    bool operator==(const InputEvent&) const = default;
};

// The events that took effect, each with the frame it took effect in, counted from the frame
// recording started (the first recorded frame is 1). As text, one event a line:
//   <frame> down|move|up <finger> <x> <y>
//   <frame> cancel <finger>
//   <frame> press|release <name>
// Numbers are written so they read back exactly; '#' starts a comment line.
struct InputLog {
    struct Entry {
        int frame = 0;
        InputEvent event;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;

    std::string ToText() const;
    // Null, with the line and what is wrong in `error`, for a text that is not a log.
    static std::optional<InputLog> Parse(std::string_view text, std::string* error = nullptr);

    bool operator==(const InputLog&) const = default;
};

}  // namespace hl
