/*
 * Plays a script one step at a time, spreading each step over as many frames as it needs.
 * BeforeFrame gives the current step one frame; Play pushes its input and calls Advance when it is
 * done, so the next step begins a frame later. The first failure ends the script. A shot is only
 * noted here, and the runner collects it with TakeShot after the engine step of that same frame.
 */
#include "shell/ScriptPlayer.h"

#include "arena/SceneLookup.h"
#include "shell/KeyBindings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/ButtonSpot.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widgets.h"

namespace hl::app {

namespace {
// Differs from kFinger, so a key's touch is never taken for the script's own finger.
constexpr int kFirstKeyFinger = 200;

// Where a finger reaches the named button (a path names one object), when it shows.
std::optional<Vector2> SpotOf(const std::string& nameOrPath) {
    // A plain name is left to FindButtonSpot; only a path gets the checks below.
    if (nameOrPath.find('/') == std::string::npos) return FindButtonSpot({nameOrPath});
    const GameObject* go = SceneLookup::FindPath(nameOrPath);
    if (!go || !go->activeInHierarchy() || !UISystem::Exists()) return std::nullopt;
    const Selectable* button = go->GetComponent<Selectable>();
    if (!button || !button->IsInteractable()) return std::nullopt;
    const Vector2 at = RectTransform::CanvasRectOf(*go).center();
    // The button must be what a touch at its centre hits. One covered by something else counts as
    // not showing, so a tap goes on waiting.
    if (UISystem::Instance().Raycast(at).handler != button) return std::nullopt;
    return at;
}
}  // namespace

int ScriptPlayer::LineAt() const { return next_ < script_.steps.size() ? script_.steps[next_].line : 0; }

void ScriptPlayer::Advance() {
    ++next_;
    // Play takes frame 0 as the start of a step, so the count must begin again with each one.
    frame_ = 0;
}

void ScriptPlayer::Fail(int line, std::string message) {
    // Later failures are dropped, so the report names the line that stopped the script.
    if (!failure_) failure_ = ScriptError{line, std::move(message)};
}

std::optional<std::string> ScriptPlayer::TakeShot() {
    std::optional<std::string> shot = std::move(shot_);
    // Moving from an optional leaves it holding an emptied string; without the reset the next call
    // would return a shot again.
    shot_.reset();
    return shot;
}

void ScriptPlayer::BeforeFrame() {
    if (Finished()) return;
    Play(script_.steps[next_]);
}

void ScriptPlayer::Play(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    // Counts from 0 and is raised before the step runs, so that Advance can set it back to 0 for
    // the next step.
    const int f = frame_++;
    switch (step.kind) {
        case Kind::Tap: {
            // Down once the button shows (frame by frame until then), up the frame after.
            if (down_) {
                // Lifts where the finger went down, even if the button has moved or gone since.
                Input::Push(InputEvent::Up(kFinger, at_));
                down_ = false;
                Advance();
                return;
            }
            if (const auto spot = SpotOf(step.name)) {
                at_ = *spot;
                down_ = true;
                Input::Push(InputEvent::Down(kFinger, at_));
            } else if (f >= kTapWaitFrames) {
                Fail(step.line, "no button '" + step.name + "' showed in " + std::to_string(static_cast<int>(kTapWaitSeconds)) +
                                    " s (scene " + SceneManager::GetActiveSceneName() + ")");
            }
            return;
        }
        case Kind::TapAt:
            if (f == 0) {
                Input::Push(InputEvent::Down(kFinger, step.from));
            } else {
                Input::Push(InputEvent::Up(kFinger, step.from));
                Advance();
            }
            return;
        case Kind::See:
            if (GameObject* go = SceneLookup::FindPath(step.name); go && go->activeInHierarchy()) {
                Advance();
            } else if (f >= kTapWaitFrames) {
                Fail(step.line, "'" + step.name + "' did not show in " + std::to_string(static_cast<int>(kTapWaitSeconds)) +
                                    " s (scene " + SceneManager::GetActiveSceneName() + ")");
            }
            return;
        case Kind::Wait:
            // Wait 3 runs f = 0, 1, 2 and moves on in the third frame; a wait of 0 still takes
            // one.
            if (f + 1 >= step.frames) Advance();
            return;
        case Kind::Key: {
            const gfx::KeyBinding* b = gfx::FindKeyBinding(step.name);
            if (f == 0) {
                keyFinger_ = -1;
                // The control is pressed whether or not a button shows; keyFinger_ stays -1
                // without one, and then no finger is lifted at the end.
                if (const auto spot = FindButtonSpot(b->buttons)) {
                    keyFinger_ = kFirstKeyFinger;
                    at_ = *spot;
                    Input::Push(InputEvent::Down(keyFinger_, at_));
                }
                Input::Push(InputEvent::Press(b->control));
            }
            // With frames = 2 the key goes down at f = 0 and up at f = 2. With 0 both happen in
            // the same frame.
            if (f == step.frames) {
                if (keyFinger_ >= 0) Input::Push(InputEvent::Up(keyFinger_, at_));
                keyFinger_ = -1;
                Input::Push(InputEvent::Release(b->control));
                Advance();
            }
            return;
        }
        case Kind::Drag:
            if (f == 0) {
                Input::Push(InputEvent::Down(kFinger, step.from));
            } else if (f <= step.frames) {
                // With 4 frames from x = 0 to 100 the moves reach 25, 50, 75 and 100, and the
                // finger lifts in the frame after. With 0 frames this branch is never reached, so
                // nothing divides by zero.
                const float t = static_cast<float>(f) / static_cast<float>(step.frames);
                Input::Push(InputEvent::Move(kFinger, {step.from.x + (step.to.x - step.from.x) * t,
                                                       step.from.y + (step.to.y - step.from.y) * t}));
            } else {
                Input::Push(InputEvent::Up(kFinger, step.to));
                Advance();
            }
            return;
        case Kind::Shot:
            shot_ = step.name;
            Advance();
            return;
    }
}

int PlayHeadless(ScriptPlayer& player) {
    int frames = 0;
    while (!player.Finished()) {
        // Read before the frame runs, because a shot step advances at once and LineAt would then
        // name the next step.
        const int line = player.LineAt();
        player.BeforeFrame();
        Engine::Instance().Step(Engine::kHeadlessFrame);
        ++frames;
        if (const auto shot = player.TakeShot())
            player.Fail(line, "cannot write " + *shot + " without a picture: run with --screenshot or a display");
    }
    return frames;
}

}  // namespace hl::app
