/*
 * Ties the window, renderer, input mapper, sound and engine into one frame loop. Open must succeed
 * before Frame or Run, since both use the window it creates. Within a frame, window events pass
 * through the mapper and come out as actions; some take effect at once, while screenshot and state
 * requests only raise flags that are served after drawing, so that they describe the frame just
 * drawn. Changed settings come back as events on the global bus, whose listeners are held as
 * subscriptions for the shell's lifetime.
 */
#include "frontend/shell/DesktopShell.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "frontend/audio/SdlAudioBackend.h"
#include "frontend/view/GameFrame.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "profile/DesktopSettings.h"
#include "battle/menus/Screens.h"
#include "data/locale/Locale.h"
#include "platform/Prefs.h"
#include "platform/ui/Widgets.h"
#include "frontend/gl/Screenshot.h"

namespace hl::gfx {

DesktopShell::DesktopShell() = default;

DesktopShell::~DesktopShell() {
    trace_.Detach();
    // These listeners capture `this` and sit on a bus the shell does not own, so they have to end
    // here; a settings change sent later would otherwise call into a destroyed shell.
    fullScreenChanged_.reset();
    keysChanged_.reset();
    // The game may still hold clips; it goes back to the silent recorder before the device closes.
    if (audio_ && &AudioSystem::Backend() == audio_.get()) AudioSystem::Install(nullptr);
}

// A window or renderer failure ends the call with false. A sound failure does not: its reason
// stays in soundProblem_ for the log and the overlay, audio_ stays null, and the game runs on. The
// options are stored first because FollowSettings reads them.
bool DesktopShell::Open(const ShellOptions& options, std::string* error) {
    options_ = options;
    WindowOptions wo;
    wo.offscreen = options.offscreen;
    wo.width = options.width;
    wo.height = options.height;
    wo.vsync = !options.offscreen;
    window_ = Window::Create(wo, error);
    if (!window_) return false;
    if (!renderer_.Init(*window_, options.font, error)) return false;
    renderer_.Overlay().SetVisible(options.overlay);
    renderer_.Overlay().SetLinesSource([this](std::vector<std::string>& lines) { OverlayLines(lines); });
    trace_.Attach();
    FollowSettings();
    if (options.sound) {
        std::unique_ptr<SdlAudioBackend> audio = SdlAudioBackend::Open(&soundProblem_);
        if (audio) {
            audio_ = std::move(audio);
            AudioSystem::Install(audio_);
        } else {
            LogSystem::Logger::Warning("no sound: " + soundProblem_);
        }
    }
    if (options.realTime) Engine::Instance().SetRealTimeSource(Engine::SteadyClockSource());
    return true;
}

void DesktopShell::FollowSettings() {
    // The player's keys and full-screen choice, as saved, and as the settings change them.
    mapper_.SetBindings(PlayerKeyBindings());
    if (DesktopSettings::FullScreen()) window_->SetFullScreen(true);
    // HandleAction changes only the setting; the window itself switches here, when the change is
    // announced, so the key and the settings board share one path.
    fullScreenChanged_ = EventBus::Global().listen<DesktopSettings::FullScreenChanged>([this](bool on) {
        if (!window_->SetFullScreen(on)) LogSystem::Logger::Warning(std::string("full screen failed: ") + SDL_GetError());
    });
    keysChanged_ = EventBus::Global().listen<DesktopSettings::KeysChanged>([this] { mapper_.SetBindings(PlayerKeyBindings()); });
    // A controller is a third way to play beside mouse and keys; captures and tests go without.
    if (!options_.offscreen) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The bindings are looked up at each call rather than copied, so a hint asked for after a
    // rebinding names the new key.
    if (options_.keyHints)
        view_.SetKeyHints([this](const std::string& button) { return KeyHint(mapper_.Bindings(), button); });
}

// The first binding that lists the button decides: if it has no keys the hint is empty, even when
// a later binding lists the same button.
std::string KeyHint(const std::vector<KeyBinding>& bindings, const std::string& button) {
    for (const KeyBinding& b : bindings) {
        if (std::find(b.buttons.begin(), b.buttons.end(), button) == b.buttons.end()) continue;
        if (b.keys.empty()) return {};
        const std::string& key = b.keys.front();
        return key == "Escape" ? "Esc" : key;
    }
    return {};
}

CanvasMapping DesktopShell::WindowMapping() const {
    int w = 0, h = 0;
    window_->Size(w, h);
    return CanvasMapping(static_cast<float>(w), static_cast<float>(h));
}

void DesktopShell::HandleAction(InputMapper::Action action) {
    switch (action) {
        case InputMapper::Action::ToggleOverlay:
            renderer_.Overlay().SetVisible(!renderer_.Overlay().Visible());
            break;
        case InputMapper::Action::Screenshot: shotAsked_ = true; break;
        case InputMapper::Action::PrintState: stateAsked_ = true; break;
        case InputMapper::Action::ToggleFullScreen:
            // Through the settings, so the choice is kept and the settings board shows it.
            DesktopSettings::SetFullScreen(!window_->FullScreen());
            break;
        case InputMapper::Action::FocusLost:
        case InputMapper::Action::FocusGained: {
            const bool focused = action == InputMapper::Action::FocusGained;
            // The shell starts out as focused, so an opening FocusGained or a repeated event stops
            // here, and the engine and the sound device are told only of real changes.
            if (focused == focused_) break;
            focused_ = focused;
            // The game saves and catches up its clocks on these, as on a phone sent to the back.
            Engine::Instance().SetApplicationPaused(!focused);
            if (audio_) audio_->SetDevicePaused(!focused);
            break;
        }
        // The pointer mapping needs no update on a resize, because Frame asks WindowMapping for
        // the current size every time.
        case InputMapper::Action::Resized:
        case InputMapper::Action::None: break;
    }
}

// Frame calls this after the step, so the sound is heard from where the camera now stands. Without
// a main camera the listener stays where it was last put.
void DesktopShell::FollowListener() {
    if (!audio_) return;
    if (Camera* cam = Camera::main()) audio_->SetListener(cam->transform().position(), cam->transform().right());
}

bool DesktopShell::Frame(float seconds) {
    // Taken once before polling, so all events of this frame are mapped with the same window size.
    const CanvasMapping mapping = WindowMapping();
    window_->PollEvents([&](const SDL_Event& e) {
        // The text layer gets the event before the hook, so it also sees those the hook keeps from
        // the mapper.
        renderer_.Text().ProcessEvent(e);
        if (eventHook_ && eventHook_(e)) return;
        HandleAction(mapper_.Handle(e, mapping));
    });
    if (window_->CloseRequested()) return false;
    mapper_.Tick();
    // Runs after the window's events and the mapper's tick, so input played here is in place for
    // the step that follows.
    if (beforeStep_) beforeStep_();
    if (stepper_) stepper_(seconds);
    else Engine::Instance().Step(seconds);
    FollowListener();
    view_.Draw(renderer_, Engine::Instance().scene(), seconds);
    ++framesRun_;
    // Has to come after Draw and before Run presents, since the shot is read back from the frame
    // just drawn.
    if (shotAsked_) WriteShot();
    if (stateAsked_) {
        stateAsked_ = false;
        std::printf("holdline: state %s\n", StateLine().c_str());
        std::fflush(stdout);
    }
    if (afterDraw_) afterDraw_();
    return true;
}

// framesRun_ is not reset here, so a second call counts on from the frames already run, including
// those run by calling Frame directly.
void DesktopShell::Run(const std::function<bool()>& until) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    // Nothing has been measured before the first frame, so it gets the fixed length.
    float seconds = Engine::kHeadlessFrame;
    while (options_.frames <= 0 || framesRun_ < options_.frames) {
        const auto start = clock::now();
        if (!Frame(options_.fixedStep ? Engine::kHeadlessFrame : seconds)) break;
        const bool last_frame = (options_.frames > 0 && framesRun_ >= options_.frames) || (until && until());
        if (last_frame) break;  // kept unpresented for Capture
        renderer_.Present();
        if (!options_.fixedStep) {
            // Vsync paces most drivers; without it, wait out the rest of the frame.
            const double target = 1.0 / Engine::Instance().targetFrameRate();
            const double spent = std::chrono::duration<double>(clock::now() - start).count();
            // At a target of 60 frames a second, a frame that took 10 ms has about 6.67 ms left
            // and sleeps 6, as the cast drops the fraction. With less than 1 ms left it does not
            // sleep at all.
            if (spent < target - 0.001) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
        // Read after presenting and sleeping, so the next step's length covers the whole frame,
        // waits included.
        const auto now = clock::now();
        seconds = std::chrono::duration<float>(now - last).count();
        last = now;
    }
}

std::string DesktopShell::StateLine() {
    char head[96];
    std::snprintf(head, sizeof head, "frame %d scale %.2f ", Time::frameCount(), Time::timeScale());
    std::string line = head + ("scene " + SceneManager::GetActiveSceneName());
    if (Camera* cam = Camera::main()) {
        // An angle of 350 becomes -10 and prints as pitch 10.00, looking up; an angle of 10 prints
        // as -10.00.
        const float x = cam->transform().eulerAngles().x;
        char buf[48];
        // Euler x grows as the view tips down; above the horizon is the other way.
        std::snprintf(buf, sizeof buf, " pitch %.2f", -(x > 180 ? x - 360 : x));
        line += buf;
    }
    if (GameObject* front = Screens::Front()) line += " front " + front->name();
    if (GameObject* ammo = GameObject::Find("bulletNum"))
        if (const Text* t = ammo->GetComponent<Text>(); t && ammo->activeInHierarchy()) line += " ammo " + t->text;
    line += std::string(" language ") + locale::LanguageCode(locale::Current());
    return line;
}

void DesktopShell::WriteShot() {
    // Cleared before anything can fail, so a failed write is logged once and not tried again every
    // frame.
    shotAsked_ = false;
    const std::filesystem::path dir = Prefs::DataDir() / "shots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    char name[32];
    std::snprintf(name, sizeof name, "shot-%03d.png", ++shotsWritten_);
    std::string error;
    const std::filesystem::path file = dir / name;
    if (!WritePng(file, Capture(), &error)) {
        LogSystem::Logger::Warning("screenshot: " + error);
        return;
    }
    std::printf("holdline: shot %s %s\n", file.string().c_str(), StateLine().c_str());
    std::fflush(stdout);
}

void DesktopShell::OverlayLines(std::vector<std::string>& lines) const {
    char buf[160];
    // snprintf cuts the line at 159 characters, so a long scene name can push the later values out
    // but cannot overrun the buffer.
    std::snprintf(buf, sizeof buf, "scene %s  frame %d  time %.2f s  scale %.2f  touches %d",
                  SceneManager::GetActiveSceneName().c_str(), Time::frameCount(), Time::time(), Time::timeScale(),
                  Input::touchCount());
    lines.push_back(buf);
    if (!audio_) lines.push_back("sound off" + (soundProblem_.empty() ? std::string() : ": " + soundProblem_));
    lines.push_back("events:");
    for (std::string& l : trace_.Lines()) lines.push_back("  " + l);
}

}  // namespace hl::gfx
