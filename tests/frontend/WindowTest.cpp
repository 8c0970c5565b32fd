/*
 * Checks when a desktop display counts as available and what an offscreen window provides. The
 * display probe is run under several environments, none of which offers a desktop, and must leave
 * SDL video stopped. The window test needs a working offscreen context, then tries two further
 * windows that must be refused while the first stays open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/ScopedEnv.h"
#include "OffscreenWindow.h"
#include "frontend/Window.h"

using namespace hl::gfx;

namespace {
using hl::test::ScopedEnv;


}  // namespace

TEST(DisplayAvailable, NeedsADesktopSessionThatAnswers) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr},             // nothing to connect to
        {"", "", nullptr},                       // set but empty
        {":4711", nullptr, nullptr},             // an X server that is not there
        {nullptr, "holdline-no-such-socket", nullptr},
        {":4711", nullptr, "offscreen"},         // forced offscreen is no desktop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-"));
        // Every case sets all three variables, so the session of the machine running the tests
        // does not decide the result.
        ScopedEnv display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", c.wayland),
            driver("SDL_VIDEODRIVER", c.driver);
        EXPECT_FALSE(DisplayAvailable());
        EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO)) << "the probe must not leave video running";
    }
}

TEST(Window, OffscreenWindowHasACoreContextAndTheAskedSize) {
    HL_OFFSCREEN_WINDOW_OR_SKIP(window, 640, 360);
    EXPECT_TRUE(window->Offscreen());
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);

    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Packs the version into one number for comparison: 3.3 gives 33 and 4.1 gives 41.
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);

    std::string error;
    WindowOptions bad;
    bad.offscreen = true;
    bad.width = 0;
    EXPECT_FALSE(Window::Create(bad, &error));
    EXPECT_EQ(error, "window size must be positive");

    // Video already runs offscreen: a desktop window cannot join it.
    WindowOptions desktop;
    EXPECT_FALSE(Window::Create(desktop, &error));
    EXPECT_NE(error.find("offscreen"), std::string::npos) << error;
    // SDL video is shared by the whole process, so cleaning up after a failed Create must not stop
    // what the first window still uses.
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_VIDEO)) << "a refused window must not shut the first one's video down";
}
