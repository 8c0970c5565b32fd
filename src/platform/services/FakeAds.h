#pragma once
// A scripted advertising service for tests. Each video request takes the next script (or the
// default one): which outcome, after how many pumps, and how many times it is answered.
#include <deque>
#include <string>
#include <vector>

#include "platform/services/AdService.h"
#include "platform/services/AnswerQueue.h"

namespace hl {

struct FakeAdScript {
    AdOutcome outcome = AdOutcome::Completed;
    int skipPumps = 0;  // pumps that pass before the first answer
    int answers = 1;    // 0: never answered; 2: answered again on the following pump

    static FakeAdScript Completes(int skipPumps = 0) { return {AdOutcome::Completed, skipPumps, 1}; }
    static FakeAdScript Skipped() { return {AdOutcome::Skipped, 0, 1}; }
    static FakeAdScript Fails() { return {AdOutcome::Failed, 0, 1}; }
    static FakeAdScript Twice(AdOutcome o = AdOutcome::Completed) { return {o, 0, 2}; }
    static FakeAdScript Never() { return {AdOutcome::Completed, 0, 0}; }
};

class FakeAds final : public AdService {
public:
    void Script(FakeAdScript s) { scripts_.push_back(s); }
    void SetDefault(FakeAdScript s) { default_ = s; }

    void RequestRewardedVideo(const std::string& placement, VideoCallback done) override {
        videoRequests_.push_back(placement);
        FakeAdScript s = default_;
        if (!scripts_.empty()) {
            s = scripts_.front();
            scripts_.pop_front();
        }
        if (!done) return;
        for (int i = 0; i < s.answers; ++i) answers_.Post([done, o = s.outcome] { done(o); }, s.skipPumps + i);
    }
    void ShowInterstitial(const std::string& placement) override { interstitials_.push_back(placement); }
    void Pump() override { answers_.Pump(); }

    const std::vector<std::string>& VideoRequests() const { return videoRequests_; }
    const std::vector<std::string>& Interstitials() const { return interstitials_; }
    bool HasPendingAnswers() const { return !answers_.Empty(); }

private:
    std::deque<FakeAdScript> scripts_;
    FakeAdScript default_;
    std::vector<std::string> videoRequests_;
    std::vector<std::string> interstitials_;
    AnswerQueue answers_;
};

}  // namespace hl
