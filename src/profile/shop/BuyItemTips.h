#pragma once
// The in-battle offer of avatar bombs (item 901), opened by the skill button when none is left.
// Buying pays first; without the diamonds the purchase waits in the pending queue and the
// diamond board opens. The offer closes either way.
#include <string>

#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

// What the offer sells: item_use row 901 and the picture of items row 901, unless a
// "CreateBuyTips" event replaced it.
struct BuyTipsItem {
    int itemId = 0;
    int itemNum = 0;     // items per purchase
    float price = 0;     // diamonds, before the VIP discount
    int itemType = 0;
    std::string name;
    std::string describe;
    std::string pic;
};

class BuyItemTips : public Component {
public:
    static constexpr int kItemId = 901;

    void Awake() override;
    void OnDestroy() override;

    // Reads the offer of item 901.
    void initData();
    // True when bought and granted now; false when queued or refused.
    bool BuyClick();
    // Tells the battle the offer was bought (BUYITEMS). Needs no offer, so a queued purchase
    // completed after the offer closed can still report.
    static void SuccessBuy();

    const BuyTipsItem& Item() const { return m_buyItem; }

private:
    BuyTipsItem m_buyItem;
    Subscription m_onCreate;
};

}  // namespace hl
