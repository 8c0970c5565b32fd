#pragma once
// The desktop game loop around the engine: SDL events to input, one engine step per frame,
// the frame drawn from whatever scene and widgets are live, the debug overlay (F1), sound through
// SDL. On the offscreen driver it renders a set number of fixed frames (captures, tests).
// The game itself (first scene, services) is set up by the caller before Run.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frontend/FrameRenderer.h"
#include "frontend/Window.h"
#include "frontend/input/InputMapper.h"
#include "frontend/shell/EventTraceLog.h"
#include "frontend/view/GameFrame.h"
#include "platform/EventBus.h"

namespace hl::gfx {

class SdlAudioBackend;

struct ShellOptions {
    bool offscreen = false;
    int width = 1280;
    int height = 720;
    // Frames to run; 0 runs until the window is closed.
    int frames = 0;
    // Every frame advances the game by 1/60 s instead of the measured frame time.
    bool fixedStep = false;
    // Plays through SDL when a device opens; otherwise the game stays on the silent recorder.
    bool sound = true;
    bool overlay = false;
    // The engine's real time follows the wall clock; off where game time alone drives a run
    // (a replay, whose clock must run as it did when recorded).
    bool realTime = true;
    // Battle buttons name the key that presses them (a desktop player's hint).
    bool keyHints = false;
    FontOptions font;
};

// The key a button's hint names: the first key of the control that presses it ("Esc" for
// Escape); empty for a button no key presses.
std::string KeyHint(const std::vector<KeyBinding>& bindings, const std::string& button);

class DesktopShell {
public:
    DesktopShell();
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // Opens the window, the renderer and (when asked) the sound; false with a reason.
    bool Open(const ShellOptions& options, std::string* error);

    // Runs frames until the window closes, the frame count is reached or `until` (checked after
    // every frame) says so. The last frame stays in the framebuffer for Capture.
    void Run(const std::function<bool()>& until = {});
    // Called every frame before the engine steps, and after the frame is drawn (when Capture shows
    // it): what an input script plays and the shots it takes.
    void SetFrameHooks(std::function<void()> beforeStep, std::function<void()> afterDraw) {
        beforeStep_ = std::move(beforeStep);
        afterDraw_ = std::move(afterDraw);
    }
    // Plays the frame's game step instead of Engine::Step (a replay runs its battle session
    // at its own pace); `seconds` is the shown frame's length.
    void SetStepper(std::function<void(float seconds)> stepper) { stepper_ = std::move(stepper); }
    // Sees every SDL event first; true keeps it from the input mapper.
    void SetEventHook(std::function<bool(const SDL_Event&)> hook) { eventHook_ = std::move(hook); }
    // One frame of `seconds`: events, the engine step, drawing. False once the window was asked
    // to close (the frame is then not run).
    bool Frame(float seconds);

    Image Capture() const { return renderer_.Capture(); }
    FrameRenderer& Renderer() { return renderer_; }
    InputMapper& Mapper() { return mapper_; }
    Window& GetWindow() { return *window_; }
    bool SoundOn() const { return audio_ != nullptr; }
    const std::string& SoundProblem() const { return soundProblem_; }
    int FramesRun() const { return framesRun_; }

    // One line of what the frame shows: frame, time scale, scene, the view's pitch above the
    // horizon in degrees, the front screen or board, the magazine's count, the language; what F12
    // prints with its shot.
    static std::string StateLine();

    // The canvas in window points, as the mouse sees it now.
    CanvasMapping WindowMapping() const;

private:
    void HandleAction(InputMapper::Action action);
    void FollowSettings();
    void WriteShot();
    void OverlayLines(std::vector<std::string>& lines) const;
    void FollowListener();

    ShellOptions options_;
    std::unique_ptr<Window> window_;
    FrameRenderer renderer_;
    GameView view_;
    InputMapper mapper_;
    EventTraceLog trace_;
    std::shared_ptr<SdlAudioBackend> audio_;
    std::string soundProblem_;
    std::function<void()> beforeStep_;
    std::function<void()> afterDraw_;
    std::function<void(float)> stepper_;
    std::function<bool(const SDL_Event&)> eventHook_;
    Subscription fullScreenChanged_, keysChanged_;
    bool focused_ = true;
    bool shotAsked_ = false, stateAsked_ = false;
    int shotsWritten_ = 0;
    int framesRun_ = 0;
};

}  // namespace hl::gfx
