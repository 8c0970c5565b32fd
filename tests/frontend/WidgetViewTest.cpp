/*
 * Builds small trees of canvases, images, texts and buttons in a test engine, turns them into draw
 * data and checks the resulting triangles and text runs. Screen canvases go through
 * BuildWidgetFrame, which reads the live objects; world canvases go through BuildWorldWidgetFrame,
 * which also takes a scene and a camera. The result is a list of layers, each pairing a triangle
 * list with the texts drawn over it, so layer order and vertex counts stand in for what would be
 * seen. A frame reflects the widgets at the moment it was built, so the tests build a new one
 * after changing a widget.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/view/WidgetView.h"
#include "platform/Engine.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::gfx::WidgetFrame;

namespace {

// Gives a test an engine with one canvas in its default render mode, which the tests use as the
// screen canvas. The base SetUp has to run first, because creating game objects needs the engine
// it prepares.
class WidgetViewTest : public hl::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = GameObject::Create("Canvas");
        canvas_->AddComponent<Canvas>();
    }

    // A widget placed from the canvas's top-left corner.
    template <class G>
    G* Add(const std::string& name, hl::Rect r, hl::Color color = {1, 1, 1, 1}, GameObject* parent = nullptr) {
        // With no parent given the widget hangs under the shared canvas; a button's caption or a
        // world plate's content passes its own parent instead.
        GameObject* go = GameObject::Create(name, parent ? parent : canvas_);
        auto* rt = go->AddComponent<RectTransform>();
        // Both anchors sit on one point, so nothing stretches with the parent and sizeDelta is the
        // widget's full size. With the pivot at the same corner, r.x and r.y are the offsets of
        // its top-left corner, y growing downwards.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        G* g = go->AddComponent<G>();
        g->SetColor(color);
        return g;
    }

    // Sums half the absolute cross product of two edges for every three vertices, so the winding
    // of a triangle doesn't matter. Overlapping triangles count twice. Writing the bound as i + 2
    // < size keeps an empty list at 0 without unsigned wrap-around.
    static float Area(const gfx::DrawList2D& list) {
        const auto& v = list.Vertices();
        float area = 0;
        for (std::size_t i = 0; i + 2 < v.size(); i += 3)
            area += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) * 0.5f;
        return area;
    }

    GameObject* canvas_ = nullptr;
};

}  // namespace

// The label spans x 10 to 210 and y 10 to 50. "beside" starts at x 500 and misses it, while
// "cover" starts at (100, 20) and hits it, so drawing it in the first layer would put it under the
// text.
TEST_F(WidgetViewTest, APanelOverALabelStartsALayerOfItsOwn) {
    Add<Image>("back", {0, 0, 400, 200}, {1, 0, 0, 1});
    Text* label = Add<Text>("label", {10, 10, 200, 40});
    label->text = "Start";
    Add<Image>("beside", {500, 0, 100, 100}, {0, 1, 0, 1});   // clear of the label: same layer
    Add<Image>("cover", {100, 20, 300, 100}, {0, 0, 1, 1});   // over the label
    Text* second = Add<Text>("second", {500, 300, 100, 40});
    second->text = "x";

    const WidgetFrame frame = gfx::BuildWidgetFrame();
    ASSERT_EQ(frame.layers.size(), 2u);
    // A rectangle is two triangles, six vertices, so two images give 12.
    EXPECT_EQ(frame.layers[0].shapes.Vertices().size(), 12u);  // back and beside
    ASSERT_EQ(frame.layers[0].texts.size(), 1u);
    EXPECT_EQ(frame.layers[0].texts[0].text, "Start");
    EXPECT_EQ(frame.layers[1].shapes.Vertices().size(), 6u);
    // Blue at full strength identifies the quad as "cover".
    EXPECT_EQ(frame.layers[1].shapes.Vertices()[0].b, 1);
    // "second" touches nothing, yet it lands in the later layer because it comes after "cover" in
    // drawing order.
    ASSERT_EQ(frame.layers[1].texts.size(), 1u);
    EXPECT_EQ(frame.layers[1].texts[0].text, "x");
}

TEST_F(WidgetViewTest, FilledImagesCoverTheirShare) {
    Image* bar = Add<Image>("bar", {0, 0, 200, 20});
    bar->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        float fill;
        float area;  // of a 200 x 200 square for the radial cases, of the 200 x 20 bar otherwise
    };
    // Linear fills scale one side: 0.25 of 200 x 20 is 50 x 20 = 1000. Radial fills cut the square
    // by angle: 0.125 is 45 degrees, a triangle of 100 x 100 / 2 = 5000. For 0.6, half the square
    // gives 20000 and the remaining 36 degrees add 5000 * tan(36°) = 3632.7.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0.25f, 1000}, {Image::FillMethod::Vertical, 0.5f, 2000},
        {Image::FillMethod::Horizontal, 0, 0},        {Image::FillMethod::Radial360, 0.125f, 5000},
        {Image::FillMethod::Radial360, 0.25f, 10000}, {Image::FillMethod::Radial360, 0.6f, 23632.7f},
        {Image::FillMethod::Radial360, 1, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.fill);
        bar->fillMethod = c.method;
        bar->SetFillAmount(c.fill);
        bar->GetComponent<RectTransform>()->sizeDelta = c.method == Image::FillMethod::Radial360 ? Vector2{200, 200}
                                                                                                  : Vector2{200, 20};
        const WidgetFrame frame = gfx::BuildWidgetFrame();
        // A fill of 0 may leave no layer at all, so emptiness is tested before indexing. The fixed
        // 0.01 keeps a tolerance when the expected area, and with it the relative part, is 0.
        EXPECT_NEAR(frame.Empty() ? 0 : Area(frame.layers[0].shapes), c.area, c.area * 0.002f + 0.01f);
    }
    // A simple image is whole whatever its fill says.
    bar->type = Image::Type::Simple;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    bar->GetComponent<RectTransform>()->sizeDelta = {200, 20};
    EXPECT_NEAR(Area(gfx::BuildWidgetFrame().layers.at(0).shapes), 4000, 0.01f);
    bar->type = Image::Type::Filled;
    // Horizontal fills grow from the left, vertical ones from the bottom.
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.25f);
    bar->GetComponent<RectTransform>()->sizeDelta = {200, 20};
    // Rebuilds on every call, so it sees the latest settings of the bar. The plain auto return
    // copies the vertices out; a reference would dangle once the temporary frame is gone.
    auto vertices = [] { return gfx::BuildWidgetFrame().layers.at(0).shapes.Vertices(); };
    for (const auto& v : vertices()) EXPECT_LE(v.x, 50);
    bar->fillMethod = Image::FillMethod::Vertical;
    // The fill is still 0.25: a quarter of the height 20 is 5, and since y grows downwards the
    // bottom strip runs from 15 to 20.
    for (const auto& v : vertices()) EXPECT_GE(v.y, 15);
    // The first quarter of a radial fill sweeps clockwise from the bottom: the lower left.
    bar->fillMethod = Image::FillMethod::Radial360;
    bar->GetComponent<RectTransform>()->sizeDelta = {200, 200};
    for (const auto& v : vertices()) {
        // The centre of the square is (100, 100); the 0.01 of slack absorbs rounding in the radial
        // cut.
        EXPECT_LE(v.x, 100.01f);
        EXPECT_GE(v.y, 99.99f);
    }
}

TEST_F(WidgetViewTest, ButtonsShowWhenTheyAreHeldOrLocked) {
    Image* face = Add<Image>("button", {0, 0, 100, 50}, {1, 0.5f, 0, 1});
    auto* button = face->gameObject().AddComponent<Button>();
    // The caption is a child of the face, so a tint that spread to children would show up in its
    // colour.
    Text* caption = Add<Text>("caption", {0, 0, 100, 50}, {1, 1, 1, 1}, &face->gameObject());
    caption->text = "Go";
    caption->alignment = Text::Alignment::MiddleCenter;

    auto faceColor = [] {
        const auto frame = gfx::BuildWidgetFrame();
        // The reference points into the local frame, hence the copy into a Color before returning.
        // at() throws on an empty frame instead of reading past the end.
        const auto& v = frame.layers.at(0).shapes.Vertices().at(0);
        return hl::Color{v.r, v.g, v.b, v.a};
    };
    auto captionColor = [] {
        const auto frame = gfx::BuildWidgetFrame();
        const auto& c = frame.layers.at(0).texts.at(0).color;
        return hl::Color{c.r, c.g, c.b, c.a};
    };
    EXPECT_EQ(faceColor(), (hl::Color{1, 0.5f, 0, 1}));
    ASSERT_TRUE(button->Press());
    // The tint multiplies the colour channels, so blue stays 0, and a held button keeps its alpha.
    // A locked one below changes alpha too.
    EXPECT_EQ(faceColor(), (hl::Color{gfx::kPressedTint, 0.5f * gfx::kPressedTint, 0, 1}));
    // The hold ends before the button is locked, so the next check sees the disabled look alone.
    button->Release(false);
    button->SetInteractable(false);
    EXPECT_EQ(faceColor(), (hl::Color{gfx::kDisabledTint, 0.5f * gfx::kDisabledTint, 0, gfx::kDisabledAlpha}));
    // Only the button's own picture changes; its label stays as it is.
    EXPECT_EQ(captionColor(), (hl::Color{1, 1, 1, 1}));
    // Alignment becomes a fraction of the box along each axis: 0.5 is the middle, and 1 is the
    // right or bottom edge.
    EXPECT_EQ(gfx::BuildWidgetFrame().layers.at(0).texts.at(0).align, (gfx::Vec2{0.5f, 0.5f}));
}

// Four ways to be invisible: zero alpha, empty text, zero height and an inactive object. The one
// real text proves that the frame was built, and that a layer can hold text without shapes.
TEST_F(WidgetViewTest, NothingDrawnForWhatCannotBeSeen) {
    Add<Image>("clear", {0, 0, 100, 100}, {1, 1, 1, 0});
    Add<Text>("blank", {0, 0, 100, 100});
    Add<Image>("flat", {0, 0, 100, 0});
    Add<Image>("hidden", {0, 0, 100, 100})->gameObject().SetActive(false);
    Text* lower = Add<Text>("lower", {0, 0, 100, 100});
    lower->text = "ok";
    lower->alignment = Text::Alignment::LowerRight;

    const WidgetFrame frame = gfx::BuildWidgetFrame();
    ASSERT_EQ(frame.layers.size(), 1u);
    EXPECT_TRUE(frame.layers[0].shapes.Empty());
    ASSERT_EQ(frame.layers[0].texts.size(), 1u);
    EXPECT_EQ(frame.layers[0].texts[0].align, (gfx::Vec2{1, 1}));
}

TEST_F(WidgetViewTest, WorldCanvasesHangInTheSceneAsTheCameraSeesThem) {
    gfx::Camera3D camera;
    camera.position = {0, 0, -10};
    // A plate 200 x 40 plane units at 0.01 world units each, centred over (2, 1, 0).
    GameObject* plate = GameObject::Create("plate");
    plate->transform().SetPosition({2, 1, 0});
    plate->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Canvas* world = plate->AddComponent<Canvas>();
    world->renderMode = Canvas::RenderMode::World;
    auto* rt = plate->AddComponent<RectTransform>();
    // At scale 0.01 this is 2 x 0.4 world units, so the plate spans x 1 to 3 and y 0.8 to 1.2. The
    // bar fills x 1 to 2, which gives the corners projected below.
    rt->sizeDelta = {200, 40};
    Image* bar = Add<Image>("bar", {0, 0, 100, 40}, {1, 0, 0, 1}, plate);  // the left half
    Text* name = Add<Text>("name", {0, 0, 200, 40}, {1, 1, 1, 1}, plate);
    name->text = "Boss";
    name->fontSize = 20;
    (void)bar;
    Add<Image>("screen", {0, 0, 50, 50});  // on the screen canvas: not here

    const WidgetFrame frame = gfx::BuildWorldWidgetFrame(Engine::Instance().scene(), camera);
    ASSERT_EQ(frame.layers.size(), 1u);
    const auto& v = frame.layers[0].shapes.Vertices();
    // Six vertices are one quad, which shows that the screen canvas's image was left out.
    ASSERT_EQ(v.size(), 6u);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const auto& p : v) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    // World y points up and canvas y down, so the higher world corner, 1.2, gives the smaller
    // canvas y.
    const gfx::Vec2 leftTop = *camera.WorldToCanvas({1, 1.2f, 0});
    const gfx::Vec2 rightBottom = *camera.WorldToCanvas({2, 0.8f, 0});
    EXPECT_NEAR(x0, leftTop.x, 0.01f);
    EXPECT_NEAR(y0, leftTop.y, 0.01f);
    EXPECT_NEAR(x1, rightBottom.x, 0.01f);
    EXPECT_NEAR(y1, rightBottom.y, 0.01f);
    ASSERT_EQ(frame.layers[0].texts.size(), 1u);
    // The text keeps its share of the plate's height, never below the readable floor.
    EXPECT_NEAR(frame.layers[0].texts[0].size, std::max((rightBottom.y - leftTop.y) * 0.5f, gfx::kWorldTextMinSize),
                0.01f);

    camera.position = {0, 0, 10};  // now the plate is behind the camera
    EXPECT_TRUE(gfx::BuildWorldWidgetFrame(Engine::Instance().scene(), camera).Empty());
}

// Far off, a plate's name would shrink to a blur: it keeps a readable size, centred where the
// plate is.
TEST_F(WidgetViewTest, AFarPlatesNameStaysReadableOverThePlate) {
    GameObject* plate = GameObject::Create("plate");
    plate->transform().SetPosition({0, 1, 0});
    plate->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Canvas* world = plate->AddComponent<Canvas>();
    world->renderMode = Canvas::RenderMode::World;
    plate->AddComponent<RectTransform>()->sizeDelta = {200, 40};
    Text* name = Add<Text>("name", {0, 0, 200, 40}, {1, 1, 1, 1}, plate);
    name->text = "Rifleman";
    name->fontSize = 20;

    for (float distance : {5.0f, 40.0f, 80.0f}) {
        SCOPED_TRACE(distance);
        gfx::Camera3D camera;
        // The camera stays level with the plate's centre, so only distance changes the projected
        // size.
        camera.position = {0, 1, -distance};
        const WidgetFrame frame = gfx::BuildWorldWidgetFrame(Engine::Instance().scene(), camera);
        ASSERT_EQ(frame.layers.size(), 1u);
        ASSERT_EQ(frame.layers[0].texts.size(), 1u);
        const gfx::TextRun& run = frame.layers[0].texts[0];
        const gfx::Vec2 top = *camera.WorldToCanvas({0, 1.2f, 0}), bottom = *camera.WorldToCanvas({0, 0.8f, 0});
        const float natural = (bottom.y - top.y) * 0.5f;
        EXPECT_NEAR(run.size, std::max(natural, gfx::kWorldTextMinSize), 0.01f);
        const gfx::Vec2 centre = *camera.WorldToCanvas({0, 1, 0});
        EXPECT_NEAR(run.box.x + run.box.w * 0.5f, centre.x, 0.05f);
        EXPECT_NEAR(run.box.y + run.box.h * 0.5f, centre.y, 0.05f);
        // When the minimum size takes over, the box has to grow with the text, evenly around the
        // centre checked above.
        EXPECT_GE(run.box.h, run.size);
    }
}

TEST_F(WidgetViewTest, ButtonsNameTheirKeyInTheirCornerOverTheirCaption) {
    Image* fire = Add<Image>("fireButton", {1000, 500, 200, 160});
    fire->gameObject().AddComponent<Button>();
    Text* caption = Add<Text>("Text", {0, 0, 200, 160}, {1, 1, 1, 1}, &fire->gameObject());
    caption->text = "开火";
    Image* small = Add<Image>("closeButton", {10, 10, 52, 52});
    small->gameObject().AddComponent<Button>();
    Image* locked = Add<Image>("addBulletButton", {600, 500, 120, 90});
    locked->gameObject().AddComponent<Button>()->SetInteractable(false);
    Add<Image>("panelOnTop", {0, 300, 100, 100});

    gfx::WidgetFrameOptions options;
    // Maps a button's object name to its key; an empty string means no hint.
    options.keyHint = [](const std::string& name) -> std::string {
        if (name == "fireButton") return "Space";
        if (name == "closeButton" || name == "addBulletButton") return "Esc";
        return {};
    };
    const WidgetFrame frame = gfx::BuildWidgetFrame(options);
    std::vector<gfx::TextRun> runs;
    // Flattening the layers in order keeps the drawing order, so a later run lies over an earlier
    // one.
    for (const gfx::WidgetLayer& layer : frame.layers) runs.insert(runs.end(), layer.texts.begin(), layer.texts.end());
    ASSERT_EQ(runs.size(), 2u) << "the caption and one hint: no hint on a small or a locked button";
    EXPECT_EQ(runs[0].text, "开火");
    const gfx::TextRun& hint = runs[1];
    EXPECT_EQ(hint.text, "Space") << "drawn after the caption, so over it";
    EXPECT_FLOAT_EQ(hint.size, gfx::kKeyHintSize);
    EXPECT_FLOAT_EQ(hint.align.x, 1.0f);
    // The button starts at x 1000 and is 200 wide, so its right edge is 1200; the hint is inset
    // from there and from the top at 500.
    EXPECT_FLOAT_EQ(hint.box.Right(), 1200 - gfx::kKeyHintInset) << "the top-right corner";
    EXPECT_FLOAT_EQ(hint.box.y, 500 + gfx::kKeyHintInset);
    // Looping over a member of the temporary frame is valid because the loop's reference keeps the
    // whole frame alive.
    for (const gfx::WidgetLayer& layer : gfx::BuildWidgetFrame().layers)
        for (const gfx::TextRun& run : layer.texts) EXPECT_NE(run.text, "Space") << "no hints unless asked";
}
