/*
 * Passes each purchase offer to the installed handler, or queues it while there is none.
 */
#include "combat/items/ItemOffers.h"

#include <utility>

#include "platform/ProcessState.h"

namespace hl {

namespace {

struct OfferState {
    std::function<void(ItemOfferKind)> handler;
    std::vector<ItemOfferKind> kept;
};

OfferState& state() { return ProcessSingleton<OfferState>::Instance(); }

}  // namespace

void ItemOffers::Show(ItemOfferKind kind) {
    OfferState& s = state();
    if (s.handler)
        s.handler(kind);
    else
        s.kept.push_back(kind);
}

// Offers queued earlier are not replayed to the new handler; whoever installs it has to collect
// them with Take.
void ItemOffers::Install(std::function<void(ItemOfferKind)> handler) { state().handler = std::move(handler); }

std::vector<ItemOfferKind> ItemOffers::Take() { return std::exchange(state().kept, {}); }

}  // namespace hl
