// What the battle shows on the desktop beyond its objects, drawn offscreen from small scenes
// built the way the battle builds them: the crosshair's colour over what it sights, the sniper
// scope, and the aim path of a held grenade or rocket.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "OffscreenWindow.h"
#include "combat/camera/CrossHairSight.h"
#include "combat/items/ThrowGrenades.h"
#include "combat/role/PlayerData.h"
#include "data/Layers.h"
#include "frontend/FrameRenderer.h"
#include "frontend/view/BattleView.h"
#include "frontend/view/GameFrame.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using namespace hl::gfx;

namespace {

using Pixel = std::array<uint8_t, 4>;

class BattleViewTest : public hl::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);  // the project's layers
    }

    // The main camera at (0, 1, 0) looking along +z, the crosshair's sight on a child of it as
    // on the player's rig.
    Camera* MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("Main Camera");
        go->transform().SetPosition({0, 1, 0});
        Camera* cam = go->AddComponent<Camera>();
        cam->SetBackgroundColor({0.2f, 0.3f, 0.5f, 1});
        sight_ = GameObject::Create("CrossHairSight", go)->AddComponent<CrossHairSight>();
        return cam;
    }

    // A solid box in the world, on `layer`, with a collider its size.
    GameObject* MakeBox(const char* name, int layer, Vector3 at, Vector3 size, hl::Color color) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
        auto* mesh = go->AddComponent<MeshRenderer>();
        mesh->primitive = PrimitiveType::Box;
        mesh->size = size;
        mesh->color = color;
        return go;
    }

    // The battle interface's crosshair at the canvas centre, made after the camera rig as the
    // spawner makes the interface.
    hl::Image* MakeCrosshair() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* cross = GameObject::Create("Crosshair", canvas);
        cross->AddComponent<RectTransform>()->sizeDelta = {120, 120};
        cross->AddComponent<CrosshairColorChange>();
        GameObject* crouch = GameObject::Create("CrouchCrosshair", cross);
        auto* rt = crouch->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        GameObject* image = GameObject::Create("crossHairImage", crouch);
        image->AddComponent<RectTransform>()->sizeDelta = {40, 40};
        hl::Image* img = image->AddComponent<hl::Image>();
        img->sprite = "battle/crosshair_crouch";
        img->SetColor({1, 1, 1, 0.8f});
        return img;
    }

    // A player in first person with a sniper rifle that zooms to `aimFov`.
    PlayerData* MakeSniper(float aimFov) {
        PlayerData* pd = GameObject::Create("Police")->AddComponent<PlayerData>();
        HeroWeaponData rifle;
        rifle.wpn_ID = 1201;
        rifle.wpn_type = static_cast<int>(EN_WPN_TYPE::E_SNIPE);
        rifle.aim_fov = aimFov;
        pd->Init(HeroData{}, {rifle, rifle, rifle});
        pd->m_IsFirst = true;
        return pd;
    }

    // Renders the running scene; false when this machine has no offscreen GL.
    bool Render() {
        if (!window_) {
            window_ = OpenOffscreenWindow(1280, 720, &error_);
            if (!window_) return false;
            if (!renderer_.Init(*window_, FontOptions{}, &error_)) return false;
        }
        DrawGameFrame(renderer_, Engine::Instance().scene(), 1.0 / 60);
        shot_ = renderer_.Capture();
        if (const char* dir = std::getenv("HOLDLINE_SHOTS")) {
            static int n = 0;
            WritePng(std::filesystem::path(dir) / ("battle_view_" + std::to_string(n++) + ".png"), shot_, nullptr);
        }
        return shot_.Valid();
    }
    Pixel At(Vec2 canvas) const {
        const Vec2 p = renderer_.PixelMapping().ToSurface(canvas);
        return shot_.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    static void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60)), 1.0f / 60); }

    CrossHairSight* sight_ = nullptr;
    std::unique_ptr<Window> window_;
    FrameRenderer renderer_;
    std::string error_;
    gfx::Image shot_;
};

bool Reddish(Pixel p) { return p[0] > 190 && p[1] < 70 && p[2] < 70; }
bool Whitish(Pixel p) { return p[0] > 190 && p[1] > 190 && p[2] > 190; }
bool Bright(Pixel p) { return p[0] > 100 && p[1] > 100 && p[2] > 100; }
bool Dark(Pixel p) { return p[0] < 12 && p[1] < 12 && p[2] < 12; }

}  // namespace

