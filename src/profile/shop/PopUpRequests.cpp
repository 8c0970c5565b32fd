/*
 * Keeps the process-wide pop-up receiver and creates a PopUpLog when none is installed.
 */
#include "profile/shop/PopUpRequests.h"

#include "platform/ProcessState.h"

namespace hl {

namespace {
struct Installed {
    std::shared_ptr<PopUpRequests> popUps;
};
Installed& installed() { return ProcessSingleton<Installed>::Instance(); }
}  // namespace

PopUpRequests& PopUpRequests::Current() {
    auto& slot = installed().popUps;
    // Also runs after Install(nullptr), which leaves the slot empty until the next call.
    if (!slot) slot = std::make_shared<PopUpLog>();
    return *slot;
}

void PopUpRequests::Install(std::shared_ptr<PopUpRequests> popUps) { installed().popUps = std::move(popUps); }

}  // namespace hl
