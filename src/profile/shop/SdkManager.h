#pragma once
// Money purchases and their answers. A purchase is granted only when the payment service answers
// a purchase this process asked for, with result "1" and the price that was asked, and only the
// first answer counts. Only the free build (build setting SDK 0) answers its own purchases, and
// any build a kind priced 0.
#include <map>
#include <string>
#include <string_view>

#include "profile/shop/KindsInfo.h"

namespace hl {

class SdkManager {
public:
    enum class EN_BuyStart {
        e_Refused,   // not asked: that kind is already waiting for its answer
        e_Answered,  // the free build, or a price of 0: answered and granted at once
        e_Waiting,   // handed to the payment service
    };
    static constexpr std::string_view kFreeMethod = "free";

    static SdkManager& Instance();

    // Asks for a money purchase of a kind whose goods row is `info`.
    EN_BuyStart Buy(EN_KindType kind, const KindsInfo& info);

    // The payment service's answer. Always sends BUYSTATE first. A paid answer to a waiting
    // purchase at its price is completed and reported as SDKPAYHANDLE (kind, e_success); any
    // other answer to a waiting purchase is reported e_failed; an answer to nothing waiting
    // (never asked, or already answered) changes nothing and reports nothing.
    void BuyCallBack(const std::string& id, const std::string& result, const std::string& price,
                     const std::string& method, const std::string& code);

    bool IsWaiting(EN_KindType kind) const;
    // The price text a kind is asked at: "6", "6.5", "0.99".
    static std::string PriceText(float price);

private:
    struct Waiting {
        EN_KindType kind;
        std::string price;
    };
    static bool samePrice(std::string_view asked, std::string_view answered);

    std::map<std::string, Waiting, std::less<>> m_waiting;
};

}  // namespace hl
