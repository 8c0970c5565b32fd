/*
 * Holds one rewarded video at a time: a request stores its callback, FinishVideo turns it into a
 * queued answer, and Pump delivers it.
 */
#include "platform/services/LocalAds.h"

#include <utility>

namespace hl {

void LocalAds::RequestRewardedVideo(const std::string& placement, VideoCallback done) {
    if (showing_) {
        if (done) answers_.Post([done = std::move(done)] { done(AdOutcome::Failed); });
        return;
    }
    showing_ = placement;
    done_ = std::move(done);
}

bool LocalAds::FinishVideo(AdOutcome outcome) {
    if (!showing_) return false;
    // Freed here, not at delivery, so the next video can be requested before this answer is
    // pumped.
    showing_.reset();
    if (auto done = std::exchange(done_, nullptr)) answers_.Post([done = std::move(done), outcome] { done(outcome); });
    return true;
}

void LocalAds::ShowInterstitial(const std::string& placement) {
    ++interstitials_;
    lastInterstitial_ = placement;
}

}  // namespace hl
