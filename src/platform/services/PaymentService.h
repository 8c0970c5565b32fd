#pragma once
// Real-money purchases. The answer has the shape of the game's buy callback:
// (id, result, price, method, code), where result "1" means paid and anything else means not.
#include <functional>
#include <string>

namespace hl {

struct PurchaseRequest {
    std::string id;     // the goods kind number as text
    std::string price;  // as shown to the player
    std::string title;
};

struct PaymentAnswer {
    std::string id;
    std::string result;
    std::string price;
    std::string method;
    std::string code;

    bool Paid() const { return result == "1"; }
};

class PaymentService {
public:
    using Callback = std::function<void(const PaymentAnswer&)>;

    virtual ~PaymentService() = default;
    // `answer` is called from Pump. A service may misbehave (answer twice, with another id or
    // price); the caller checks the answer against what it asked for.
    virtual void Purchase(const PurchaseRequest& request, Callback answer) = 0;
    virtual void Pump() = 0;
};

}  // namespace hl
