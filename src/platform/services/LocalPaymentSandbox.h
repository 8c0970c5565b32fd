#pragma once
// The desktop's payment service: a local sandbox, no money moves. A purchase waits until the
// player (or the headless runner) confirms or cancels it, and the sandbox answers only
// purchases it was asked for, each exactly once.
#include <string>
#include <vector>

#include "platform/services/AnswerQueue.h"
#include "platform/services/PaymentService.h"

namespace hl {

class LocalPaymentSandbox final : public PaymentService {
public:
    static constexpr const char* kMethod = "sandbox";

    // An empty id, or an id that is already waiting, is answered as not paid.
    void Purchase(const PurchaseRequest& request, Callback answer) override;
    void Pump() override { answers_.Pump(); }

    // The waiting purchases, oldest first.
    std::vector<PurchaseRequest> Pending() const;
    // Answer a waiting purchase as paid / not paid on the next Pump. False for an id not waiting.
    bool Confirm(const std::string& id);
    bool Cancel(const std::string& id);

private:
    struct Waiting {
        PurchaseRequest request;
        Callback answer;
    };
    bool finish(const std::string& id, bool paid);
    void post(Callback answer, PaymentAnswer a);

    std::vector<Waiting> waiting_;
    AnswerQueue answers_;
};

}  // namespace hl
