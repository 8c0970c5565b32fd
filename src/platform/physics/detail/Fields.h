/*
 * Turns JSON values into the plain types components store. Each reader checks the JSON type before
 * converting and sends a mismatch to badField, which builds the message and throws. requireObject
 * is the matching check for the whole set of fields, made before single ones are looked up.
 */
#pragma once
// Reading component fields from scene and prefab entries. A value of the wrong kind throws
// std::invalid_argument naming the component and the field.
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Vector3.h"

namespace hl::physics_detail {

// Being noreturn lets readVector3 end in this call without a return value.
[[noreturn]] inline void badField(std::string_view component, std::string_view field, std::string_view why) {
    throw std::invalid_argument(std::string(component) + ": field \"" + std::string(field) + "\" " + std::string(why));
}

inline float readFloat(std::string_view component, std::string_view field, const nlohmann::json& v) {
    // Whole numbers pass too, so 1 is read as 1.0f.
    if (!v.is_number()) badField(component, field, "must be a number");
    return v.get<float>();
}

inline bool readBool(std::string_view component, std::string_view field, const nlohmann::json& v) {
    if (!v.is_boolean()) badField(component, field, "must be true or false");
    return v.get<bool>();
}

inline int readInt(std::string_view component, std::string_view field, const nlohmann::json& v) {
    // Looks at how the number is stored, not its value: 2 passes but 2.0 is refused.
    if (!v.is_number_integer()) badField(component, field, "must be a whole number");
    return v.get<int>();
}

// [x, y, z] or {"x": .., "y": .., "z": ..}.
inline Vector3 readVector3(std::string_view component, std::string_view field, const nlohmann::json& v) {
    if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    // The size test also refuses an object with extra keys beside x, y and z.
    if (v.is_object() && v.size() == 3 && v.contains("x") && v.contains("y") && v.contains("z") &&
        v["x"].is_number() && v["y"].is_number() && v["z"].is_number())
        return {v["x"].get<float>(), v["y"].get<float>(), v["z"].get<float>()};
    badField(component, field, "must be [x, y, z]");
}

inline void requireObject(std::string_view component, const nlohmann::json& fields) {
    if (!fields.is_object()) throw std::invalid_argument(std::string(component) + ": fields must be an object");
}

}  // namespace hl::physics_detail
