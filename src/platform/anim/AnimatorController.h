#pragma once
// The state graph an Animator plays: parameters, layers of named states with clip lengths and
// animation events, and the transitions between them. Read from assets/controllers/<name>.json:
//
// {
//   "parameters": [{"name": "State", "type": "int", "default": 0},
//                  {"name": "FireSpeed", "type": "float", "default": 1}],   // int float bool trigger
//   "layers": [{
//     "name": "Base Layer", "weight": 1, "defaultState": "StandingAim",
//     "states": [{"name": "FireTree", "length": 0.5, "loop": true, "speed": 1,
//                 "speedParameter": "FireSpeed",
//                 "events": [{"time": 0.5, "function": "AniEventFireBegin",
//                             "int": 0, "float": 0, "string": ""}]}],
//     "transitions": [{"from": "Any", "to": "FireTree", "duration": 0.1,
//                      "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 2}],
//                      "hasExitTime": false, "exitTime": 0.9, "offset": 0,
//                      "canTransitionToSelf": false}]
//   }]
// }
//
// Condition modes: If / IfNot (bool, trigger), Greater / Less (int, float), Equals / NotEquals
// (int). Times: "length" and "duration" in seconds; "time", "exitTime" and "offset" normalised.
// Unknown fields are refused, so a misspelt key fails at load instead of being ignored.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace hl {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimationEventDef {
    float time = 0;  // normalised, in [0, 1]
    std::string function;
    AnimationEventArg arg;
};

struct AnimatorTransition {
    static constexpr int kAny = -1;
    int from = kAny;  // state index in the layer, or kAny
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
    float duration = 0;                // cross-fade, seconds
    float offset = 0;                  // normalised time the destination starts at
    bool canTransitionToSelf = false;  // for "Any" transitions only
};

struct AnimatorStateDef {
    std::string name;
    std::string fullPath;  // "<layer>.<state>"
    float length = 1;      // seconds
    bool loop = false;
    float speed = 1;
    int speedParameter = -1;                // a float parameter the speed is multiplied by, or -1
    std::vector<AnimationEventDef> events;  // sorted by time
};

struct AnimatorLayerDef {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorStateDef> states;
    // "Any" transitions first, then the others; each group in file order, which is the order
    // they are tried in.
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    // `source` names the text in error messages ("controllers/player.json"). On failure returns
    // null and, when `error` is given, writes "<source>: <field path>: <what is wrong>".
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string_view source,
                                                           std::string* error = nullptr);
    // Reads assets/controllers/<name>.json.
    static std::shared_ptr<const AnimatorController> Load(std::string_view name, std::string* error = nullptr);
    // Load through a process-wide cache. A failure answers null from then on; it is logged
    // once, or written to `error` on every call when that is given.
    static std::shared_ptr<const AnimatorController> Get(std::string_view name, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayerDef>& layers() const { return layers_; }

    // -1 when absent.
    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;
    int FindState(int layer, std::string_view shortName) const;

private:
    friend class ControllerReader;
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayerDef> layers_;
};

}  // namespace hl
