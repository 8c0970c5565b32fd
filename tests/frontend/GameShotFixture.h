#pragma once
// The game started offscreen the way `holdline --screenshot` starts it, from the shipped assets,
// with frames run one by one and the picture read back.
#include "profile/SaveManager.h"
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <set>

#include "OffscreenWindow.h"
#include "data/GlobalData.h"
#include "frontend/shell/DesktopShell.h"
#include "frontend/text/GameTexts.h"
#include "frontend/view/WidgetView.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProcessState.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/Resources.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widgets.h"
#include "shell/Launch.h"

namespace hl::test {

using Pixel = std::array<uint8_t, 4>;
using namespace hl::gfx;

class GameShotFixture : public testing::Test {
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
        if (!Start(scene, level)) return false;
        // A battle is entered through the loading scene.
        EXPECT_TRUE(FramesUntil([&] { return SceneManager::GetActiveSceneName() == scene; }, 600)) << scene;
        Frames(frames);
        return Capture(scene);
    }

    static constexpr int kPastTutorial = 10000;
    bool tutorial_ = false;

    // Starts the game in `scene` without running a frame; false without GL.
    bool Start(const std::string& scene, int level = 0) {
        app::LaunchOptions o;
        o.gotoScene = scene;
        if (level > 0) o.level = level;
        o.dataDir = data_;
        o.checkTables = false;  // the table check has tests of its own
        std::string error;
        EXPECT_TRUE(app::PrepareGame(o, &error)) << error;
        // These shots look at the screens themselves: the profile is past the tutorial, whose
        // hints would lie over them, unless a test wants the tutorial.
        if (!tutorial_) SaveManager::Instance().saveGuide(1, kPastTutorial);
        ShellOptions so;
        so.offscreen = true;
        so.fixedStep = true;
        so.sound = false;
        so.font.extraTexts = gfx::ScreenTexts();
        shell_ = std::make_unique<DesktopShell>();
        if (!shell_->Open(so, &error)) {
            shell_.reset();
            return false;
        }
        KeepLoadedLibrariesMapped();

        EXPECT_TRUE(app::LoadFirstScene(o, &error)) << error;
        return true;
    }

    // Frames of 1/60 s, drawn as the window draws them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) shell_->Frame(Engine::kHeadlessFrame);
    }
    // Frames until `done` holds, at most `limit`; whether it came.
    template <class Pred>
    bool FramesUntil(Pred done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            shell_->Frame(Engine::kHeadlessFrame);
        }
        return done();
    }

    // An object by name, by path from a root, or by a path from the first object of the path's
    // first name (a board wherever it hangs).
    static GameObject* Lookup(const std::string& nameOrPath, bool includeInactive = false) {
        if (GameObject* go = GameObject::Find(nameOrPath, includeInactive)) return go;
        const std::size_t slash = nameOrPath.find('/');
        if (slash == std::string::npos) return nullptr;
        GameObject* top = GameObject::Find(nameOrPath.substr(0, slash), includeInactive);
        Transform* t = top ? top->transform().Find(nameOrPath.substr(slash + 1)) : nullptr;
        if (!t || (!includeInactive && !t->gameObject().activeInHierarchy())) return nullptr;
        return &t->gameObject();
    }

    // A finger's tap on a showing widget, through Input as a player's would be.
    void Tap(const std::string& nameOrPath) {
        GameObject* go = Lookup(nameOrPath);
        ASSERT_NE(go, nullptr) << nameOrPath << " is not showing";
        const Vector2 at = RectTransform::CanvasRectOf(*go).center();
        Input::Push(InputEvent::Down(5, at));
        Frames(1);
        Input::Push(InputEvent::Up(5, at));
        Frames(1);
    }

    // The colour at the centre of a widget's rectangle (by name or path).
    Pixel AtCentreOf(const std::string& nameOrPath, bool includeInactive = false) const {
        GameObject* go = Lookup(nameOrPath, includeInactive);
        EXPECT_NE(go, nullptr) << nameOrPath;
        if (!go) return {};
        const Vector2 c = RectTransform::CanvasRectOf(*go).center();
        return At({c.x, c.y});
    }

    // Game frames without drawing them, until `done` holds, at most `limit`; whether it came.
    template <class Pred>
    static bool StepsUntil(Pred done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Engine::Instance().Step(Engine::kHeadlessFrame);
        }
        return done();
    }

    // Keeps the last frame (and writes it as <name>.png in the test folder).
    bool Capture(const std::string& name) {
        std::string error;
        shot_ = shell_->Capture();
        const auto path = std::filesystem::path(testing::TempDir()) / ("holdline_" + name + ".png");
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

}  // namespace hl::test
