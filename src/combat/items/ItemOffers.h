#pragma once
// The purchase offers the battle-item buttons open when an item has run out. The screens that
// show them install a handler; until then the requests are kept so none is lost.
#include <functional>
#include <vector>

namespace hl {

enum class ItemOfferKind : int {
    e_RocketProfesser = 12,
    e_BuybulletBoard = 20,
    e_BuyAvatarBombBoard = 21,
    e_AntitankeProfesser = 34,
    e_AntitankPre = 35,
};

class ItemOffers {
public:
    static void Show(ItemOfferKind kind);
    // Null goes back to keeping the requests.
    static void Install(std::function<void(ItemOfferKind)> handler);
    // Hands the kept requests over, oldest first, and forgets them.
    static std::vector<ItemOfferKind> Take();
};

}  // namespace hl
