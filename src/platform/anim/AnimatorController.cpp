/*
 * Turns controller JSON into a checked AnimatorController in which names have become vector
 * indices, and caches the outcome by name. Get calls Load on a cache miss, Load fetches the text
 * and hands it to Parse, and Parse runs a ControllerReader over the decoded JSON. The reader fills
 * the controller in place and throws BadField at the first problem, which Parse turns into null
 * and a message. Reading order matters: parameters come before layers, and within a layer the
 * states come before the default state and the transitions, because a name can only be resolved to
 * something already stored.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"

namespace hl {

using nlohmann::json;

namespace {

// Keeps the field path apart from the message so that Parse can put it in front, as in
// "layers[0].states[2].length: must be at least 0.001 seconds".
struct BadField : std::runtime_error {
    std::string path;
    BadField(std::string p, const std::string& what) : std::runtime_error(what), path(std::move(p)) {}
};

// An empty path stands for the root object, so a top-level key gets no leading dot: "" and
// "layers" give "layers", while "layers[0]" and "name" give "layers[0].name".
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Throws at the first key outside the list. Callers run ExpectObject first, because items() on an
// array would yield its indices as keys.
void CheckKeys(const json& obj, const std::string& path, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : obj.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            throw BadField(Join(path, key), "unknown field");
}

const json& ExpectObject(const json& j, const std::string& path) {
    if (!j.is_object()) throw BadField(path, "must be an object");
    return j;
}

// The pointer leads into the parsed document and lasts only as long as that does. A key whose
// value is JSON null counts as present, so the type checks in the callers refuse it instead of
// using the fallback.
const json* Optional(const json& obj, std::string_view key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const json& Required(const json& obj, std::string_view key, const std::string& path) {
    const json* v = Optional(obj, key);
    if (!v) throw BadField(Join(path, key), "missing");
    return *v;
}

// The type test has to come first, since get_ref throws the library's own exception on anything
// but a string, and the field path would be lost.
std::string Text(const json& obj, std::string_view key, const std::string& path) {
    const json& v = Required(obj, key, path);
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        throw BadField(Join(path, key), "must be a non-empty string");
    return v.get<std::string>();
}

// Integers pass as well as reals, so 1 and 1.0 read the same. The fallback serves only an absent
// key; a key of the wrong type is an error.
float Number(const json& obj, std::string_view key, const std::string& path, float fallback) {
    const json* v = Optional(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) throw BadField(Join(path, key), "must be a number");
    const double d = v->get<double>();
    if (!std::isfinite(d)) throw BadField(Join(path, key), "must be finite");
    return static_cast<float>(d);
}

bool Flag(const json& obj, std::string_view key, const std::string& path, bool fallback) {
    const json* v = Optional(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw BadField(Join(path, key), "must be true or false");
    return v->get<bool>();
}

const json& Array(const json& obj, std::string_view key, const std::string& path, bool required) {
    // Being static, the shared empty array can be returned by reference, and callers can loop over
    // an absent optional list without a null test.
    static const json kEmpty = json::array();
    const json* v = Optional(obj, key);
    if (!v) {
        if (required) throw BadField(Join(path, key), "missing");
        return kEmpty;
    }
    if (!v->is_array()) throw BadField(Join(path, key), "must be an array");
    return *v;
}

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

class ControllerReader {
public:
    explicit ControllerReader(AnimatorController& c) : c_(c) {}

    // Parameters must be stored before any layer is read: speedParameter and the conditions look
    // them up in c_ by name.
    void Read(const json& root) {
        ExpectObject(root, "");
        CheckKeys(root, "", {"parameters", "layers"});
        const json& params = Array(root, "parameters", "", false);
        for (std::size_t i = 0; i < params.size(); ++i) readParameter(params[i], Index("parameters", i));
        const json& layers = Array(root, "layers", "", true);
        if (layers.empty()) throw BadField("layers", "a controller needs at least one layer");
        for (std::size_t i = 0; i < layers.size(); ++i) readLayer(layers[i], Index("layers", i));
    }

private:
    void readParameter(const json& j, const std::string& path) {
        ExpectObject(j, path);
        CheckKeys(j, path, {"name", "type", "default"});
        AnimatorParameter p;
        p.name = Text(j, "name", path);
        // The lookup sees only the parameters stored so far, so of two equal names the second is
        // reported, under its own index.
        if (c_.FindParameter(p.name) >= 0) throw BadField(Join(path, "name"), "duplicate parameter \"" + p.name + "\"");
        const std::string type = Text(j, "type", path);
        if (type == "float")
            p.type = AnimatorParameterType::Float;
        else if (type == "int")
            p.type = AnimatorParameterType::Int;
        else if (type == "bool")
            p.type = AnimatorParameterType::Bool;
        else if (type == "trigger")
            p.type = AnimatorParameterType::Trigger;
        else
            throw BadField(Join(path, "type"), "must be int, float, bool or trigger, not \"" + type + "\"");
        // The default is read according to the type settled above. Without one, the initial values
        // of AnimatorParameter stand.
        if (const json* d = Optional(j, "default")) {
            const std::string at = Join(path, "default");
            switch (p.type) {
                case AnimatorParameterType::Float: p.defaultFloat = Number(j, "default", path, 0); break;
                case AnimatorParameterType::Int:
                    // A number written as 1.0 is stored as a real by the JSON library and is
                    // refused here, though a float parameter would take it.
                    if (!d->is_number_integer()) throw BadField(at, "must be an integer");
                    p.defaultInt = d->get<int>();
                    break;
                case AnimatorParameterType::Bool: p.defaultBool = Flag(j, "default", path, false); break;
                case AnimatorParameterType::Trigger: throw BadField(at, "a trigger has no default");
            }
        }
        // The position in this vector is the index that conditions and speedParameter hold, so
        // entries must not be reordered or removed afterwards.
        c_.parameters_.push_back(std::move(p));
    }

    // The layer is built in a local and appended once complete. Until then it is not in
    // c_.layers_, which is why the helpers below receive it as an argument.
    void readLayer(const json& j, const std::string& path) {
        ExpectObject(j, path);
        CheckKeys(j, path, {"name", "weight", "defaultState", "states", "transitions"});
        AnimatorLayerDef layer;
        layer.name = Text(j, "name", path);
        if (c_.FindLayer(layer.name) >= 0) throw BadField(Join(path, "name"), "duplicate layer \"" + layer.name + "\"");
        layer.weight = Number(j, "weight", path, 1);
        if (layer.weight < 0 || layer.weight > 1) throw BadField(Join(path, "weight"), "must lie in [0, 1]");
        const json& states = Array(j, "states", path, true);
        if (states.empty()) throw BadField(Join(path, "states"), "a layer needs at least one state");
        // readState is given the half-filled layer: it needs the layer's name for fullPath and the
        // states read so far to spot a duplicate.
        for (std::size_t i = 0; i < states.size(); ++i)
            layer.states.push_back(readState(states[i], Index(Join(path, "states"), i), layer));
        // When the field is absent, defaultState keeps its initial 0, the first state, which
        // exists because an empty list was refused above.
        if (Optional(j, "defaultState")) {
            const std::string name = Text(j, "defaultState", path);
            layer.defaultState = stateIndex(layer, name);
            if (layer.defaultState < 0) throw BadField(Join(path, "defaultState"), "unknown state \"" + name + "\"");
        }
        const json& transitions = Array(j, "transitions", path, false);
        // Two lists split the transitions without disturbing the file order inside each group. A
        // to B, Any to C, B to A, Any to D ends up as Any to C, Any to D, A to B, B to A.
        std::vector<AnimatorTransition> any, others;
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            AnimatorTransition t = readTransition(transitions[i], Index(Join(path, "transitions"), i), layer);
            (t.from == AnimatorTransition::kAny ? any : others).push_back(std::move(t));
        }
        layer.transitions = std::move(any);
        layer.transitions.insert(layer.transitions.end(), others.begin(), others.end());
        c_.layers_.push_back(std::move(layer));
    }

    // Does the work of FindState for a layer that is still under construction and so has no index
    // yet.
    static int stateIndex(const AnimatorLayerDef& layer, std::string_view name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;
    }

    AnimatorStateDef readState(const json& j, const std::string& path, const AnimatorLayerDef& layer) {
        ExpectObject(j, path);
        CheckKeys(j, path, {"name", "length", "loop", "speed", "speedParameter", "events"});
        AnimatorStateDef s;
        s.name = Text(j, "name", path);
        if (stateIndex(layer, s.name) >= 0) throw BadField(Join(path, "name"), "duplicate state \"" + s.name + "\"");
        s.fullPath = layer.name + "." + s.name;
        s.length = Number(j, "length", path, 1);
        // Shorter clips would loop thousands of times per frame.
        if (!(s.length >= 0.001f)) throw BadField(Join(path, "length"), "must be at least 0.001 seconds");
        s.loop = Flag(j, "loop", path, false);
        s.speed = Number(j, "speed", path, 1);
        if (Optional(j, "speedParameter")) {
            const std::string name = Text(j, "speedParameter", path);
            s.speedParameter = c_.FindParameter(name);
            if (s.speedParameter < 0)
                throw BadField(Join(path, "speedParameter"), "unknown parameter \"" + name + "\"");
            // The speed is multiplied by the parameter's float value, so an int or bool parameter
            // is refused here instead of being misread during play.
            if (c_.parameters_[s.speedParameter].type != AnimatorParameterType::Float)
                throw BadField(Join(path, "speedParameter"), "\"" + name + "\" is not a float parameter");
        }
        const json& events = Array(j, "events", path, false);
        for (std::size_t i = 0; i < events.size(); ++i)
            s.events.push_back(readEvent(events[i], Index(Join(path, "events"), i)));
        // The sort must be stable so that events at the same time keep their file order: a at 0.5,
        // b at 0.2 and c at 0.5 become b, a, c.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
        return s;
    }

    static AnimationEventDef readEvent(const json& j, const std::string& path) {
        ExpectObject(j, path);
        CheckKeys(j, path, {"time", "function", "int", "float", "string"});
        AnimationEventDef e;
        // Number would quietly turn a missing time into 0, so presence is tested separately.
        if (!Optional(j, "time")) throw BadField(Join(path, "time"), "missing");
        e.time = Number(j, "time", path, 0);
        if (e.time < 0 || e.time > 1) throw BadField(Join(path, "time"), "must lie in [0, 1]");
        e.function = Text(j, "function", path);
        if (const json* v = Optional(j, "int")) {
            if (!v->is_number_integer()) throw BadField(Join(path, "int"), "must be an integer");
            e.arg.integer = v->get<int>();
        }
        e.arg.number = Number(j, "float", path, 0);
        if (const json* v = Optional(j, "string")) {
            // Text is not used for this field because an empty string is a valid argument.
            if (!v->is_string()) throw BadField(Join(path, "string"), "must be a string");
            e.arg.text = v->get<std::string>();
        }
        return e;
    }

    AnimatorTransition readTransition(const json& j, const std::string& path, const AnimatorLayerDef& layer) {
        ExpectObject(j, path);
        CheckKeys(j, path,
                  {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"});
        AnimatorTransition t;
        const std::string from = Text(j, "from", path);
        // "Any" leaves from at its initial kAny. The word is therefore reserved as a source: a
        // state of that name could be a target but not be named here.
        if (from != "Any") {
            t.from = stateIndex(layer, from);
            if (t.from < 0) throw BadField(Join(path, "from"), "unknown state \"" + from + "\"");
        }
        const std::string to = Text(j, "to", path);
        t.to = stateIndex(layer, to);
        if (t.to < 0) throw BadField(Join(path, "to"), "unknown state \"" + to + "\"");
        t.hasExitTime = Flag(j, "hasExitTime", path, false);
        // Without a value the exit time is 1, one full length of the clip. There is no upper
        // bound, so 2.5 is accepted too.
        t.exitTime = Number(j, "exitTime", path, 1);
        if (t.exitTime < 0) throw BadField(Join(path, "exitTime"), "must not be negative");
        t.duration = Number(j, "duration", path, 0);
        if (t.duration < 0) throw BadField(Join(path, "duration"), "must not be negative");
        t.offset = Number(j, "offset", path, 0);
        if (t.offset < 0 || t.offset > 1) throw BadField(Join(path, "offset"), "must lie in [0, 1]");
        t.canTransitionToSelf = Flag(j, "canTransitionToSelf", path, false);
        const json& conds = Array(j, "conditions", path, false);
        for (std::size_t i = 0; i < conds.size(); ++i)
            t.conditions.push_back(readCondition(conds[i], Index(Join(path, "conditions"), i)));
        // It would fire on every frame.
        if (t.conditions.empty() && !t.hasExitTime)
            throw BadField(Join(path, "conditions"), "a transition needs conditions or an exit time");
        return t;
    }

    // Resolves the parameter first, since its type decides which modes are allowed and whether a
    // threshold must be present.
    AnimatorCondition readCondition(const json& j, const std::string& path) {
        ExpectObject(j, path);
        CheckKeys(j, path, {"parameter", "mode", "threshold"});
        AnimatorCondition c;
        const std::string name = Text(j, "parameter", path);
        c.parameter = c_.FindParameter(name);
        if (c.parameter < 0) throw BadField(Join(path, "parameter"), "unknown parameter \"" + name + "\"");
        const AnimatorParameterType type = c_.parameters_[c.parameter].type;
        const std::string mode = Text(j, "mode", path);
        using M = AnimatorConditionMode;
        static const std::map<std::string, M, std::less<>> kModes = {
            {"If", M::If},     {"IfNot", M::IfNot},   {"Greater", M::Greater},
            {"Less", M::Less}, {"Equals", M::Equals}, {"NotEquals", M::NotEquals}};
        auto it = kModes.find(mode);
        if (it == kModes.end())
            throw BadField(Join(path, "mode"),
                           "must be If, IfNot, Greater, Less, Equals or NotEquals, not \"" + mode + "\"");
        c.mode = it->second;
        // Triggers are tested like bools, so both take If and IfNot and neither takes a threshold.
        const bool boolean = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        bool fits = false;
        // Only fitting pairs of mode and type pass: Greater on a float does, Greater on a bool
        // does not, and Equals on a float does not either, as exact comparison is kept for ints.
        switch (c.mode) {
            case M::If:
            case M::IfNot: fits = boolean; break;
            case M::Greater:
            case M::Less: fits = !boolean; break;
            case M::Equals:
            case M::NotEquals: fits = type == AnimatorParameterType::Int; break;
        }
        if (!fits)
            throw BadField(Join(path, "mode"),
                           mode + " does not apply to the " + TypeName(type) + " parameter \"" + name + "\"");
        if (!boolean) {
            // A forgotten threshold would otherwise become 0 through the fallback and silently
            // compare against the wrong value.
            if (!Optional(j, "threshold")) throw BadField(Join(path, "threshold"), "missing");
            c.threshold = Number(j, "threshold", path, 0);
        } else if (Optional(j, "threshold")) {
            throw BadField(Join(path, "threshold"), "If and IfNot take no threshold");
        }
        return c;
    }

    // Borrowed from Parse, which owns the controller for as long as the reader runs.
    AnimatorController& c_;
};

// The reader refuses duplicate names, so at most one entry can match. The result is the same index
// that conditions and speedParameter store.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view shortName) const {
    // The range test lets a failed FindLayer be passed straight in: layer -1 simply gives -1
    // again. The name compared is the state's own, not its fullPath.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == shortName) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view source,
                                                                    std::string* error) {
    auto fail = [&](const std::string& msg) -> std::shared_ptr<const AnimatorController> {
        if (error) *error = std::string(source) + ": " + msg;
        return nullptr;
    };
    std::string why;
    auto parsed = ParseJson(text, source, &why);
    if (!parsed) {
        // ParseJson was given source itself, so its message is passed on as it stands and does not
        // go through fail.
        if (error) *error = why;
        return nullptr;
    }
    const json& root = *parsed;
    auto c = std::make_shared<AnimatorController>();
    std::string name(source);
    // The controller is named after its source: "controllers/player.json" loses its folder, then
    // its ending, and becomes "player". The size test keeps a source of just ".json" from ending
    // up with an empty name.
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
    c->name_ = std::move(name);
    // A throw leaves the controller half filled, but both handlers return null and the object is
    // dropped, so callers see either a whole controller or none. BadField must be caught first
    // because it also derives from std::exception.
    try {
        ControllerReader(*c).Read(root);
    } catch (const BadField& e) {
        return fail((e.path.empty() ? std::string("(top)") : e.path) + ": " + e.what());
    } catch (const std::exception& e) {
        return fail(std::string("bad value: ") + PrintableText(e.what(), 160));
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name, std::string* error) {
    // The relative path serves both to find the text and as the source named in messages.
    const std::string path = "controllers/" + std::string(name) + ".json";
    const auto text = Resources::LoadText(path);
    if (!text) {
        if (error) *error = path + ": cannot be read";
        return nullptr;
    }
    return Parse(*text, path, error);
}

namespace {
// Failures are stored beside successes, with their message, so that a broken controller is read
// and parsed only once. The std::less<> comparison lets Get search with a string_view without
// building a string.
struct ControllerCache {
    struct Entry {
        std::shared_ptr<const AnimatorController> controller;
        std::string error;
        bool logged = false;
    };
    std::map<std::string, Entry, std::less<>> loaded;
};
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Get(std::string_view name, std::string* error) {
    auto& cache = ProcessSingleton<ControllerCache>::Instance().loaded;
    auto it = cache.find(name);
    if (it == cache.end()) {
        ControllerCache::Entry e;
        // Load writes its message into the entry even when the caller passed no error pointer, so
        // a later call can still report the cause.
        e.controller = Load(name, &e.error);
        it = cache.emplace(std::string(name), std::move(e)).first;
    }
    ControllerCache::Entry& e = it->second;
    if (!e.controller) {
        // Handing the message to a caller does not set logged. If the first call asks for the
        // error and the second does not, the second still writes the one log line.
        if (error) {
            *error = e.error;
        } else if (!e.logged) {
            e.logged = true;
            LogSystem::Logger::Error("Animator controller " + e.error);
        }
    }
    return e.controller;
}

}  // namespace hl
