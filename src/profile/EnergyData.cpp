/*
 * Loads the energy limits, regeneration period and purchase prices from the data tables, with
 * missing limits read as 0 and an unusable period stored as 0, which switches regeneration off.
 */
#include "profile/EnergyData.h"

#include <algorithm>
#include <cmath>

#include "data/tables/Tables.h"
#include "platform/Log.h"

namespace hl {

EnergyData::EnergyData() {
    const auto& renew = data::physical_strength_renew::Instance();
    m_saveLimit = renew.getInt(0, "store_max").value_or(0);
    m_recoverLimitBase = renew.getInt(0, "renew_max").value_or(0);
    m_recoverTime = renew.getFloat(0, "renew_time").value_or(0.0f);
    if (!std::isfinite(m_recoverTime) || m_recoverTime <= 0.0f) {
        LogSystem::Logger::Error("EnergyData: renew_time is not a positive number, energy does not regenerate");
        m_recoverTime = 0.0f;
    }
    m_recoverLimit = m_recoverLimitBase;
    m_curEnergy = std::max(0, m_recoverLimitBase);
    m_buyCount = 1;
    LookUpBuyInfo();
}

// Call it after each change of m_buyCount, or the old price stays in force. Count 3 reads row 3;
// count 14 is clamped to row 10.
void EnergyData::LookUpBuyInfo() {
    const int row = std::clamp(m_buyCount, 1, kLastPriceRow);
    const auto& price = data::physical_strength::Instance();
    m_needDiamond = price.getIntById(row, "cost_diamond");
    m_addEnergy = price.getIntById(row, "buy_strength");
}

}  // namespace hl
