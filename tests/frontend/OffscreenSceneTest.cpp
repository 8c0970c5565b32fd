#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "OffscreenWindow.h"
#include "frontend/FrameRenderer.h"
#include "frontend/gl/ShaderProgram.h"

using namespace hl;
using namespace hl::gfx;

namespace {

using Pixel = std::array<uint8_t, 4>;

// 960 x 640: the canvas scales by 0.75 and sits between 50 px bars at the top and bottom.
constexpr int kWidth = 960, kHeight = 640;
constexpr Color kBackground{0.15f, 0.15f, 0.2f, 1};
constexpr Color kBars{0, 0, 0, 1};
constexpr const char* kTitle = "\xE5\x9D\x9A\xE5\xAE\x88\xE9\x98\xB2\xE7\xBA\xBF";  // 坚守防线

bool IsRed(Pixel p) { return p[0] > 200 && p[1] < 40 && p[2] < 40; }
bool IsBlue(Pixel p) { return p[2] > 100 && p[0] < 40 && p[1] < 40; }
bool IsGreen(Pixel p) { return p[1] > 100 && p[0] < 40 && p[2] < 40; }
bool IsWhite(Pixel p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool IsBackground(Pixel p) {
    return std::abs(p[0] - 38) <= 2 && std::abs(p[1] - 38) <= 2 && std::abs(p[2] - 51) <= 2;
}

int CountIn(const Image& img, const Rect& r, const std::function<bool(Pixel)>& pred) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.Bottom()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); ++x) n += pred(img.At(x, y)) ? 1 : 0;
    return n;
}

Image LoadPng(const std::filesystem::path& path) {
    Image img;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
    if (!data) return {};
    img.rgba.assign(data, data + static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    stbi_image_free(data);
    return img;
}

}  // namespace

TEST(OffscreenScene, DrawsTheLayersWhereTheCanvasSaysAndSavesThem) {
    HL_OFFSCREEN_WINDOW_OR_SKIP(window, kWidth, kHeight);
    FrameRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init(*window, FontOptions{}, &error)) << error;
    renderer.Overlay().SetVisible(true);
    renderer.Overlay().SetLinesSource([](std::vector<std::string>& lines) { lines.push_back("wave 3/5"); });

    Camera3D camera;
    camera.position = {0, 1, 0};
    DrawList3D scene;
    scene.Add(Shape::Plane, Matrix4x4::TRS({0, 0, 20}, {}, {40, 1, 40}), {0.5f, 0.5f, 0.5f, 1});
    scene.Box({0, 1, 4}, {1, 1, 1}, {0, 0, 1, 1}, Quaternion::Euler(0, 30, 0));  // turned to show two faces
    // Drawn after the blue box but farther away: only the depth test keeps it behind.
    scene.Box({0, 1, 10}, {6, 4, 1}, {0, 1, 0, 1});
    scene.Line({-3, 2, 5}, {3, 2, 5}, {1, 1, 0, 1});

    DrawList2D hud;
    hud.FillRect({60, 60, 200, 120}, {1, 0, 0, 1});
    hud.FillBar({60, 600, 400, 30}, 0.5f, {1, 1, 1, 1}, {0.05f, 0.05f, 0.05f, 1});

    const Vec2 textAt{700, 80};
    const float textSize = 64;

    // Two frames: ImGui sizes an auto-sized window on its first frame and shows it from the second.
    Image shot;
    for (int frame = 0; frame < 2; ++frame) {
        renderer.BeginFrame(kBackground, kBars);
        renderer.Draw3D(camera, DirectionalLight{}, scene);
        renderer.Draw2D(hud);
        renderer.Text().DrawText(textAt, kTitle, textSize, {1, 1, 1, 1});
        renderer.EndFrame(1.0 / 60);
        shot = renderer.Capture();
        renderer.Present();
    }
    ASSERT_TRUE(shot.Valid());
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);

    const auto path = std::filesystem::path(testing::TempDir()) / "holdline_offscreen_scene.png";
    ASSERT_TRUE(WritePng(path, shot, &error)) << error;
    const Image img = LoadPng(path);
    ASSERT_TRUE(img.Valid()) << "cannot read back " << path;
    std::cout << "screenshot: " << path.string() << "\n";

    const CanvasMapping& map = renderer.PixelMapping();
    auto at = [&](float cx, float cy) {
        const Vec2 p = map.ToSurface(Vec2{cx, cy});
        return img.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };

    // Bars outside the canvas, background inside it.
    EXPECT_EQ(img.At(480, 20), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(img.At(480, 625), (Pixel{0, 0, 0, 255}));
    EXPECT_TRUE(IsBackground(at(640, 20)));

    // The red rectangle covers exactly its canvas rect.
    EXPECT_TRUE(IsRed(at(160, 120)));
    EXPECT_TRUE(IsRed(at(62, 62)));
    EXPECT_TRUE(IsRed(at(258, 178)));
    EXPECT_FALSE(IsRed(at(56, 120)));
    EXPECT_FALSE(IsRed(at(160, 184)));

    // The bar is filled on its left half.
    EXPECT_TRUE(IsWhite(at(100, 615)));
    EXPECT_TRUE(IsWhite(at(250, 615)));
    EXPECT_FALSE(IsWhite(at(270, 615)));
    EXPECT_FALSE(IsBackground(at(400, 615)));

    // The blue box in front of the camera, the green wall behind it, the yellow line above.
    const Vec2 centre = *camera.WorldToCanvas({0, 1, 4});
    EXPECT_TRUE(IsBlue(at(centre.x, centre.y))) << "centre pixel";
    EXPECT_TRUE(IsBlue(at(centre.x - 40, centre.y - 50)));
    // Its two visible faces meet the light at different angles, so they differ in shade.
    int darkest = 255, brightest = 0;
    for (float x = centre.x - 120; x < centre.x + 120; x += 1) {
        const Pixel p = at(x, centre.y);
        if (p[2] > 40 && p[0] < 20 && p[1] < 20) {
            darkest = std::min<int>(darkest, p[2]);
            brightest = std::max<int>(brightest, p[2]);
        }
    }
    EXPECT_GT(brightest - darkest, 50);
    EXPECT_TRUE(IsGreen(at(centre.x + 150, centre.y)));
    const Vec2 lineAt = *camera.WorldToCanvas({1.5f, 2, 5});
    const Rect lineBox = map.ToSurface(Rect{lineAt.x - 4, lineAt.y - 4, 8, 8});
    EXPECT_GT(CountIn(img, lineBox, [](Pixel p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; }), 0);
    // The floor is lit grey below the horizon.
    const Pixel floor = at(640, 700);
    EXPECT_GT(floor[0], 40);
    EXPECT_NEAR(floor[0], floor[2], 2);

    // The text: ink inside its measured box, none just outside it.
    const Vec2 box = renderer.Text().MeasureText(kTitle, textSize);
    EXPECT_GT(box.x, 3 * textSize);  // four full-width glyphs, not fallback marks
    const Rect textRect = map.ToSurface(Rect{textAt.x, textAt.y, box.x, box.y});
    const int ink = CountIn(img, textRect, IsWhite);
    EXPECT_GT(ink, static_cast<int>(textRect.w * textRect.h * 0.05f)) << "text area is empty";
    const Rect after = map.ToSurface(Rect{textAt.x + box.x + 4, textAt.y, 60, box.y});
    EXPECT_EQ(CountIn(img, after, [](Pixel p) { return !IsBackground(p); }), 0);

    // The debug overlay in the top-left corner shows bright text.
    EXPECT_GT(CountIn(img, Rect{8, 8, 300, 40}, [](Pixel p) { return p[0] > 180 && p[1] > 180; }), 20);
}

