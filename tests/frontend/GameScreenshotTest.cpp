// The game's own screens rendered offscreen the way `holdline --screenshot` does, from the
// shipped assets: not blank, and every plainly visible widget in its own colour where the widget
// tree puts it.
#include <gtest/gtest.h>

#include "GameShotFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderData.h"

using namespace hl;
using namespace hl::gfx;

namespace {

using hl::test::Pixel;

class GameScreenshot : public hl::test::GameShotFixture {};

}  // namespace

TEST_F(GameScreenshot, TheMenuShowsItsWidgets) {
    if (!Shoot("MenuScene", 5)) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    ExpectVariety(8);
    EXPECT_GE(CheckVisibleWidgets(), 5);
    // The campaign button in particular, where the layout puts it.
    GameObject* campaign = GameObject::Find("SceneButton");
    ASSERT_NE(campaign, nullptr);
    const hl::Rect r = RectTransform::CanvasRectOf(*campaign);
    const hl::Color c = campaign->GetComponent<hl::Image>()->color();
    const Pixel p = At({r.x + 4, r.y + 4});
    EXPECT_NEAR(p[0], c.r * 255, 3);
    EXPECT_NEAR(p[1], c.g * 255, 3);
    EXPECT_NEAR(p[2], c.b * 255, 3);
}

TEST_F(GameScreenshot, ABattleSceneShowsTheYardThroughItsCamera) {
    if (!Shoot("PlayScene_Yard", 5, 1)) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    ExpectVariety(12);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // Where the centre of a solid prop lands, something solid is drawn (that prop or one in
    // front of it), not the camera's background.
    const hl::Color bg = cam->backgroundColor();
    const std::vector<UISystem::Item> widgets = UISystem::Exists() ? UISystem::Instance().DrawList()
                                                                   : std::vector<UISystem::Item>{};
    int props = 0, drawn = 0;
    for (GameObject* root : Engine::Instance().scene().roots())
        for (MeshRenderer* m : root->GetComponentsInChildren<MeshRenderer>()) {
            if (m->primitive == PrimitiveType::Plane || m->color.a < 1) continue;
            const Vector3 centre = m->localToWorldMatrix().GetPosition();
            const Vector3 screen = cam->WorldToScreenPoint(centre);
            const Vector2 at{screen.x, 720 - screen.y};
            if (screen.z < cam->nearClipPlane() + 0.5f || at.x < 1 || at.y < 1 || at.x >= 1279 || at.y >= 719) continue;
            bool underWidget = false;  // only widgets that draw something hide a prop
            for (const auto& w : widgets) underWidget = underWidget || (w.rect.Contains(at) && !BuildWidgetFrame({w}).Empty());
            if (underWidget) continue;
            ++props;
            const Pixel p = At({at.x, at.y});
            drawn += std::abs(p[0] - bg.r * 255) + std::abs(p[1] - bg.g * 255) + std::abs(p[2] - bg.b * 255) > 12 ? 1 : 0;
        }
    EXPECT_GE(props, 10) << "the camera sees too little of the yard to judge";
    EXPECT_EQ(drawn, props);
    if (UISystem::Exists()) CheckVisibleWidgets();
}
