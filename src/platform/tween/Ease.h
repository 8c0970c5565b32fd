#pragma once
// Ease curves: progress in [0, 1] in, eased progress out (0 at 0, 1 at 1; Back and Elastic
// overshoot in between).
#include <string_view>

namespace hl {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// t is clamped to [0, 1] first.
float EaseValue(Ease ease, float t);
// "OutBack" -> Ease::OutBack; false for an unknown name.
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace hl
