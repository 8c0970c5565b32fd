#pragma once
// Plays an AnimatorController on its object: keeps each layer's current state and normalised
// time, takes the transitions the parameters allow, cross-fades, and sends the animation events
// of the states it plays to the object's enabled components (Component::OnAnimationEvent).
// There is no pose: only the state machine runs, so it behaves the same headless.
//
// Every frame, in the engine's animator phase, each enabled animator on an active object, layer
// by layer: tries the transitions ("Any" ones first, none while a cross-fade runs), advances
// the state times by the frame's game time (so nothing moves at time scale 0) times the
// animator speed, the state speed and its speed parameter, fires the events passed, and ends
// a cross-fade whose time is up. An event fires once per loop pass, also when one long frame
// passes it or several passes at once.
//
// Disabling the animator (or its object) returns it to the default states and parameter
// values, unless keepStateOnDisable is set: a pooled enemy starts over on its next life.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/anim/AnimatorController.h"

namespace hl {

struct AnimatorStateInfo {
    std::string name;          // "Run"; empty when there is no such state
    std::string fullPath;      // "Base Layer.Run"
    float normalizedTime = 0;  // passes counted whole: 2.25 is a quarter into the third pass
    float length = 0;          // seconds
    float speed = 0;           // state speed times its speed parameter
    bool loop = false;

    // True for the short name or the "<layer>.<state>" path.
    bool IsName(std::string_view n) const { return !name.empty() && (n == name || n == fullPath); }
    bool valid() const { return !name.empty(); }
};

class Animator final : public Component {
public:
    // "Keep the time it has" for Play and CrossFade: the current state goes on from where it
    // is, any other state starts at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;

    // Fields: "controller" (name under assets/controllers), "speed", "keepStateOnDisable",
    // "unscaledTime". A controller that cannot be loaded throws FieldError.
    void Deserialize(const nlohmann::json& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    // Loads through the controller cache; false (and logged) when it cannot be read.
    bool SetController(std::string_view name);
    // Swaps the graph (null clears it) and starts it from its defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Unknown names and the wrong type log a warning; getters then answer 0 / false.
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // `state` is a short name or "<layer>.<state>". With layer -1 the path's layer is used, or
    // else the first layer holding the state. An unknown state logs a warning and changes
    // nothing. Both cancel a running cross-fade on that layer.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    // Fades into `state` over `seconds` (no fade when 0). Nothing happens for the state the
    // layer is already fading into, nor, unless a time is given, for the state it plays. A
    // fade interrupted by another starts over from the state it was heading to.
    void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, std::string_view state) const;

    // During a cross-fade the current state is the one being left.
    AnimatorStateInfo GetCurrentState(int layer) const;
    // The state being faded into; invalid outside a cross-fade.
    AnimatorStateInfo GetNextState(int layer) const;
    bool IsInTransition(int layer) const;
    // How far the layer's cross-fade has gone, 0..1; 0 outside one.
    float GetTransitionProgress(int layer) const;

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }
    // Runs on real frame time instead of game time (menus while the game is paused).
    bool unscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // Back to the default states and parameter values.
    void Rebind();
    // One step of `seconds` (before the animator speed): what the animator phase calls.
    void Tick(float seconds);

private:
    struct Playback {
        int state = -1;
        double time = 0;      // normalised; double so hours of looping keep their precision
        double prevTime = 0;  // before the last advance
    };
    enum class EventsResult { Done, LayerChanged, Stop };
    struct LayerRuntime {
        Playback current;
        Playback next;
        bool fading = false;
        float fadeDuration = 0;
        float fadeElapsed = 0;
        float weight = 1;
        std::uint32_t generation = 0;  // moves on whenever the layer changes state
    };
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    int parameterIndex(std::string_view name, AnimatorParameterType type, const char* op) const;
    bool resolve(std::string_view state, int layer, int& outLayer, int& outState, const char* op) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void startTransition(int layer, const AnimatorTransition& t);
    float stateSpeed(int layer, int state) const;
    void advance(int layer, Playback& p, float seconds) const;
    void tryTransitions(int layer);
    // A handler may destroy the animator, swap its controller or change the layer's state.
    EventsResult fireEvents(int layer, Playback p);
    AnimatorStateInfo info(int layer, const Playback& p) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerRuntime> layers_;
    std::vector<ParamValue> params_;
    float speed_ = 1;
    bool keepStateOnDisable_ = false;
    bool unscaledTime_ = false;
};

// Names the Animator for scene and prefab files: "Animator".
void RegisterAnimationComponents();

}  // namespace hl
