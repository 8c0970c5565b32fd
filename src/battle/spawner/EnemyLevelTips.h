#pragma once
// The off-screen enemy arrows of the battle interface: the pictures "enemyTipsLeft" and
// "enemyTipsRight" blink while living enemies stand off that side of the screen, with the
// bomber sprite when a bomber is among them. Refreshed every 0.1 s of game time.
#include <string>

#include "platform/Component.h"

namespace hl {

class Image;

class EnemyLevelTips final : public Component {
public:
    static constexpr float kRefresh = 0.1f;
    static constexpr float kFadeOut = 0.7f;
    static constexpr float kFadeIn = 0.3f;
    static constexpr int kBomberType = 7;

    // Fields: "normalSprite", "bomberSprite".
    void Deserialize(const nlohmann::json& fields) override;
    void Start() override;
    void Update() override;

    // One refresh now.
    void Refresh();
    int leftCount() const { return m_left; }
    int rightCount() const { return m_right; }

    std::string normalSprite = "enemyTips";
    std::string bomberSprite = "enemyTipsBomber";

private:
    void showSide(Image* image, int count, int bombers);

    Image* m_leftImage = nullptr;
    Image* m_rightImage = nullptr;
    float m_untilRefresh = 0;
    // The blink both pictures share: fading out (from 1) or in (from 0), and how far along.
    bool m_fading = true;
    float m_blink = 0;
    float m_alpha = 1;
    int m_left = 0;
    int m_right = 0;
};

}  // namespace hl
