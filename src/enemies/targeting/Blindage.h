#pragma once
// An enemy's cover record: which cover node a candidate point stands behind, the node's physics
// layer (an enemy only crouches behind covers on the Empty layer) and which of the cover's
// points it is.
#include <string>

#include "platform/Vector3.h"
#include "platform/bt/OrderedMap.h"

namespace hl {

struct Blindage {
    static constexpr int kCentre = 0;
    static constexpr int kLeft = 1;
    static constexpr int kRight = 2;

    std::string name;
    int layer = 0;
    int point = kCentre;

    bool operator==(const Blindage&) const = default;
};

// The cover record of each candidate point, in the order the points were built.
using BlindageMap = OrderedMap<Vector3, Blindage>;

// The tree-file type name of a point-to-Blindage variable.
inline constexpr const char* kBlindageMapType = "blindageMap";

// Makes "blindageMap" a tree variable type; safe to call again.
void RegisterBlindageVarType();

}  // namespace hl
