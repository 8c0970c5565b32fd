/*
 * Keeps one entry per purchase id between asking for a payment and hearing back. Buy stores the
 * kind and its asked price under the id, then either answers itself or hands the request to the
 * payment service. Both ways end in BuyCallBack, which takes the entry out, checks the answer
 * against it, grants through BuyManager and tells the event bus.
 */
#include "profile/shop/SdkManager.h"

#include <cmath>
#include <cstdio>

#include "data/CSVReader.h"
#include "data/EventName.h"
#include "data/FunctionSwitch.h"
#include "platform/EventBus.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/services/Services.h"
#include "profile/shop/BuyManager.h"

namespace hl {

namespace {
using LogSystem::Logger;
constexpr int kFreeSdk = 0;
}  // namespace

SdkManager& SdkManager::Instance() { return ProcessSingleton<SdkManager>::Instance(); }

// Rounds to two decimals, then strips zeros from the end. The strip stops at the point, so 10 goes
// "10.00", "10.", "10" and keeps its own zero.
std::string SdkManager::PriceText(float price) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(price));
    std::string s = text;
    // "6.00" -> "6", "6.50" -> "6.5"
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

bool SdkManager::samePrice(std::string_view asked, std::string_view answered) {
    const auto a = data::ParseFloat(asked);
    const auto b = data::ParseFloat(answered);
    return a && b && std::fabs(*a - *b) < 0.005f;
}

bool SdkManager::IsWaiting(EN_KindType kind) const { return m_waiting.count(BuyManager::GetBuyIdBuKindId(kind)) > 0; }

SdkManager::EN_BuyStart SdkManager::Buy(EN_KindType kind, const KindsInfo& info) {
    const std::string id = BuyManager::GetBuyIdBuKindId(kind);
    if (m_waiting.count(id)) {
        // The service answers by id: a second request could only be told apart from the first
        // by luck.
        Logger::Warning("SdkManager: kind " + id + " is already waiting for its payment");
        return EN_BuyStart::e_Refused;
    }
    // The free build, and a kind that costs nothing (the revive a video paid for), need no card.
    if (FunctionSwitch::Instance().SDK == kFreeSdk || !(info.goodPrice > 0)) {
        // The entry has to exist before the call, since BuyCallBack ignores an id that is not
        // waiting.
        m_waiting[id] = {kind, "0"};
        BuyCallBack(id, "1", "0", std::string(kFreeMethod), "");
        return EN_BuyStart::e_Answered;
    }
    const std::string price = PriceText(info.goodPrice);
    // Stored before the request goes out, so an answer arriving during the Purchase call itself
    // finds its entry.
    m_waiting[id] = {kind, price};
    Services::Payment().Purchase({id, price, info.decribe}, [](const PaymentAnswer& a) {
        SdkManager::Instance().BuyCallBack(a.id, a.result, a.price, a.method, a.code);
    });
    return EN_BuyStart::e_Waiting;
}

void SdkManager::BuyCallBack(const std::string& id, const std::string& result, const std::string& price,
                             const std::string& method, const std::string& code) {
    EventBus::Global().send<ev::BUYSTATE>();
    const auto it = m_waiting.find(id);
    if (it == m_waiting.end()) {
        Logger::Warning("SdkManager: ignored a payment answer for \"" + id + "\": nothing of that id is waiting");
        return;
    }
    // Copied because erasing invalidates the iterator. The entry goes before the outcome is
    // examined, so a failed or mispriced answer uses it up too and the kind can be bought again.
    const Waiting waiting = it->second;
    m_waiting.erase(it);
    if (result != "1") {
        Logger::Info("SdkManager: kind " + id + " not paid (" + method + " " + code + ")");
        EventBus::Global().send<ev::SDKPAYHANDLE>(waiting.kind, EN_PAYSTATE::e_failed);
        return;
    }
    if (!samePrice(waiting.price, price)) {
        Logger::Error("SdkManager: kind " + id + " answered as paid " + price + " but was asked at " + waiting.price);
        EventBus::Global().send<ev::SDKPAYHANDLE>(waiting.kind, EN_PAYSTATE::e_failed);
        return;
    }
    BuyManager::GetInstance().AddObject(waiting.kind);
    EventBus::Global().send<ev::SDKPAYHANDLE>(waiting.kind, EN_PAYSTATE::e_success);
}

}  // namespace hl
