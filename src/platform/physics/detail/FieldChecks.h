#pragma once
// Value checks for component fields read from scene and prefab entries.
#include <string>
#include <string_view>

#include "platform/scene/FieldReader.h"

namespace hl::physics_detail {

// A length, speed or the like: a negative one throws FieldError.
inline float NonNegativeField(std::string_view name, float v) {
    if (v < 0) throw FieldError("field \"" + std::string(name) + "\" must not be negative");
    return v;
}

}  // namespace hl::physics_detail
