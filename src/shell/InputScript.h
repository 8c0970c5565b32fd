#pragma once
// A script of a player's steps for the real game (`holdline --input FILE`), one step a line:
//
//   tap NAME              tap the button of that object name (or path: "board/buy") once it shows
//                         and can be touched (waits up to 10 s)
//   tap X Y               tap a canvas point (1280 x 720, from the top left)
//   see NAME              wait until an object of that name (or path) shows (up to 10 s)
// A path starts at a root of its first name or, failing that, at the first object of that name.
//   wait N                let N frames pass
//   key KEY [N]           hold a key (a desktop key name: R, Space, Escape, ...) for N frames, default 1
//   drag X1 Y1 X2 Y2 N    press at the first point, move to the second over N frames, let go
//   shot FILE             write the frame as it shows now as a PNG
//
// Blank lines and lines starting with '#' are skipped. Steps play in order, one after the other,
// through Input as a finger and the desktop keys do. Names are checked as the script is read:
// an object name no scene or screen has, a key nothing is bound to, a bad number, fail with the
// line number.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector3.h"

namespace hl::app {

struct ScriptStep {
    enum class Kind { Tap, TapAt, See, Wait, Key, Drag, Shot };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string name;  // Tap, See: the object; Key: the key; Shot: the file
    Vector2 from, to;  // TapAt: from; Drag: from -> to
    int frames = 0;    // Wait, Key, Drag
};

struct InputScript {
    std::vector<ScriptStep> steps;
    bool HasShots() const;
};

struct ScriptError {
    int line = 0;  // 0: not about a line (the file could not be read)
    std::string message;
    std::string Format(const std::string& file) const;
};

// The limits a script keeps to: frames a step may take, and the wait for a button to show.
inline constexpr int kMaxStepFrames = 60 * 60 * 10;
inline constexpr double kTapWaitSeconds = 10;

// True for an object name the game can show. Null accepts every name.
using NameCheck = std::function<bool(std::string_view)>;

// The script, or the first bad line. Never throws.
std::optional<InputScript> ParseInputScript(std::string_view text, const NameCheck& known, ScriptError* error);

// Every object name the scenes and prefabs under the assets folder give, plus `extra` (objects
// the game makes in code).
NameCheck AssetNames(const std::filesystem::path& assetsRoot, const std::vector<std::string>& extra = {});

}  // namespace hl::app
