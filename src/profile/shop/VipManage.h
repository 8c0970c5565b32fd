#pragma once
// The VIP pack's bonuses: each getter gives the bonus while the pack is owned, else the
// neutral value.
namespace hl {

class VipManage {
public:
    static VipManage& Instance();
    static VipManage& GetInstance() { return Instance(); }

    static constexpr float m_diamondDiscount = 0.8f;
    static constexpr float m_expAdd = 0.5f;
    static constexpr float m_goldAdd = 0.2f;
    static constexpr float m_diamondAdd = 1.0f;
    static constexpr float m_scoreAdd = 0.1f;

    void SetIsBuyVip(bool bought) { m_isBuyVip = bought; }
    bool GetIsBuyVip() const { return m_isBuyVip; }

    float GetDiamondDiscount() const { return m_isBuyVip ? m_diamondDiscount : 1.0f; }
    float GetExpAdd() const { return m_isBuyVip ? m_expAdd : 0.0f; }
    float GetGoldAdd() const { return m_isBuyVip ? m_goldAdd : 0.0f; }
    float GetDiamondAdd() const { return m_isBuyVip ? m_diamondAdd : 0.0f; }
    float GetScoreAdd() const { return m_isBuyVip ? m_scoreAdd : 0.0f; }

    // What a diamond price costs: the list price times the discount, truncated (99 -> 79 with
    // VIP). Every diamond charge goes through here, so the discount is applied exactly once.
    // A price of 0 or less (or not a number) costs nothing.
    int DiamondCost(float listPrice) const;

private:
    bool m_isBuyVip = false;
};

}  // namespace hl
