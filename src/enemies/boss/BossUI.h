#pragma once
// The boss panel of the battle screen: the four-colour health bar (BossKingBlood), its name and
// quarter count, and the overlay shown when the king's axe strikes (BossUIMgr). The panel is made
// hidden the first time a boss needs it, below the battle interface when there is one.
#include <map>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace hl {

class Slider;
class Text;

enum class SliderColor { Red = 0, Org = 1, Yel = 2, Green = 3, Num = 4 };

class BossKingBlood final : public Component {
public:
    static constexpr float kQuarter = 25.0f;

    // Every direct child with a slider, keyed 0, 1, 2 ... in child order (Red, Org, Yel, Green).
    std::map<int, Ref<Slider>> m_dSlider;
    Ref<Text> m_name;
    std::string m_names;
    Ref<Text> m_count;
    float count = 0;
    float m_max = 0;
    float m_cur = 0;

    void Awake() override;
    // Finds the sliders and texts below it.
    void Collect();

    void Init(float max, std::string_view name);
    void ResetSlider();

    const std::string& Name() const { return m_names; }
    void SetName(std::string_view name);
    float Count() const { return count; }
    void SetCount(float n);
    float Max() const { return m_max; }
    void SetMax(float max) { m_max = max; }
    float Cur() const { return m_cur; }
    // Redraws the bar: the quarters below the hit points full, the one they fall in partly, the
    // ones above empty.
    void SetCur(float hp);

    // A quarter's slider value (-1 when there is no such slider).
    float Quarter(SliderColor c) const;

private:
    void setQuarter(SliderColor c, float v);
};

class BossUIMgr final : public Component {
public:
    static constexpr std::string_view kResource = "battleui/BossUI";
    static constexpr float kAxeTime = 2.0f;

    Ref<GameObject> m_tranAxe;
    Ref<BossKingBlood> m_kingBlood;

    // The battle's panel, made hidden when there is none yet.
    static BossUIMgr* Get();
    // The battle's panel if one was made.
    static BossUIMgr* Current();

    void Awake() override;
    void OnDestroy() override;
    // Finds the axe overlay and the bar (adding its component when missing).
    void Bind();

    BossKingBlood* KingBlood() const { return m_kingBlood.get(); }
    // The axe overlay for 2 s; nothing while it already shows.
    void SetAxeEff();
    void DestroyAxe();
    void SetVisible(bool shown);
    bool Visible() const;
};

// Where battle widgets of the bosses go: the battle interface's canvas (null without one).
GameObject* BattleInterfaceCanvas();

void RegisterBossUIComponents();

}  // namespace hl
