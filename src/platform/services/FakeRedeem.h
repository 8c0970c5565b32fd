#pragma once
// A redeem-code service for tests: codes answer as set, every time they are submitted (reuse is
// the game's to refuse); other codes are refused as unknown.
#include <map>
#include <string>
#include <vector>

#include "platform/services/AnswerQueue.h"
#include "platform/services/RedeemService.h"

namespace hl {

class FakeRedeem final : public RedeemService {
public:
    void SetContents(const std::string& code, std::vector<RedeemEntry> contents) {
        answers_[NormalizeRedeemCode(code)] = {NormalizeRedeemCode(code), std::move(contents), RedeemRefusal::None};
    }
    void SetRefusal(const std::string& code, RedeemRefusal why) {
        answers_[NormalizeRedeemCode(code)] = {NormalizeRedeemCode(code), {}, why};
    }
    void SetSkipPumps(int n) { skipPumps_ = n; }

    void Submit(const std::string& code, Callback answer) override {
        submitted_.push_back(code);
        const std::string key = NormalizeRedeemCode(code);
        RedeemAnswer a{key, {}, key.empty() ? RedeemRefusal::EmptyCode : RedeemRefusal::UnknownCode};
        if (auto it = answers_.find(key); it != answers_.end()) a = it->second;
        if (answer) queue_.Post([answer, a] { answer(a); }, skipPumps_);
    }
    void Pump() override { queue_.Pump(); }

    const std::vector<std::string>& Submitted() const { return submitted_; }

private:
    std::map<std::string, RedeemAnswer> answers_;
    std::vector<std::string> submitted_;
    int skipPumps_ = 0;
    AnswerQueue queue_;
};

}  // namespace hl
