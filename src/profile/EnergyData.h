#pragma once
// The numbers of the energy system: the current energy, its limits, the regeneration period and
// the price of the next diamond purchase.
namespace hl {

class EnergyData {
public:
    // Purchases from the tenth on all cost what the tenth does.
    static constexpr int kLastPriceRow = 10;

    // Reads the limits and the period from row 0 of physical_strength_renew; starts full at the
    // regeneration limit with the first purchase's price.
    EnergyData();

    // Price and amount of the next diamond purchase, for m_buyCount.
    void LookUpBuyInfo();
    // A price row exists for the next purchase (a missing one reads as -1).
    bool HasBuyInfo() const { return m_needDiamond >= 0 && m_addEnergy > 0; }
    // Energy may regenerate: a period that is not positive would pay a point every frame.
    bool CanRegenerate() const { return m_recoverTime > 0.0f; }
    // Regeneration and catch-up stop here; never above the hard cap.
    int RegenCeiling() const { return m_recoverLimit < m_saveLimit ? m_recoverLimit : m_saveLimit; }

    int m_curEnergy = 0;
    int m_saveLimit = 0;
    int m_recoverLimitBase = 0;
    int m_recoverLimit = 0;
    float m_recoverTime = 0.0f;
    int m_buyCount = 1;
    int m_needDiamond = 0;
    int m_addEnergy = 0;
};

}  // namespace hl
