/*
 * Keeps six platform services in one process-wide registry of shared pointers and fills an empty
 * slot with an offline implementation when its accessor is called. Install swaps what a slot
 * holds, so the next accessor call returns the new service. Pump visits four of the slots in a
 * fixed order and lets each service there deliver its answers. Dropping the registry empties all
 * slots together, and the accessors then start over with offline services.
 */
#include "platform/services/Services.h"

#include "platform/ProcessState.h"
#include "platform/services/LocalAds.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalNetworkTime.h"
#include "platform/services/LocalPaymentSandbox.h"
#include "platform/services/LocalPush.h"
#include "platform/services/LocalRedeemCodes.h"

namespace hl {
namespace {

struct Registry {
    std::shared_ptr<AdService> ads;
    std::shared_ptr<PaymentService> payment;
    std::shared_ptr<NetworkTimeService> time;
    std::shared_ptr<RedeemService> redeem;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<PushService> push;
};

Registry& registry() { return ProcessSingleton<Registry>::Instance(); }

// Callers name Offline, and T follows from the slot. The reference is borrowed from the slot, so
// don't keep it across an Install or a process reset: either may destroy the service.
template <class Offline, class T>
T& orOffline(std::shared_ptr<T>& slot) {
    if (!slot) slot = std::make_shared<Offline>();
    return *slot;
}

}  // namespace

AdService& Services::Ads() { return orOffline<LocalAds>(registry().ads); }
PaymentService& Services::Payment() { return orOffline<LocalPaymentSandbox>(registry().payment); }
NetworkTimeService& Services::NetworkTime() { return orOffline<LocalNetworkTime>(registry().time); }
RedeemService& Services::Redeem() { return orOffline<LocalRedeemCodes>(registry().redeem); }
AnalyticsService& Services::Analytics() { return orOffline<LocalAnalytics>(registry().analytics); }
PushService& Services::Push() { return orOffline<LocalPush>(registry().push); }

void Services::Install(std::shared_ptr<AdService> s) { registry().ads = std::move(s); }
void Services::Install(std::shared_ptr<PaymentService> s) { registry().payment = std::move(s); }
void Services::Install(std::shared_ptr<NetworkTimeService> s) { registry().time = std::move(s); }
void Services::Install(std::shared_ptr<RedeemService> s) { registry().redeem = std::move(s); }
void Services::Install(std::shared_ptr<AnalyticsService> s) { registry().analytics = std::move(s); }
void Services::Install(std::shared_ptr<PushService> s) { registry().push = std::move(s); }

namespace {
// The slot is read again before each pump and held by a copy while it runs: an answer may
// install another service, or reset the process, under us.
template <class T>
void pumpSlot(std::shared_ptr<T> Registry::*slot) {
    // An earlier answer in the same pump may have reset the process, and calling registry() then
    // would build a new registry just to find it empty.
    if (!ProcessSingleton<Registry>::Exists()) return;
    // An empty slot is skipped, not filled: pumping does not create services.
    if (std::shared_ptr<T> s = registry().*slot) s->Pump();
}
}  // namespace

void Services::Pump() {
    // A pump from inside an answer would deliver out of order; the running one goes on.
    static bool pumping = false;
    if (pumping) return;
    pumping = true;
    pumpSlot(&Registry::ads);
    pumpSlot(&Registry::payment);
    pumpSlot(&Registry::time);
    pumpSlot(&Registry::redeem);
    pumping = false;
}

}  // namespace hl
