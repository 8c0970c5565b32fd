/*
 * Turns SDL events into finger touches and named-control presses pushed to Input, and hands what
 * concerns the window or shell back to the caller as an Action. Keys, controller buttons and
 * triggers share one path: Down finds the binding and Press records a HeldKey, which Up later
 * takes out and gives to Release. Controls are counted by holder in controls_, so several inputs
 * can hold the same one. Stick events only store a tilt; Tick turns it into a drag, one step per
 * call. ReleaseAll drops all held state at once, and SetBindings relies on it because held entries
 * refer to bindings by index.
 */
#include "frontend/input/InputMapper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/GameObject.h"
#include "profile/DesktopSettings.h"
#include "platform/input/Input.h"
#include "platform/ui/ButtonSpot.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widgets.h"

namespace hl::gfx {

namespace {

Vector2 ToGame(Vec2 p) { return {p.x, p.y}; }

// The far edges are outside: x equal to kCanvasWidth is already off the canvas, while x = 0 is on
// it.
bool InCanvas(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < kCanvasWidth && p.y < kCanvasHeight; }


}  // namespace

InputMapper::InputMapper(std::vector<KeyBinding> bindings) { SetBindings(std::move(bindings)); }

InputMapper::~InputMapper() {
    for (const auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

// ReleaseAll has to come first: a HeldKey stores an index into bindings_, and after the swap that
// index could name another control or none.
void InputMapper::SetBindings(std::vector<KeyBinding> bindings) {
    ReleaseAll();
    bindings_ = std::move(bindings);
    codes_.clear();
    padCodes_.clear();
    for (const KeyBinding& b : bindings_) {
        std::vector<int> codes;
        for (const std::string& name : b.keys)
            if (const SDL_Keycode code = SDL_GetKeyFromName(name.c_str()); code != SDLK_UNKNOWN) codes.push_back(code);
        // Pushed even when empty, so that codes_[i] and padCodes_[i] stay in step with
        // bindings_[i]; names SDL doesn't know are simply dropped.
        codes_.push_back(std::move(codes));
        std::vector<int> pads;
        for (const std::string& name : b.pad) {
            // SDL reports triggers as axes, not buttons, so its button lookup wouldn't find these
            // two names.
            if (name == "lefttrigger") pads.push_back(kPadLeftTrigger);
            else if (name == "righttrigger") pads.push_back(kPadRightTrigger);
            else if (const auto button = SDL_GameControllerGetButtonFromString(name.c_str());
                     button != SDL_CONTROLLER_BUTTON_INVALID)
                pads.push_back(button);
        }
        padCodes_.push_back(std::move(pads));
    }
}

InputMapper::Action InputMapper::Handle(const SDL_Event& e, const CanvasMapping& windowPoints) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            const Vec2 p = windowPoints.ToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                // A press on the bars beside the canvas touches nothing.
                if (!InCanvas(p)) return Action::None;
                mouseDown_ = true;
                mouseAt_ = p;
                Input::Push(InputEvent::Down(0, ToGame(p)));
            } else if (e.button.button == kFireMouseButton && !fireMouseHeld_) {
                fireMouseHeld_ = true;
                HoldControl("Fire");
            }
            return Action::None;
        }
        case SDL_MOUSEMOTION: {
            if (!mouseDown_) return Action::None;
            const Vec2 p = windowPoints.ToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            // Motion smaller than the mapping can tell apart pushes no event. There is no InCanvas
            // test here, so a drag begun on the canvas carries on past its edge.
            if (p == mouseAt_) return Action::None;
            mouseAt_ = p;
            Input::Push(InputEvent::Move(0, ToGame(p)));
            return Action::None;
        }
        case SDL_MOUSEBUTTONUP: {
            // A left release counts only after an accepted press; one that began on the bars, or
            // was canceled by ReleaseAll, sends no Up.
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                const Vec2 p = windowPoints.ToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                mouseDown_ = false;
                mouseAt_ = p;
                Input::Push(InputEvent::Up(0, ToGame(p)));
            } else if (e.button.button == kFireMouseButton && fireMouseHeld_) {
                fireMouseHeld_ = false;
                LetGoControl("Fire");
            }
            return Action::None;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) return Action::None;
            // The shell's own keys are tested before capturing, so they keep working while the
            // settings wait and can't be offered as a binding.
            if (e.key.keysym.sym == kOverlayKey) return Action::ToggleOverlay;
            if (e.key.keysym.sym == kFullScreenKey) return Action::ToggleFullScreen;
            if (e.key.keysym.sym == kScreenshotKey) return Action::Screenshot;
            if (e.key.keysym.sym == kStateKey) return Action::PrintState;
            // The settings wait for a key to bind: it goes there, not to the game.
            if (DesktopSettings::Capturing() && e.key.keysym.sym != SDLK_UNKNOWN) {
                // Offered as SDL's key name, the form SetBindings turns back into a key code.
                // Nothing is recorded as held, so the matching key-up finds no entry in Up.
                DesktopSettings::OfferKey(SDL_GetKeyName(e.key.keysym.sym));
                return Action::None;
            }
            KeyDown(e.key.keysym.sym);
            return Action::None;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but in the removal event it is an instance id, hence
            // the map is keyed by the id asked from the opened pad.
            if (SDL_IsGameController(e.cdevice.which))
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                    controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            return Action::None;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                // An unplugged pad sends no button-ups, and pads_ doesn't note which controller
                // holds a code, so everything is let go.
                ReleaseAll();
            }
            return Action::None;
        case SDL_CONTROLLERBUTTONDOWN:
            PadDown(e.cbutton.button);
            return Action::None;
        case SDL_CONTROLLERBUTTONUP:
            PadUp(e.cbutton.button);
            return Action::None;
        case SDL_CONTROLLERAXISMOTION:
            Axis(e.caxis.axis, e.caxis.value);
            return Action::None;
        case SDL_KEYUP:
            KeyUp(e.key.keysym.sym);
            return Action::None;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    ReleaseAll();
                    return Action::FocusLost;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: return Action::FocusGained;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: return Action::Resized;
                default: return Action::None;
            }
        default: return Action::None;
    }
}

