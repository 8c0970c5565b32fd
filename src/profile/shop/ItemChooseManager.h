#pragma once
// The pre-battle item board: three item slots and the battle-buff draw (rows "1" to "4" of
// item_shop). A slot's price is taken in the unit it shows; the slot the current tutorial step
// names is free.
#include <array>
#include <string>
#include <string_view>

#include "data/GameDefine.h"

namespace hl {

class Random;

// One slot as the board shows it.
struct ItemChooseSlot {
    int itemId = -1;
    int itemNumber = 0;  // items per purchase
    int count = 0;       // held (item slots only)
    EN_UnitType unit = EN_UnitType::UnitDiamond;  // the coin icon for gold, else the diamond icon
    int listPrice = -1;  // out_price
    int cost = 0;        // what a purchase takes now (the VIP discount on diamonds)
    bool free = false;   // the current tutorial step names this slot
    std::string priceText;
    bool locked = false;
    std::string unlockWord;
};

// The board's looks. All optional.
class ItemChooseView {
public:
    virtual ~ItemChooseView() = default;
    virtual void Refresh() {}
    virtual void PlayPurchaseEffect(int slot) {}
    // Plays the buff effect. True when the effect will call showBuffInterface as it ends;
    // otherwise the panel is shown at once.
    virtual bool PlayBuffEffect() { return false; }
    virtual void ShowBuffPanel() {}
};

class ItemChooseManager {
public:
    static constexpr int kSlotCount = 4;
    static constexpr int kBuffSlot = 4;
    // The control lock gating each slot.
    static constexpr std::array<int, kSlotCount> kLockNumbers{11, 4, 7, 2};
    // The tutorial step finished by buying slot 1, 2, 3.
    static constexpr std::array<int, 3> kItemGuideFinish{44, 42, 43};
    static constexpr int kBuffGuideFinish = 11;
    static constexpr int kBuffPanelGuideStart = 10;
    static constexpr int kBoardGuideStart = 35;
    static constexpr std::string_view kFreeText = "Free";

    explicit ItemChooseManager(ItemChooseView* view = nullptr, Random* random = nullptr);

    // The board opens: tells the tutorial and fills the slots.
    void Start();
    void RefreshPrice();
    void RefreshItemNum();

    // Buys one pack of slot 1..3; false when nothing was bought.
    bool addItemNum(int slot);
    // Draws a battle buff (slot 4); false when nothing was drawn.
    bool buyBuff();
    // The buff effect ended: the buff panel opens.
    void showBuffInterface();
    // Hands the drawn buff to the profile for the next battle.
    void setPlayerBuffStatus();

    // The buff of a draw of 1..103: 20 each for 601..605, then 606, 607, 608. 0 outside.
    static int BuffOfDraw(int draw);

    const ItemChooseSlot& Slot(int slot) const { return m_slots[static_cast<size_t>(slot - 1)]; }

    int m_randBuffType = 0;  // 0: none drawn
    float m_randBuffValue = 0;
    std::string m_randBuffText;
    bool m_buffPanelShown = false;

private:
    ItemChooseSlot readSlot(int slot, int guideBuff) const;
    // Takes the slot's price; false (the offer pop-up shown) when it cannot be paid.
    bool pay(const ItemChooseSlot& s);
    Random& random();

    ItemChooseView* m_view;
    Random* m_random;
    std::array<ItemChooseSlot, kSlotCount> m_slots{};
};

}  // namespace hl
