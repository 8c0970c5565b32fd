#include "frontend/input/InputMapper.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/ButtonSpot.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widgets.h"

namespace hl::gfx {

namespace {

Vector2 ToGame(Vec2 p) { return {p.x, p.y}; }

bool InCanvas(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < kCanvasWidth && p.y < kCanvasHeight; }


}  // namespace

InputMapper::InputMapper(std::vector<KeyBinding> bindings) : bindings_(std::move(bindings)) {
    for (const KeyBinding& b : bindings_) {
        std::vector<SDL_Keycode> codes;
        for (const std::string& name : b.keys)
            if (const SDL_Keycode code = SDL_GetKeyFromName(name.c_str()); code != SDLK_UNKNOWN) codes.push_back(code);
        codes_.push_back(std::move(codes));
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
            if (p == mouseAt_) return Action::None;
            mouseAt_ = p;
            Input::Push(InputEvent::Move(0, ToGame(p)));
            return Action::None;
        }
        case SDL_MOUSEBUTTONUP: {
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
            if (e.key.keysym.sym == kOverlayKey) return Action::ToggleOverlay;
            KeyDown(e.key.keysym.sym);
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

void InputMapper::KeyDown(SDL_Keycode key) {
    if (keys_.count(key)) return;
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const KeyBinding& b = bindings_[i];
        if (std::find(codes_[i].begin(), codes_[i].end(), key) == codes_[i].end()) continue;
        HeldKey held{i, -1, {}};
        if (const auto spot = FindButtonSpot(b.buttons)) {
            held.finger = kFirstKeyFinger + static_cast<int>(i);
            held.at = {spot->x, spot->y};
            Input::Push(InputEvent::Down(held.finger, *spot));
        }
        HoldControl(b.control);
        keys_.emplace(key, held);
        return;
    }
}

void InputMapper::KeyUp(SDL_Keycode key) {
    auto it = keys_.find(key);
    if (it == keys_.end()) return;
    const HeldKey held = it->second;
    keys_.erase(it);
    if (held.finger >= 0) Input::Push(InputEvent::Up(held.finger, ToGame(held.at)));
    LetGoControl(bindings_[held.binding].control);
}

void InputMapper::ReleaseAll() {
    if (mouseDown_) {
        mouseDown_ = false;
        Input::Push(InputEvent::Cancel(0));
    }
    for (const auto& [key, held] : keys_)
        if (held.finger >= 0) Input::Push(InputEvent::Cancel(held.finger));
    keys_.clear();
    fireMouseHeld_ = false;
    for (const auto& [control, count] : controls_) Input::Push(InputEvent::Release(control));
    controls_.clear();
}

}  // namespace hl::gfx
