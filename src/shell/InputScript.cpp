/*
 * Turns script text into a list of checked steps and stops at the first bad line. ParseInputScript
 * cuts the text into lines and words, and ParseLine picks the step by its first word and checks
 * the arguments through the small readers above it. Object names go through a NameCheck, which
 * AssetNames builds from the JSON files of the assets; keys are looked up in the default key
 * table. Nothing is played here: the steps only carry what a player of the script needs, with the
 * line each came from.
 */
#include "shell/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "shell/KeyBindings.h"

namespace hl::app {

namespace {

// Exclusive limits for points, so the last x is just below 1280 and the last y just below 720.
constexpr float kCanvasW = 1280, kCanvasH = 720;

// The words are views into the line, so they are valid only while the script's text is. Runs of
// blanks and tabs count as one gap, and no word is ever empty, which lets callers read front() and
// back() freely.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be the number: "12x" and "+5" fail, as do 0 and 36001. The out value may be
// written even when the result is false.
bool Frames(std::string_view w, int& out) {
    const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size() && out >= 1 && out <= kMaxStepFrames;
}

// from_chars also reads "inf" and "nan", which the finite test turns away. With a limit of 1280,
// 1279.5 passes and 1280 fails.
bool Coordinate(std::string_view w, float limit, float& out) {
    const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size() && std::isfinite(out) && out >= 0 && out < limit;
}

// Reads "X Y" from words[at], words[at + 1].
bool Point(const std::vector<std::string_view>& words, std::size_t at, Vector2& out, std::string& why) {
    // Both words must exist; ParseLine counts the arguments before it calls this.
    if (!Coordinate(words[at], kCanvasW, out.x) || !Coordinate(words[at + 1], kCanvasH, out.y)) {
        why = "a point is X Y inside the 1280 x 720 canvas, not '" + std::string(words[at]) + " " +
              std::string(words[at + 1]) + "'";
        return false;
    }
    return true;
}

// A name, or a path whose last name, the assets give.
bool KnownLast(const std::string& nameOrPath, const NameCheck& known, std::string& why) {
    if (nameOrPath.front() == '/' || nameOrPath.back() == '/' || nameOrPath.find("//") != std::string::npos) {
        why = "a path is names joined by '/', not '" + nameOrPath + "'";
        return false;
    }
    // Only the last name is looked up: for "board/buy" that is "buy", and a wrong "board" passes
    // here.
    const std::size_t slash = nameOrPath.rfind('/');
    const std::string last = slash == std::string::npos ? nameOrPath : nameOrPath.substr(slash + 1);
    if (!known || known(last)) return true;
    why = "no screen has an object named '" + last + "'";
    return false;
}

std::string Usage(std::string_view verb) {
    if (verb == "tap") return "tap NAME or tap X Y";
    if (verb == "wait") return "wait FRAMES";
    if (verb == "see") return "see NAME";
    if (verb == "key") return "key KEY [FRAMES]";
    if (verb == "drag") return "drag X1 Y1 X2 Y2 FRAMES";
    // Only known verbs get here, and "shot" is the one left.
    return "shot FILE";
}

// One line to a step; false with the reason.
bool ParseLine(const std::vector<std::string_view>& w, const NameCheck& known, ScriptStep& step, std::string& why) {
    // Needs at least one word, which the caller ensures by skipping blank lines. On failure the
    // step may be half filled, so it must be dropped.
    const std::string_view verb = w[0];
    const std::size_t args = w.size() - 1;
    auto wrongCount = [&] {
        why = "'" + std::string(verb) + "' takes " + Usage(verb);
        return false;
    };
    auto framesAt = [&](std::size_t i) {
        if (Frames(w[i], step.frames)) return true;
        why = "frames are a whole number from 1 to " + std::to_string(kMaxStepFrames) + ", not '" + std::string(w[i]) + "'";
        return false;
    };
    if (verb == "tap") {
        // The argument count picks the form: "tap 640" looks for an object named 640, while "tap
        // 640 360" is a point.
        if (args == 1) {
            step.kind = ScriptStep::Kind::Tap;
            step.name = std::string(w[1]);
            return KnownLast(step.name, known, why);
        }
        if (args != 2) return wrongCount();
        step.kind = ScriptStep::Kind::TapAt;
        return Point(w, 1, step.from, why);
    }
    if (verb == "see") {
        if (args != 1) return wrongCount();
        step.kind = ScriptStep::Kind::See;
        step.name = std::string(w[1]);
        return KnownLast(step.name, known, why);
    }
    if (verb == "wait") {
        if (args != 1) return wrongCount();
        step.kind = ScriptStep::Kind::Wait;
        return framesAt(1);
    }
    if (verb == "key") {
        if (args != 1 && args != 2) return wrongCount();
        step.kind = ScriptStep::Kind::Key;
        step.name = std::string(w[1]);
        // Looked up in the default bindings, so a script means the same whatever keys the player
        // has chosen.
        if (!gfx::FindKeyBinding(step.name)) {
            why = "no control is bound to the key '" + step.name + "'";
            return false;
        }
        // Set ahead of the optional count, since a step's own default is 0 frames.
        step.frames = 1;
        return args == 1 || framesAt(2);
    }
    if (verb == "drag") {
        if (args != 5) return wrongCount();
        step.kind = ScriptStep::Kind::Drag;
        // Checked from left to right and stopped at the first failure, so the reason names the
        // leftmost bad argument.
        return Point(w, 1, step.from, why) && Point(w, 3, step.to, why) && framesAt(5);
    }
    if (verb == "shot") {
        if (args != 1) return wrongCount();
        step.kind = ScriptStep::Kind::Shot;
        step.name = std::string(w[1]);
        return true;
    }
    why = "unknown step '" + std::string(verb) + "' (tap, see, wait, key, drag, shot)";
    return false;
}

// Takes the string under "name" in every object at any depth, including objects that are not
// screen objects. The check is therefore lenient: it catches misspellings, not wrong kinds.
void CollectNames(const nlohmann::json& j, std::set<std::string, std::less<>>& out) {
    if (j.is_object()) {
        if (const auto it = j.find("name"); it != j.end() && it->is_string()) out.insert(it->get<std::string>());
        for (const auto& v : j) CollectNames(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) CollectNames(v, out);
    }
}

}  // namespace

bool InputScript::HasShots() const {
    return std::any_of(steps.begin(), steps.end(), [](const ScriptStep& s) { return s.kind == ScriptStep::Kind::Shot; });
}

// Gives "walk.txt:3: message" for a bad line and "walk.txt: message" when no line is to blame.
std::string ScriptError::Format(const std::string& file) const {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

std::optional<InputScript> ParseInputScript(std::string_view text, const NameCheck& known, ScriptError* error) {
    InputScript script;
    int lineNo = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // Steps over the newline. After an unended last line this passes the text's size, which
        // ends the loop.
        at = end + 1;
        // Counted before blank lines and comments are skipped, so errors give the line as an
        // editor shows it.
        ++lineNo;
        // Files with Windows line ends would otherwise keep the '\r' on their last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto words = Words(line);
        // A '#' starts a comment only as the first character of the first word; later in a line it
        // belongs to its word.
        if (words.empty() || words[0].front() == '#') continue;
        ScriptStep step;
        step.line = lineNo;
        std::string why;
        if (!ParseLine(words, known, step, why)) {
            if (error) *error = {lineNo, why};
            return std::nullopt;
        }
        script.steps.push_back(std::move(step));
    }
    // Text with no steps in it is a valid, empty script.
    return script;
}

NameCheck AssetNames(const std::filesystem::path& assetsRoot, const std::vector<std::string>& extra) {
    // Shared, so copies of the returned function use one set, which lives as long as any of them.
    auto names = std::make_shared<std::set<std::string, std::less<>>>(extra.begin(), extra.end());
    std::error_code ec;
    for (const char* folder : {"scenes", "resources"}) {
        const auto dir = assetsRoot / folder;
        // A missing folder adds no names, so its objects are refused later unless another source
        // gives them.
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            std::ifstream in(it->path(), std::ios::binary);
            // With exceptions off, broken JSON comes back as a discarded value and the file is
            // skipped.
            const auto doc = nlohmann::json::parse(std::istreambuf_iterator<char>(in), {}, nullptr, false);
            if (!doc.is_discarded()) CollectNames(doc, *names);
        }
    }
    return [names](std::string_view name) { return names->count(name) > 0; };
}

}  // namespace hl::app
