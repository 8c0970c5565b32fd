// The game's own screens rendered offscreen the way `holdline --screenshot` does, from the
// shipped assets: not blank, and every plainly visible widget in its own colour where the widget
// tree puts it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "OffscreenWindow.h"
#include "data/GlobalData.h"
#include "frontend/launch/Launch.h"
#include "frontend/shell/DesktopShell.h"
#include "frontend/view/WidgetView.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderData.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using namespace hl::gfx;

namespace {

using Pixel = std::array<uint8_t, 4>;

class GameScreenshot : public testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        std::string pattern = (std::filesystem::temp_directory_path() / "holdline-shot-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        data_ = pattern;
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    }
    void TearDown() override {
        shell_.reset();
        resetProcessState();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    // Starts the game in `scene` (a battle for campaign level `level`) and renders `frames`
    // frames; false (test skipped) without GL.
    bool Shoot(const std::string& scene, int frames, int level = 0) {
        app::LaunchOptions o;
        o.gotoScene = scene;
        o.dataDir = data_;
        o.checkTables = false;  // the table check has tests of its own
        std::string error;
        EXPECT_TRUE(app::PrepareGame(o, &error)) << error;
        ShellOptions so;
        so.offscreen = true;
        so.fixedStep = true;
        so.sound = false;
        so.frames = frames;
        so.font.extraTexts = app::ScreenTexts();
        shell_ = std::make_unique<DesktopShell>();
        if (!shell_->Open(so, &error)) {
            shell_.reset();
            return false;
        }
        KeepLoadedLibrariesMapped();
        if (level > 0) GlobalData::Instance().m_levelNum = level;
        EXPECT_TRUE(app::LoadFirstScene(o, &error)) << error;
        shell_->Run();
        shot_ = shell_->Capture();
        const auto path = std::filesystem::path(testing::TempDir()) / ("holdline_" + scene + ".png");
        EXPECT_TRUE(WritePng(path, shot_, &error)) << error;
        std::cout << "screenshot: " << path.string() << "\n";
        return shot_.Valid();
    }

    Pixel At(Vec2 canvas) const {
        const Vec2 p = shell_->Renderer().PixelMapping().ToSurface(canvas);
        return shot_.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Not blank: the brightness spreads and the picture shows more than `colours` colours (sampled
    // every 4 px).
    void ExpectVariety(std::size_t colours) const {
        double sum = 0, sq = 0;
        int n = 0;
        std::set<uint32_t> seen;
        for (int y = 0; y < shot_.height; y += 4)
            for (int x = 0; x < shot_.width; x += 4) {
                const Pixel p = shot_.At(x, y);
                const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
                sum += l;
                sq += l * l;
                ++n;
                seen.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        const double mean = sum / n;
        EXPECT_GT(std::sqrt(std::max(0.0, sq / n - mean * mean)), 10) << "a flat screen";
        EXPECT_GT(seen.size(), colours);
    }

    // Each opaque picture big enough to look at, whose top-left corner nothing covers (no widget
    // in front, no text anywhere over it), shows its own colour there. Returns how many it checked.
    int CheckVisibleWidgets() const {
        const std::vector<UISystem::Item> items = UISystem::Instance().DrawList();
        int checked = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto* image = dynamic_cast<const hl::Image*>(items[i].graphic);
            const hl::Rect& r = items[i].rect;
            if (!image || r.width < 30 || r.height < 30) continue;
            if (image->type == hl::Image::Type::Filled && image->fillAmount() < 1) continue;
            const WidgetFrame own = BuildWidgetFrame({items[i]});
            if (own.Empty() || own.layers[0].shapes.Empty()) continue;
            const Vertex2D& v = own.layers[0].shapes.Vertices()[0];
            if (v.a < 1) continue;
            const Vector2 probe{r.x + 5, r.y + 5};
            if (probe.x < 0 || probe.y < 0 || probe.x >= 1280 || probe.y >= 720) continue;
            bool covered = false;
            for (std::size_t j = 0; j < items.size() && !covered; ++j) {
                if (!items[j].rect.Contains(probe)) continue;
                covered = (j > i) || (dynamic_cast<const Text*>(items[j].graphic) != nullptr);
            }
            if (covered) continue;
            const Pixel p = At({probe.x, probe.y});
            const Pixel want{static_cast<uint8_t>(std::lround(v.r * 255)), static_cast<uint8_t>(std::lround(v.g * 255)),
                             static_cast<uint8_t>(std::lround(v.b * 255)), 255};
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(p[c], want[c], 3) << items[i].object->name() << " at " << probe.x << "," << probe.y;
            ++checked;
        }
        return checked;
    }

    std::filesystem::path data_;
    std::unique_ptr<DesktopShell> shell_;
    gfx::Image shot_;
};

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
