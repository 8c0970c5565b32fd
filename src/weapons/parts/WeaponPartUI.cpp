/*
 * Turns the four buttons of the part screen into upgrade calls on the weapon manager and each
 * answer into one feedback value. The selection is kept in the manager's CurPartIndex, so the
 * buttons act on whatever part it names. Show subscribes to profile changes and to paid raises,
 * and Hide drops both. Feedback leaves through report, except for a purchase answered at once,
 * whose raise the listener has reported already.
 */
#include "weapons/parts/WeaponPartUI.h"

#include "data/EventName.h"
#include "profile/shop/BuyManager.h"
#include "profile/shop/PopUpRequests.h"
#include "weapons/WeaponDataManager.h"

namespace hl {
namespace {

WeaponDataManager& weapons() { return WeaponDataManager::Instance(); }

}  // namespace

void WeaponPartUI::Show() {
    m_onDataChange = EventBus::Global().listen<ev::PLAYERDATACHANGE>([this] { OnceUpdate(); });
    m_onRaised = EventBus::Global().listen<WeaponDataManager::PartsRaised>([this](int weaponId) {
        // A payment can be answered after the player has turned to another weapon; that raise is
        // not shown here.
        if (weaponId != weapons().getWeaponId()) return;
        OnceUpdate();
        report(EN_PartScreenFeedback::e_LevelUp);
    });
    OnceUpdate();
}

void WeaponPartUI::Hide() {
    m_onDataChange.reset();
    m_onRaised.reset();
}

int WeaponPartUI::SelectedPart() const { return static_cast<int>(weapons().CurPartIndex); }

void WeaponPartUI::UpdatePartInfoUI(int part) {
    // A bad number leaves the old selection and its rows as they are.
    if (!FindWeaponPartInfo(part)) return;
    weapons().ChoosePart(static_cast<EN_WEAPONPART>(part));
    // The rows are read by config id, not by part number, so the number is translated first.
    weapons().ChosePartByWeapon(weapons().GetPartTrueID(part));
}

void WeaponPartUI::OnceUpdate() { UpdatePartInfoUI(SelectedPart()); }

EN_PartScreenFeedback WeaponPartUI::report(EN_PartScreenFeedback feedback) {
    if (m_sink) m_sink(feedback);
    return feedback;
}

EN_PartScreenFeedback WeaponPartUI::UpgradePart() {
    EventBus::Global().send<ev::GUIDE_FINISH>(kGuideGoldButton);
    switch (weapons().WeaponPartUpgrade(SelectedPart())) {
        case EN_PartUpgradeResult::e_Upgraded:
            return report(EN_PartScreenFeedback::e_LevelUp);
        case EN_PartUpgradeResult::e_FailedRoll:
            // Paid but unlucky: offering gold now would read as "not enough gold".
            return report(EN_PartScreenFeedback::e_UpgradeFailed);
        case EN_PartUpgradeResult::e_NoMaterials:
            PopUpRequests::Current().Show(EN_PopUpRequest::e_CustomDialog, kNoMaterialsText);
            return report(EN_PartScreenFeedback::e_NoMaterials);
        case EN_PartUpgradeResult::e_NoGold:
            PopUpRequests::Current().Show(EN_PopUpRequest::e_ABigGold);
            return report(EN_PartScreenFeedback::e_GoldOffer);
        // e_AtTop, e_NotOffered and e_NoPart land here: nothing was charged and nothing is
        // offered.
        default:
            return report(EN_PartScreenFeedback::e_None);
    }
}

EN_PartScreenFeedback WeaponPartUI::DiamondUpgrade() {
    switch (weapons().QuickPartUpgrade(SelectedPart())) {
        case EN_PartUpgradeResult::e_Upgraded:
            return report(EN_PartScreenFeedback::e_LevelUp);
        case EN_PartUpgradeResult::e_NoDiamonds:
            BuyManager::ShowDiamondGift();
            return report(EN_PartScreenFeedback::e_DiamondOffer);
        default:
            return report(EN_PartScreenFeedback::e_None);
    }
}

EN_PartScreenFeedback WeaponPartUI::afterPurchase(bool waiting, bool raised) {
    if (waiting) return report(EN_PartScreenFeedback::e_Purchasing);
    // Answered at once (a free build): a raise has been reported already by the purchase.
    return raised ? EN_PartScreenFeedback::e_LevelUp : report(EN_PartScreenFeedback::e_None);
}

EN_PartScreenFeedback WeaponPartUI::OnceUpgrade() {
    const int part = SelectedPart();
    if (!weapons().BuyOncePartMax(part)) return report(EN_PartScreenFeedback::e_None);
    // Both are asked only after the purchase call, since an answer inside it has already ended the
    // wait and raised the part.
    return afterPurchase(weapons().IsOncePartMaxWaiting(), weapons().IsWeaponPartMax(part));
}

EN_PartScreenFeedback WeaponPartUI::ClickAllButton() {
    if (!weapons().BuyAllPartsMax()) return report(EN_PartScreenFeedback::e_None);
    return afterPurchase(weapons().IsAllPartsMaxWaiting(), weapons().IsWeaponPartAllMax());
}

}  // namespace hl
