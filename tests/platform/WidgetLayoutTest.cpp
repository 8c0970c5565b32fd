/*
 * Checks how UI rectangles are placed on a 1280 by 720 reference canvas, how that canvas maps to a
 * window, how image and slider values are clamped, and how colours and image types are read from
 * JSON. The layout tests build a small tree of game objects, place them through anchors, pivot,
 * position and size, and compare the computed rectangle with one worked out by hand. Coordinates
 * start at the top left and y grows downwards. Table-driven tests name the failing row through a
 * scoped trace.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::test::EngineTest;

namespace {
using WidgetLayoutTest = EngineTest;

// Allows a thousandth of a unit for float rounding in the anchor and scale arithmetic. The checks
// do not abort, so one failure reports all the wrong sides of a rectangle together.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

GameObject* MakeCanvas() {
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<Canvas>();
    return go;
}

// Five Vector2 arguments follow one another, so swapping two of them still compiles. The order is
// both anchors, pivot, position, then size.
RectTransform* Place(GameObject* go, Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 pos, Vector2 size) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}
}  // namespace

TEST_F(WidgetLayoutTest, AnchorsPivotAndSizePlaceARectOnTheReferenceCanvas) {
    struct Case {
        const char* what;
        Vector2 aMin, aMax, pivot, pos, size;
        Rect want;
    };
    // The pivot point lands on the anchor plus the position, and the corner lies pivot times size
    // before it. Bottom right: 1280 - 10 - 100 = 1170 and 720 - 10 - 50 = 660. Where the anchors
    // differ, the size is added to the span between them: 1280 - 20 = 1260 wide and 720 - 40 = 680
    // high, centred at (10, 20).
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660, 100, 50}},
        {"offset from centre, pivot at the left", {.5f, .5f}, {.5f, .5f}, {0, .5f}, {100, 0}, {200, 100}, {740, 310, 200, 100}},
        {"stretched with a margin", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        {"bar along the top", {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 80}, {0, 0, 1280, 80}},
    };
    GameObject* canvas = MakeCanvas();
    // The widgets pile up under one canvas, so the expected values also require that siblings do
    // not shift each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create("w", canvas);
        Place(go, c.aMin, c.aMax, c.pivot, c.pos, c.size);
        ExpectRect(RectTransform::CanvasRectOf(*go), c.want);
    }
}

TEST_F(WidgetLayoutTest, ChildrenLayOutInTheirParentAndScaleAboutEachPivot) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = GameObject::Create("panel", canvas);
    Place(panel, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 200});
    GameObject* group = GameObject::Create("group", panel);  // no RectTransform: fills the panel
    GameObject* icon = GameObject::Create("icon", group);
    Place(icon, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50});
    // A 400 by 200 panel centred on (640, 360) starts at (440, 260), and the group takes over that
    // rectangle unchanged.
    ExpectRect(RectTransform::CanvasRectOf(*group), {440, 260, 400, 200});
    ExpectRect(RectTransform::CanvasRectOf(*icon), {450, 270, 100, 50});

    panel->transform().SetLocalScale({2, 2, 1});  // about the panel's centre (640, 360)
    ExpectRect(RectTransform::CanvasRectOf(*panel), {240, 160, 800, 400});
    // The parent's scale applies to the child's offset as well as its size: the offset of 10
    // becomes 20 from the panel's new corner (240, 160), and 100 by 50 becomes 200 by 100.
    ExpectRect(RectTransform::CanvasRectOf(*icon), {260, 180, 200, 100});

    icon->transform().SetLocalScale({0.5f, 0.5f, 1});  // about its own top-left pivot
    // With the pivot at the top left the corner stays put, and the panel's 2 times the icon's 0.5
    // gives back the unscaled size.
    ExpectRect(RectTransform::CanvasRectOf(*icon), {260, 180, 100, 50});

    // The top canvas is the whole reference canvas whatever its own scale.
    canvas->transform().SetLocalScale({3, 3, 3});
    ExpectRect(RectTransform::CanvasRectOf(*canvas), {0, 0, 1280, 720});
}

TEST_F(WidgetLayoutTest, TheReferenceCanvasFitsAnyWindowWholeAndCentred) {
    struct Case {
        Vector2 window;
        float scale;
        Vector2 canvasOrigin;  // where canvas (0, 0) lands in the window
    };
    // The scale is the smaller of width / 1280 and height / 720, and the space left over is split
    // evenly. For 1000 by 1000 that is 0.78125, so the canvas is 562.5 high and starts at (1000 -
    // 562.5) / 2 = 218.75.
    const Case cases[] = {
        {{1280, 720}, 1.0f, {0, 0}},
        {{2560, 1440}, 2.0f, {0, 0}},
        {{1920, 1080}, 1.5f, {0, 0}},
        {{1000, 1000}, 0.78125f, {0, 218.75f}},  // bars above and below
        {{2000, 720}, 1.0f, {360, 0}},           // bars at the sides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        EXPECT_FLOAT_EQ(Canvas::ScaleFactor(c.window), c.scale);
        const Vector2 origin = Canvas::CanvasToWindow({0, 0}, c.window);
        EXPECT_FLOAT_EQ(origin.x, c.canvasOrigin.x);
        EXPECT_FLOAT_EQ(origin.y, c.canvasOrigin.y);
        // Sends the far corner out and back, so the two conversions must undo each other in both
        // scale and offset.
        const Vector2 back = Canvas::WindowToCanvas(Canvas::CanvasToWindow({1280, 720}, c.window), c.window);
        EXPECT_NEAR(back.x, 1280, 1e-3f);
        EXPECT_NEAR(back.y, 720, 1e-3f);
    }
    // Points in a bar are not clamped to the edge: (100 - 218.75) / 0.78125 = -152, which lets a
    // caller tell that they miss the canvas.
    EXPECT_LT(Canvas::WindowToCanvas({500, 100}, {1000, 1000}).y, 0.0f);  // in the bar: off the canvas
    EXPECT_EQ(Canvas::ScaleFactor({0, 720}), 0.0f);                       // a minimised window
}

TEST_F(WidgetLayoutTest, AWorldCanvasIsItsOwnRectAroundItsPivot) {
    GameObject* plate = GameObject::Create("EnemyPlate");
    plate->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::World;
    // There is no screen canvas to anchor to, so the rectangle is given relative to the pivot:
    // half of 200 lies to the left, and a pivot y of 0 puts the top at 0.
    Place(plate, {.5f, .5f}, {.5f, .5f}, {.5f, 0}, {0, 0}, {200, 50});
    ExpectRect(RectTransform::CanvasRectOf(*plate), {-100, 0, 200, 50});
}

TEST_F(WidgetLayoutTest, ValuesStayInTheirRanges) {
    GameObject* go = GameObject::Create("w");
    auto* img = go->AddComponent<Image>();
    img->SetFillAmount(1.5f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(-0.5f);
    EXPECT_EQ(img->fillAmount(), 0.0f);
    img->SetAlpha(2.0f);
    EXPECT_EQ(img->alpha(), 1.0f);

    GameObject* bar = GameObject::Create("bar");
    GameObject* fill = GameObject::Create("Fill", bar);
    Image* fillImg = fill->AddComponent<Image>();
    auto* s = bar->AddComponent<Slider>();
    // The slider refers to its fill image by the child's name, not by pointer.
    s->fillImage = "Fill";
    std::vector<float> heard;
    // Listening starts before the range is set, so the final list also proves that neither
    // SetRange nor SetWholeNumbers reports a change here.
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s->SetRange(10, 0);  // reversed: put the right way round
    EXPECT_EQ(s->minValue(), 0);
    EXPECT_EQ(s->maxValue(), 10);
    // Clamped to the maximum, so listeners hear 10 and not 25.
    s->SetValue(25);
    s->SetValue(10);  // no change, nothing heard
    s->SetWholeNumbers(true);
    s->SetValue(2.4f);
    // 0.75 of the range 0 to 10 is 7.5, which whole numbers round to 8. The fill then shows 8 / 10
    // = 0.8, following the rounded value and not the one asked for.
    s->SetNormalizedValue(0.75f);
    EXPECT_EQ(heard, (std::vector<float>{10, 2, 8}));
    EXPECT_FLOAT_EQ(fillImg->fillAmount(), 0.8f);
}

TEST_F(WidgetLayoutTest, ColoursReadInEitherForm) {
    struct Case {
        const char* json;
        bool ok;
        Color want;
    };
    // Hex needs six digits, or eight with alpha, and arrays need three or four numbers from 0 to
    // 1. A missing alpha reads as 1. Short hex, bad digits, colour names, wrong lengths and values
    // out of range are errors.
    const Case cases[] = {
        {R"({"c": "#FF8000"})", true, {1, 128 / 255.0f, 0, 1}},
        {R"({"c": "#00000080"})", true, {0, 0, 0, 128 / 255.0f}},
        {R"({"c": [0.5, 0.25, 1]})", true, {0.5f, 0.25f, 1, 1}},
        {R"({"c": [0, 0, 0, 0.5]})", true, {0, 0, 0, 0.5f}},
        {R"({"c": "#GG0000"})", false, {}},
        {R"({"c": "#FFF"})", false, {}},
        {R"({"c": [2, 0, 0]})", false, {}},
        {R"({"c": [1, 1]})", false, {}},
        {R"({"c": "red"})", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto fields = nlohmann::json::parse(c.json);
        FieldReader r(fields);
        Color got;
        if (c.ok) {
            ASSERT_TRUE(ReadColor(r, "c", got));
            EXPECT_EQ(got, c.want);
        } else {
            // A malformed colour throws instead of returning false, so a caller cannot mistake it
            // for a field that was read.
            EXPECT_THROW(ReadColor(r, "c", got), FieldError);
        }
    }
}

TEST_F(WidgetLayoutTest, AnImageFromAFileIsFilledWhenItGivesAFillMethod) {
    struct Case {
        const char* json;
        Image::Type want;
    };
    // An explicit imageType wins. Only when it is absent does a fillMethod turn the image into a
    // filled one.
    const Case cases[] = {
        {R"({"color": "#FFFFFF"})", Image::Type::Simple},
        {R"({"fillMethod": "Horizontal", "fillAmount": 0.5})", Image::Type::Filled},
        {R"({"imageType": "Filled"})", Image::Type::Filled},
        {R"({"imageType": "Simple", "fillMethod": "Vertical"})", Image::Type::Simple},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Image img;
        img.Deserialize(nlohmann::json::parse(c.json));
        EXPECT_EQ(img.type, c.want);
    }
}
