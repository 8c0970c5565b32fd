#pragma once
// The process-wide platform services. Each starts as the desktop's offline implementation on
// first use; a front end, tool or test installs its own. resetProcessState() drops them all.
#include <memory>

#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/NetworkTimeService.h"
#include "platform/services/PaymentService.h"
#include "platform/services/PushService.h"
#include "platform/services/RedeemService.h"

namespace hl {

class Services {
public:
    static AdService& Ads();
    static PaymentService& Payment();
    static NetworkTimeService& NetworkTime();
    static RedeemService& Redeem();
    static AnalyticsService& Analytics();
    static PushService& Push();

    // Installing nothing goes back to the offline implementation on next use.
    static void Install(std::shared_ptr<AdService> service);
    static void Install(std::shared_ptr<PaymentService> service);
    static void Install(std::shared_ptr<NetworkTimeService> service);
    static void Install(std::shared_ptr<RedeemService> service);
    static void Install(std::shared_ptr<AnalyticsService> service);
    static void Install(std::shared_ptr<PushService> service);

    // Once per frame, from the main loop: delivers the due answers of ads, payment, network
    // time and redeem codes, in that order. A service replaced or reset by an answer it
    // delivers lives until its pump is over.
    static void Pump();
};

}  // namespace hl
