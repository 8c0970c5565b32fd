#pragma once
// Where a named button shows now, front-most and answering touches: a canvas point where a touch
// reaches it. For anything that presses buttons as a finger would (the bot, the desktop keys,
// the headless road).
#include <optional>
#include <string>
#include <vector>

#include "platform/Vector3.h"

namespace hl {

// The first of `names` that shows; empty when none does.
std::optional<Vector2> FindButtonSpot(const std::vector<std::string>& names);

}  // namespace hl