TEST(OffscreenScene, ResizedWindowKeepsTheCanvasAspect) {
    HL_OFFSCREEN_WINDOW_OR_SKIP(window, 640, 360);
    FrameRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init(*window, FontOptions{}, &error)) << error;
    DrawList2D hud;
    hud.FillRect({0, 0, 640, 720}, {1, 0, 0, 1});  // left half of the canvas

    ASSERT_TRUE(window->SetSize(800, 800));
    EXPECT_FALSE(window->SetSize(0, 800));
    renderer.BeginFrame(kBackground, kBars);
    renderer.Draw2D(hud);
    renderer.EndFrame();
    const Image img = renderer.Capture();
    ASSERT_EQ(img.width, 800);
    ASSERT_EQ(img.height, 800);
    // Scale 0.625: the canvas is 800 x 450 between 175 px bars.
    EXPECT_EQ(renderer.PixelMapping().CanvasViewport(), (Viewport{0, 175, 800, 450}));
    EXPECT_TRUE(IsRed(img.At(100, 400)));
    EXPECT_FALSE(IsRed(img.At(100, 150)));
    EXPECT_FALSE(IsRed(img.At(500, 400)));
}

TEST(ShaderProgram, ReportsCompileAndLinkErrors) {
    HL_OFFSCREEN_WINDOW_OR_SKIP(window, 64, 64);
    const char* vs = "#version 330 core\nlayout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0, 1); }\n";
    const char* fs = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1); }\n";
    std::string error;
    ShaderProgram good;
    EXPECT_TRUE(good.Build(vs, fs, &error)) << error;
    EXPECT_TRUE(good.Valid());
    EXPECT_EQ(good.Uniform("absent"), -1);

    ShaderProgram broken;
    EXPECT_FALSE(broken.Build(vs, "#version 330 core\nvoid main() { nonsense }\n", &error));
    EXPECT_FALSE(broken.Valid());
    EXPECT_EQ(error.rfind("fragment shader: ", 0), 0u) << error;

    // Compiles alone, but a program needs a main in every stage.
    const char* noMain = "#version 330 core\nout vec4 c;\nvoid paint() { c = vec4(1); }\n";
    EXPECT_FALSE(broken.Build(vs, noMain, &error));
    EXPECT_EQ(error.rfind("link: ", 0), 0u) << error;
}
