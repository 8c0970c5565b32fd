#include "platform/render/Presentation.h"

#include <atomic>

namespace hl::Presentation {
namespace {
// A property of the process, not of a battle: a process reset leaves it as the front end set it.
std::atomic<bool> drawn{false};
}  // namespace

bool Drawn() { return drawn.load(std::memory_order_relaxed); }
void SetDrawn(bool on) { drawn.store(on, std::memory_order_relaxed); }

}  // namespace hl::Presentation