// Only the first holder sends Press and only the last sends Release. With a key and the right
// mouse button both on "Fire", the count goes 1, 2, 1, 0 and Input sees one Press and one Release.
void InputMapper::HoldControl(const std::string& control) {
    if (controls_[control]++ == 0) Input::Push(InputEvent::Press(control));
}

void InputMapper::LetGoControl(const std::string& control) {
    auto it = controls_.find(control);
    if (it == controls_.end()) return;
    if (--it->second <= 0) {
        controls_.erase(it);
        Input::Push(InputEvent::Release(control));
    }
}

void InputMapper::Press(std::size_t binding, int finger, HeldKey& held) {
    const KeyBinding& b = bindings_[binding];
    held = {binding, -1, {}};
    if (const auto spot = FindButtonSpot(b.buttons)) {
        // The finger is set only when a button spot was found; otherwise it stays -1 and Release
        // sends no Up. The spot is kept so the finger lifts where it went down, even if the layout
        // changes meanwhile.
        held.finger = finger;
        held.at = {spot->x, spot->y};
        Input::Push(InputEvent::Down(held.finger, *spot));
    }
    HoldControl(b.control);
}

void InputMapper::Release(const HeldKey& held) {
    if (held.finger >= 0) Input::Push(InputEvent::Up(held.finger, ToGame(held.at)));
    LetGoControl(bindings_[held.binding].control);
}

void InputMapper::Down(std::map<int, HeldKey>& held, const std::vector<std::vector<int>>& codes, int code,
                       int firstFinger) {
    // A trigger held past its threshold sends many axis events; only the first may press.
    if (held.count(code)) return;
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (std::find(codes[i].begin(), codes[i].end(), code) == codes[i].end()) continue;
        HeldKey h;
        // Fingers follow the binding's index: binding 3 touches with 103 from a key and 203 from a
        // pad. The key and pad ranges stay apart only below 100 bindings.
        Press(i, firstFinger + static_cast<int>(i), h);
        held.emplace(code, h);
        return;
    }
}

