/*
 * Holds the current mode in one process-wide slot, which reads NONE until the first
 * SetCurrentGameMode.
 */
#include "arena/GameMode.h"

#include "platform/ProcessState.h"

namespace hl {

namespace {
struct CurrentMode {
    E_MODE mode = E_MODE::NONE;
};
CurrentMode& current() { return ProcessSingleton<CurrentMode>::Instance(); }
}  // namespace

E_MODE CurrentGameMode() { return current().mode; }
void SetCurrentGameMode(E_MODE mode) { current().mode = mode; }

}  // namespace hl
