/*
 * Offers a reward for watching an advert and pays it when the service answers. OnBuyClick makes a
 * VideoRequest that the board and the answer callback share, so the answer can arrive after the
 * board has been closed. The callback marks the request answered, grants, announces the change,
 * and then closes the board that is still waiting for this very request.
 */
#include "profile/EnergyBuyBoard.h"

#include <utility>

#include "data/EventName.h"
#include "data/GameDefine.h"
#include "platform/EventBus.h"
#include "platform/services/Services.h"
#include "profile/EnergyMgr.h"
#include "profile/shop/AddObjectManager.h"

namespace hl {

// Type and amount are copied here so that paying out needs nothing from the board, which may be
// gone by then.
struct UIBuyEnergy::VideoRequest {
    int type;
    int amount;
    bool answered = false;
};

UIBuyEnergy::UIBuyEnergy(std::string title, int type, int amount)
    : m_title(std::move(title)), m_type(type), m_amount(amount) {}

std::string UIBuyEnergy::Tip() const { return "观看视频获得" + m_title; }

bool UIBuyEnergy::WaitingForVideo() const { return m_pending && !m_pending->answered; }

// The request is stored before the service is called, so an immediate answer finds it in m_pending
// and can close the board. That destroys this object, so nothing may touch members after the call,
// and the callback must not capture `this`.
void UIBuyEnergy::OnBuyClick() {
    if (WaitingForVideo()) return;
    auto request = std::make_shared<VideoRequest>(VideoRequest{m_type, m_amount});
    m_pending = request;
    Services::Ads().RequestRewardedVideo(
        kPlacement, [request, mgr = EnergyMgr::Instance().AliveToken()](AdOutcome outcome) {
            // One answer per request: a service that answers twice pays once.
            if (request->answered || mgr.expired()) return;
            request->answered = true;
            if (outcome != AdOutcome::Completed) return;
            Grant(request->type, request->amount);
            EventBus::Global().send<ev::PLAYERDATACHANGE>();
            EnergyMgr& energy = EnergyMgr::Instance();
            if (UIBuyEnergy* board = energy.BuyBoard(); board && board->m_pending == request) energy.CloseBuyBoard();
        });
}

void UIBuyEnergy::Grant(int type, int amount) {
    switch (type) {
        case kEnergy:
            EnergyMgr::Instance().BuyEnergy(amount);
            break;
        case kGold:
            AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectGold, 0, amount});
            break;
        case kDiamonds:
            AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectDiamond, 0, amount});
            break;
        default:
            break;
    }
}

}  // namespace hl
