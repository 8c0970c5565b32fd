#pragma once
// Redeeming a gift code: the redeem service checks the code and answers with its contents; the
// game refuses a code this player already used, records the code, and only then grants.
#include <functional>
#include <string>

#include "platform/services/RedeemService.h"

namespace hl {

enum class EN_CdKeyResult {
    e_Granted,         // recorded and granted
    e_Refused,         // the service refused the code
    e_AlreadyUsed,     // this player redeemed it before
    e_NothingToGrant,  // no entry of the code could be granted; not recorded
    e_NotRecorded,     // the code could not be stored, so nothing was granted
};

class CdKeyRedeem {
public:
    using Callback = std::function<void(EN_CdKeyResult)>;

    // Sends the code to the redeem service; `done` runs with the outcome when it answers.
    static void Submit(const std::string& code, Callback done);
    // One answer of the service for a code the player typed.
    static EN_CdKeyResult OnAnswer(const RedeemAnswer& answer, const std::string& typed);
};

}  // namespace hl