TEST_F(BattleViewTest, TheCrosshairTurnsRedOverAnEnemyAndWhiteOffIt) {
    MakeCamera();
    GameObject* enemy = MakeBox("enemy", Layers::Get().Enemy, {0, 1, 8}, {3, 3, 1}, {0.25f, 0.25f, 0.25f, 1});
    hl::Image* cross = MakeCrosshair();
    // Left of the crosshair's centre, on its left arm.
    const Vec2 arm{640 - 15, 360};
    Seconds(0.3f);
    if (!Render()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here (" << error_ << ")";
    EXPECT_EQ(cross->color(), (hl::Color{1, 0, 0, 1}));
    EXPECT_TRUE(Reddish(At(arm))) << "the arm over the enemy";
    // The arms leave the middle open: the enemy shows through it.
    const Pixel middle = At({640 + 8, 360 + 8});
    EXPECT_LT(middle[0], 90);

    enemy->transform().SetPosition({0, -50, 8});
    Seconds(0.3f);
    ASSERT_TRUE(Render());
    EXPECT_TRUE(Whitish(At(arm))) << "off the enemy";
}

TEST_F(BattleViewTest, TheScopeOpensAsTheViewNarrows) {
    struct Case {
        float fov, rest, aim, amount;
    };
    const Case cases[] = {
        {45, 45, 20, 0}, {20, 45, 20, 1}, {32.5f, 45, 20, 0.5f}, {10, 45, 20, 1}, {50, 45, 20, 0},
        {15, 45, 45, 1},  // a rifle that does not zoom still shows its scope once the view is narrower
        {45, 45, 45, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ScopeAmount(c.fov, c.rest, c.aim), c.amount, 1e-5f) << c.fov << " " << c.rest << " " << c.aim;
}

TEST_F(BattleViewTest, TheScopeDarkensTheEdgesAndLeavesTheMiddle) {
    Camera* cam = MakeCamera();
    MakeBox("wall", Layers::Get().Default, {0, 1, 30}, {200, 200, 1}, {0.9f, 0.9f, 0.9f, 1});
    PlayerData* player = MakeSniper(20);
    const Vec2 corners[] = {{4, 4}, {1276, 4}, {4, 716}, {1276, 716}, {640, 10}, {640 - kScopeRadius - 20, 360}};
    const Vec2 inside[] = {{640 + 100, 360 + 100}, {640 - 200, 360 - 40}, {640 + 40, 360 - 200}};

    cam->SetFieldOfView(20);
    if (!Render()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here (" << error_ << ")";
    for (Vec2 p : corners) EXPECT_TRUE(Dark(At(p))) << p.x << "," << p.y;
    for (Vec2 p : inside) EXPECT_TRUE(Bright(At(p))) << p.x << "," << p.y;

    // Out of first person, or with the view back at its rest width, the edges show the scene.
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        player->m_IsFirst = step == 1;
        cam->SetFieldOfView(step == 0 ? 20.0f : 45.0f);
        ASSERT_TRUE(Render());
        for (Vec2 p : corners) EXPECT_TRUE(Bright(At(p))) << p.x << "," << p.y;
    }
}

TEST_F(BattleViewTest, AHeldItemShowsItsPathToTheSightPoint) {
    Camera* cam = MakeCamera();
    sight_->m_sightPoint = {2, 0, 12};
    const Vector3 eye = cam->transform().position();
    struct Case {
        const char* button;
        std::size_t segments;
        gfx::Color color;
    };
    for (const Case c : {Case{"item_2", static_cast<std::size_t>(kLobSegments), kGrenadeAimColor},
                         Case{"item_1", 1u, kRocketAimColor}}) {
        SCOPED_TRACE(c.button);
        GameObject* go = GameObject::Create(c.button);
        ThrowGrenades* button = go->AddComponent<ThrowGrenades>();
        DrawList3D lines;
        AddItemAim(eye, cam->transform().rotation(), lines);
        EXPECT_TRUE(lines.lines.empty()) << "nothing shows while the item is not held";

        button->m_isCatchGrenades = true;
        AddItemAim(eye, cam->transform().rotation(), lines);
        ASSERT_EQ(lines.lines.size(), c.segments);
        EXPECT_EQ(lines.lines.front().color, c.color);
        EXPECT_LT((lines.lines.front().from - eye).Magnitude(), 1.0f) << "from the hand";
        EXPECT_LT((lines.lines.back().to - sight_->m_sightPoint).Magnitude(), 1e-4f) << "to the sight point";
        go->SetActive(false);
    }
}

TEST_F(BattleViewTest, TheGrenadeLobRisesOverItsFirstHalfAndLandsOnTheTarget) {
    const Vector3 from{0, 1, 0}, to{0, 0, 10};
    struct Case {
        float t;
        Vector3 at;
    };
    const Case cases[] = {
        {0, from}, {1, to}, {0.5f, {0, 0.5f + 2, 5}}, {0.25f, {0, 0.75f + 2 * 0.75f, 2.5f}},
        {0.75f, {0, 0.25f + 2 * (1 - 0.125f), 7.5f}},
    };
    for (const Case& c : cases) {
        const Vector3 p = LobPoint(from, to, 2, c.t);
        EXPECT_LT((p - c.at).Magnitude(), 1e-4f) << c.t;
    }
}

TEST_F(BattleViewTest, AnEnemysLaserSightShowsFromItsMuzzle) {
    Camera* cam = MakeCamera();
    cam->transform().SetPosition({0, 1, -4});
    MakeBox("enemy", Layers::Get().Enemy, {3, 1, 10}, {1, 2, 1}, {0.3f, 0.35f, 0.3f, 1});
    // The sight as the laser prefab has it: red, fading toward its far end, in world points.
    GameObject* muzzle = GameObject::Create("laser");
    auto* laser = muzzle->AddComponent<LineRenderer>();
    laser->startColor = {1, 0.125f, 0.125f, 1};
    laser->endColor = {1, 0.125f, 0.125f, 0.4f};
    laser->SetPositions({{2.4f, 1.5f, 9.4f}, {-3, 0.8f, 2}});
    if (!Render()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here (" << error_ << ")";
    // Somewhere on the line a third of the way along, give or take a pixel of rasterising.
    const Vector3 third = Vector3{2.4f, 1.5f, 9.4f} + (Vector3{-3, 0.8f, 2} - Vector3{2.4f, 1.5f, 9.4f}) * 0.33f;
    const Vector3 screen = cam->WorldToScreenPoint(third);
    int red = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) red += Reddish(At({screen.x + dx, 720 - screen.y + dy})) ? 1 : 0;
    EXPECT_GT(red, 0);
    muzzle->SetActive(false);
    ASSERT_TRUE(Render());
    EXPECT_FALSE(Reddish(At({screen.x, 720 - screen.y})));
}
