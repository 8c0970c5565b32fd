#pragma once
// Advertising: rewarded videos that answer with an outcome, and interstitials without reward.
#include <functional>
#include <string>

namespace hl {

enum class AdOutcome { Completed, Skipped, Failed };

class AdService {
public:
    using VideoCallback = std::function<void(AdOutcome)>;

    virtual ~AdService() = default;
    // Asks for the rewarded video of a placement; `done` is called from Pump, never from here.
    // Only Completed earns the reward.
    virtual void RequestRewardedVideo(const std::string& placement, VideoCallback done) = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual void Pump() = 0;
};

}  // namespace hl
