#pragma once
// A scripted payment service for tests: paid, failed, duplicated, late, or answering with an
// id or price other than the one asked. Each purchase takes the next script (or the default).
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AnswerQueue.h"
#include "platform/services/PaymentService.h"

namespace hl {

struct FakePaymentScript {
    std::string result = "1";
    int skipPumps = 0;  // pumps that pass before the first answer
    int answers = 1;    // 0: never answered; 2: answered again on the following pump
    std::optional<std::string> id;     // answer with this id instead of the asked one
    std::optional<std::string> price;  // answer with this price instead of the asked one
    std::string method = "fake";
    std::string code;

    static FakePaymentScript Paid() { return {}; }
    static FakePaymentScript Failed(std::string code = "failed") {
        FakePaymentScript s;
        s.result = "0";
        s.code = std::move(code);
        return s;
    }
    static FakePaymentScript Late(int skipPumps) {
        FakePaymentScript s;
        s.skipPumps = skipPumps;
        return s;
    }
    static FakePaymentScript Duplicated() {
        FakePaymentScript s;
        s.answers = 2;
        return s;
    }
    static FakePaymentScript Never() {
        FakePaymentScript s;
        s.answers = 0;
        return s;
    }
    static FakePaymentScript WrongId(std::string id) {
        FakePaymentScript s;
        s.id = std::move(id);
        return s;
    }
    static FakePaymentScript WrongPrice(std::string price) {
        FakePaymentScript s;
        s.price = std::move(price);
        return s;
    }
};

class FakePayment final : public PaymentService {
public:
    void Script(FakePaymentScript s) { scripts_.push_back(std::move(s)); }
    void SetDefault(FakePaymentScript s) { default_ = std::move(s); }

    void Purchase(const PurchaseRequest& request, Callback answer) override {
        requests_.push_back(request);
        FakePaymentScript s = default_;
        if (!scripts_.empty()) {
            s = std::move(scripts_.front());
            scripts_.pop_front();
        }
        if (!answer) return;
        const PaymentAnswer a{s.id.value_or(request.id), s.result, s.price.value_or(request.price), s.method, s.code};
        for (int i = 0; i < s.answers; ++i) answers_.Post([answer, a] { answer(a); }, s.skipPumps + i);
    }
    void Pump() override { answers_.Pump(); }

    const std::vector<PurchaseRequest>& Requests() const { return requests_; }
    bool HasPendingAnswers() const { return !answers_.Empty(); }

private:
    std::deque<FakePaymentScript> scripts_;
    FakePaymentScript default_;
    std::vector<PurchaseRequest> requests_;
    AnswerQueue answers_;
};

}  // namespace hl
