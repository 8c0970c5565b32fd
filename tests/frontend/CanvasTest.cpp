/*
 * Checks how a surface maps to the 1280x720 canvas: one uniform scale, the smaller of the width
 * and height ratios, with the leftover space split into equal bars. Each test builds its mapping
 * from a surface size alone.
 */
#include <gtest/gtest.h>

#include "frontend/gl/Canvas.h"

using namespace hl::gfx;

TEST(CanvasMapping, ScalesUniformlyAndCentresWithBars) {
    struct Case {
        float w, h;
        float scale;
        Vec2 offset;
        Viewport viewport;  // GL: origin bottom-left
    };
    const Case cases[] = {
        {1280, 720, 1.0f, {0, 0}, {0, 0, 1280, 720}},
        {1920, 1080, 1.5f, {0, 0}, {0, 0, 1920, 1080}},
        {960, 640, 0.75f, {0, 50}, {0, 50, 960, 540}},      // letterbox
        {2000, 720, 1.0f, {360, 0}, {360, 0, 1280, 720}},   // pillarbox
        {1280, 723, 1.0f, {0, 1.5f}, {0, 1, 1280, 720}},    // odd bar: GL y counts from the bottom bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // At 960x640 the ratios are 0.75 and 0.889, so width decides: 720 * 0.75 = 540, leaving
        // two bars of 50.
        const CanvasMapping m(c.w, c.h);
        EXPECT_TRUE(m.Visible());
        EXPECT_FLOAT_EQ(m.Scale(), c.scale);
        EXPECT_FLOAT_EQ(m.Offset().x, c.offset.x);
        EXPECT_FLOAT_EQ(m.Offset().y, c.offset.y);
        EXPECT_EQ(m.CanvasViewport(), c.viewport);
    }
}

TEST(CanvasMapping, MapsPointsBothWaysAndKnowsTheBars) {
    const CanvasMapping m(960, 640);
    const Vec2 onSurface = m.ToSurface(Vec2{100, 200});
    EXPECT_FLOAT_EQ(onSurface.x, 75);
    EXPECT_FLOAT_EQ(onSurface.y, 200);  // 50 + 200 * 0.75
    const Vec2 back = m.ToCanvas(onSurface);
    EXPECT_FLOAT_EQ(back.x, 100);
    EXPECT_FLOAT_EQ(back.y, 200);

    // Sizes take the scale but not the bar offset: 40 * 0.75 = 30.
    const Rect r = m.ToSurface(Rect{100, 200, 40, 20});
    EXPECT_FLOAT_EQ(r.w, 30);
    EXPECT_FLOAT_EQ(r.h, 15);

    // Points are in surface pixels, where the canvas spans y 50 to 590.
    EXPECT_TRUE(m.InsideCanvas({480, 320}));
    EXPECT_FALSE(m.InsideCanvas({480, 20}));   // top bar
    EXPECT_FALSE(m.InsideCanvas({480, 600}));  // bottom bar
}

TEST(CanvasMapping, ZeroSizedSurfaceDrawsNothing) {
    // Naming std::pair once lets the list's type be deduced. One zero or negative side is enough
    // to hide the canvas.
    for (const auto& [w, h] : {std::pair{0.0f, 0.0f}, {800.0f, 0.0f}, {-5.0f, 600.0f}}) {
        const CanvasMapping m(w, h);
        EXPECT_FALSE(m.Visible());
        EXPECT_TRUE(m.CanvasViewport().Empty());
        EXPECT_FALSE(m.InsideCanvas({0, 0}));
    }
}
