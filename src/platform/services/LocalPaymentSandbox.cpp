/*
 * Keeps purchases in a waiting list until Confirm or Cancel removes them and queues a paid or
 * unpaid answer. Refused requests skip the list but use the same queue, so their answers also
 * arrive from Pump.
 */
#include "platform/services/LocalPaymentSandbox.h"

#include <algorithm>
#include <utility>

namespace hl {

void LocalPaymentSandbox::Purchase(const PurchaseRequest& request, Callback answer) {
    // An id is busy only while it waits; once finished it can be purchased again, even before its
    // answer is pumped.
    const bool busy = std::any_of(waiting_.begin(), waiting_.end(),
                                  [&](const Waiting& w) { return w.request.id == request.id; });
    if (request.id.empty() || busy) {
        post(std::move(answer), {request.id, "0", request.price, kMethod, busy ? "busy" : "invalid"});
        return;
    }
    waiting_.push_back({request, std::move(answer)});
}

std::vector<PurchaseRequest> LocalPaymentSandbox::Pending() const {
    std::vector<PurchaseRequest> out;
    out.reserve(waiting_.size());
    for (const auto& w : waiting_) out.push_back(w.request);
    return out;
}

bool LocalPaymentSandbox::Confirm(const std::string& id) { return finish(id, true); }
bool LocalPaymentSandbox::Cancel(const std::string& id) { return finish(id, false); }

bool LocalPaymentSandbox::finish(const std::string& id, bool paid) {
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.request.id == id; });
    if (it == waiting_.end()) return false;
    // Moved out first because the erase invalidates the iterator. With the entry gone, a second
    // Confirm or Cancel for it returns false.
    Waiting w = std::move(*it);
    waiting_.erase(it);
    // The answer echoes what was asked; the price is never taken from anywhere else.
    post(std::move(w.answer), {w.request.id, paid ? "1" : "0", w.request.price, kMethod, paid ? "" : "cancelled"});
    return true;
}

void LocalPaymentSandbox::post(Callback answer, PaymentAnswer a) {
    // A purchase without a callback still waits and can be finished; it just queues nothing.
    if (!answer) return;
    answers_.Post([answer = std::move(answer), a = std::move(a)] { answer(a); });
}

}  // namespace hl
