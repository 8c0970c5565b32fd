#pragma once
// The desktop's advertising: a rewarded video is a short card the front end shows (or the
// headless runner finishes at once); nothing is fetched from anywhere.
#include <optional>
#include <string>

#include "platform/services/AdService.h"
#include "platform/services/AnswerQueue.h"

namespace hl {

class LocalAds final : public AdService {
public:
    // One video at a time: asking while one is showing fails the new request.
    void RequestRewardedVideo(const std::string& placement, VideoCallback done) override;
    void ShowInterstitial(const std::string& placement) override;
    void Pump() override { answers_.Pump(); }

    // The placement of the video being shown, if any.
    const std::optional<std::string>& ShowingVideo() const { return showing_; }
    // Ends the shown video; its answer arrives on the next Pump. False when none is showing.
    bool FinishVideo(AdOutcome outcome);

    int InterstitialCount() const { return interstitials_; }
    const std::string& LastInterstitial() const { return lastInterstitial_; }

private:
    AnswerQueue answers_;
    std::optional<std::string> showing_;
    VideoCallback done_;
    int interstitials_ = 0;
    std::string lastInterstitial_;
};

}  // namespace hl
