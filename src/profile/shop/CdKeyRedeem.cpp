#include "profile/shop/CdKeyRedeem.h"

#include <vector>

#include "data/GameDefine.h"
#include "platform/Log.h"
#include "platform/services/Services.h"
#include "profile/SaveManager.h"
#include "profile/shop/BuyManager.h"

namespace hl {

namespace {
using LogSystem::Logger;
}  // namespace

void CdKeyRedeem::Submit(const std::string& typed, Callback done) {
    // One spelling per code from here on: the service is asked, and the record kept, in it.
    const std::string code = NormalizeRedeemCode(typed);
    Services::Redeem().Submit(code, [code, done = std::move(done)](const RedeemAnswer& answer) {
        const EN_CdKeyResult result = OnAnswer(answer, code);
        if (done) done(result);
    });
}

EN_CdKeyResult CdKeyRedeem::OnAnswer(const RedeemAnswer& answer, const std::string& typed) {
    if (!answer.Accepted()) return EN_CdKeyResult::e_Refused;
    // The service may answer in a spelling of its own; "gift", "GIFT" and " gift" are one code
    // to the record, whatever the service does with them.
    const std::string code = NormalizeRedeemCode(answer.code.empty() ? typed : answer.code);
    if (code.empty()) return EN_CdKeyResult::e_Refused;
    SaveManager& save = SaveManager::Instance();
    if (save.IsHaveCdKeyInDB(code)) {
        Logger::Info("CdKeyRedeem: code " + code + " was already redeemed");
        return EN_CdKeyResult::e_AlreadyUsed;
    }
    std::vector<RedeemEntry> grants;
    for (const RedeemEntry& e : answer.contents) {
        if (BuyManager::IsValidCdKeyEntry(static_cast<EN_ObjectType>(e.objectType), e.objectId, e.objectNum)) {
            grants.push_back(e);
        } else {
            Logger::Error("CdKeyRedeem: code " + code + " holds an entry that cannot be granted (type " +
                          std::to_string(e.objectType) + ", id " + std::to_string(e.objectId) + ", amount " +
                          std::to_string(e.objectNum) + ")");
        }
    }
    if (grants.empty()) return EN_CdKeyResult::e_NothingToGrant;
    // Recorded before anything is handed out: a crash in between loses the gift, never repeats it.
    if (!save.SaveCdKeyInDB(code) || !save.IsHaveCdKeyInDB(code)) return EN_CdKeyResult::e_NotRecorded;
    for (const RedeemEntry& e : grants) {
        BuyManager::GetInstance().AddObjByCdkey(static_cast<EN_ObjectType>(e.objectType), e.objectId, e.objectNum);
    }
    return EN_CdKeyResult::e_Granted;
}

}  // namespace hl
