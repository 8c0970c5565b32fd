/*
 * Counts the spawner's active enemies that project to the left or right of the camera's view and
 * shows or hides one picture for each side. Start finds both pictures and refreshes once, and
 * Update then repeats the refresh on a countdown. Each refresh recounts from zero, steps one
 * shared blink and hands both sides to showSide, which sets sprite and alpha.
 */
#include "battle/spawner/EnemyLevelTips.h"

#include <algorithm>

#include "arena/SceneLookup.h"
#include "battle/spawner/EnemyBornManager.h"
#include "enemies/model/EnemyModel.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Widgets.h"

namespace hl {

void EnemyLevelTips::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("normalSprite", normalSprite);
    r.Read("bomberSprite", bomberSprite);
}

void EnemyLevelTips::Start() {
    m_leftImage = SceneLookup::GetBelow<Image>(gameObject(), "enemyTipsLeft");
    m_rightImage = SceneLookup::GetBelow<Image>(gameObject(), "enemyTipsRight");
    Refresh();
    m_untilRefresh = kRefresh;
}

void EnemyLevelTips::Update() {
    m_untilRefresh -= Time::deltaTime();
    if (m_untilRefresh > 0) return;
    // Adding the interval instead of assigning it carries the overshoot over: at -0.02 the next
    // wait is 0.08 s.
    m_untilRefresh += kRefresh;
    Refresh();
}

void EnemyLevelTips::Refresh() {
    m_left = m_right = 0;
    int leftBombers = 0, rightBombers = 0;
    EnemyBornManager* spawner = EnemyBornManager::Instance();
    const Camera* cam = Camera::main();
    // Without a spawner or a main camera both counts stay 0, so both pictures are hidden below.
    if (spawner && cam) {
        const float width = static_cast<float>(cam->pixelWidth());
        for (Transform* t : spawner->GetActiveEnemys()) {
            const float x = cam->WorldToScreenPoint(t->position()).x;
            const auto* enemy = t->gameObject().GetComponent<EnemyModel>();
            const bool bomber = enemy && enemy->enemy_type == kBomberType;
            // An enemy exactly at 0 or at the full width counts as on screen.
            if (x < 0) {
                ++m_left;
                leftBombers += bomber;
            } else if (x > width) {
                ++m_right;
                rightBombers += bomber;
            }
        }
    }
    // One clock for both pictures.
    m_blink += Time::deltaTime();
    const float span = m_fading ? kFadeOut : kFadeIn;
    // While fading out, m_blink 0.35 of 0.7 gives t 0.5 and alpha 0.5; the cap keeps alpha within
    // 0 to 1.
    const float t = std::min(m_blink / span, 1.0f);
    m_alpha = m_fading ? 1.0f - t : t;
    if (t >= 1.0f) {
        m_fading = !m_fading;
        m_blink = 0;
    }
    showSide(m_leftImage, m_left, leftBombers);
    showSide(m_rightImage, m_right, rightBombers);
}

void EnemyLevelTips::showSide(Image* image, int count, int bombers) {
    if (!image) return;
    if (count == 0) {
        image->SetColor(image->color().WithAlpha(0));
        return;
    }
    image->sprite = bombers > 0 ? bomberSprite : normalSprite;
    image->SetColor(image->color().WithAlpha(m_alpha));
}

}  // namespace hl
