/*
 * Keeps a mutex-guarded list of hooks, which a reset takes whole and runs newest first.
 */
#include "platform/ProcessState.h"

#include <vector>

namespace hl {
namespace {
std::mutex& hooksMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& hooks() {
    static std::vector<std::function<void()>> h;
    return h;
}
}  // namespace

void registerProcessReset(std::function<void()> hook) {
    std::lock_guard lock(hooksMutex());
    hooks().push_back(std::move(hook));
}

void resetProcessState() {
    std::vector<std::function<void()>> taken;
    {
        std::lock_guard lock(hooksMutex());
        // Taking the list lets hooks run unlocked, so one may register again without deadlock.
        taken.swap(hooks());
    }
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) (*it)();
}

}  // namespace hl