void InputMapper::Up(std::map<int, HeldKey>& held, int code) {
    auto it = held.find(code);
    if (it == held.end()) return;
    // Copied because erasing the entry would leave a reference dangling.
    const HeldKey h = it->second;
    held.erase(it);
    Release(h);
}

void InputMapper::KeyDown(SDL_Keycode key) { Down(keys_, codes_, key, kFirstKeyFinger); }
void InputMapper::KeyUp(SDL_Keycode key) { Up(keys_, key); }
void InputMapper::PadDown(int button) { Down(pads_, padCodes_, button, kFirstPadFinger); }
void InputMapper::PadUp(int button) { Up(pads_, button); }

void InputMapper::Axis(int axis, int value) {
    // Travel past the dead zone isn't rescaled, so the tilt jumps from 0 to about 0.24 at 8000.
    auto stick = [](int v) { return std::abs(v) < kPadDeadZone ? 0.0f : static_cast<float>(v) / 32767.0f; };
    switch (axis) {
        case SDL_CONTROLLER_AXIS_RIGHTX: stickX_ = stick(value); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: stickY_ = stick(value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            const int trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? kPadLeftTrigger : kPadRightTrigger;
            // Between the two thresholds the trigger keeps its state: pressed at 16000, it is
            // still held at 10000 and lets go below 8000, so jitter can't make it flicker.
            if (value >= kPadTriggerDown) PadDown(trigger);
            else if (value < kPadDeadZone) PadUp(trigger);
            break;
        }
        default: break;
    }
}

void InputMapper::Tick() {
    const bool tilted = stickX_ != 0 || stickY_ != 0;
    if (!tilted) {
        if (padAiming_) Input::Push(InputEvent::Up(kPadAimFinger, ToGame(padAimAt_)));
        padAiming_ = false;
        return;
    }
    if (!padAiming_) {
        // A finger put down turns nothing in its first frame; the drag goes on from the next.
        padAiming_ = true;
        padAimAt_ = kPadAimHome;
        Input::Push(InputEvent::Down(kPadAimFinger, ToGame(padAimAt_)));
        return;
    }
    // At full tilt to the right, 40 steps of 14 reach exactly 560 from home, still allowed; the
    // 41st lifts the finger, and the next Tick puts it down at home again.
    const Vec2 next{padAimAt_.x + stickX_ * kPadAimSpeed, padAimAt_.y + stickY_ * kPadAimSpeed};
    if (std::fabs(next.x - kPadAimHome.x) > kPadAimRoom.x || std::fabs(next.y - kPadAimHome.y) > kPadAimRoom.y) {
        // Out of room: lift and start over from home, as a thumb would.
        Input::Push(InputEvent::Up(kPadAimFinger, ToGame(padAimAt_)));
        padAiming_ = false;
        return;
    }
    padAimAt_ = next;
    Input::Push(InputEvent::Move(kPadAimFinger, ToGame(padAimAt_)));
}

// Clearing the maps and flags along with the events means a release arriving late finds nothing
// held and pushes nothing twice.
void InputMapper::ReleaseAll() {
    if (mouseDown_) {
        mouseDown_ = false;
        Input::Push(InputEvent::Cancel(0));
    }
    for (const auto& [key, held] : keys_)
        if (held.finger >= 0) Input::Push(InputEvent::Cancel(held.finger));
    keys_.clear();
    for (const auto& [button, held] : pads_)
        if (held.finger >= 0) Input::Push(InputEvent::Cancel(held.finger));
    pads_.clear();
    if (padAiming_) Input::Push(InputEvent::Cancel(kPadAimFinger));
    padAiming_ = false;
    // A stick still tilted aims again only once its next axis event arrives.
    stickX_ = stickY_ = 0;
    fireMouseHeld_ = false;
    // Sent straight from the counts, one Release per control however many inputs held it.
    for (const auto& [control, count] : controls_) Input::Push(InputEvent::Release(control));
    controls_.clear();
}

}  // namespace hl::gfx
