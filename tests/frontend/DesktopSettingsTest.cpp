// The desktop's settings as a player makes them on the settings board: the language, the keys and
// full screen, each kept over a restart and followed by the screen, the input mapper and the window.
#include <gtest/gtest.h>

#include <string>

#include "shell/ScriptFixture.h"
#include "OffscreenWindow.h"
#include "arena/SceneLookup.h"
#include "battle/menus/MenuBoards.h"
#include "data/locale/Locale.h"
#include "frontend/input/InputMapper.h"
#include "frontend/shell/DesktopShell.h"
#include "frontend/text/GameTexts.h"
#include "frontend/view/WidgetView.h"
#include "platform/input/Input.h"
#include "platform/ui/Widgets.h"
#include "profile/DesktopSettings.h"
#include "shell/KeyBindings.h"

using namespace hl;

namespace {

// A missing label comes back as "(no path)" instead of a null dereference, so a failed comparison
// prints the path that was not found.
std::string TextAt(const std::string& path) {
    const Text* t = SceneLookup::Get<Text>(path);
    return t ? t->text : "(no " + path + ")";
}

// Only the type and the key code are set. The rest stays zero, so the code under test sees no
// scancode, modifier or repeat count.
SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// Every text the screen draws this frame, as drawn.
std::vector<std::string> ShownTexts() {
    // Texts are collected from the built widget frame, not from the Text components, because the
    // two differ once a translation applies: the title component still holds 设置 while the drawn
    // run reads "Settings".
    std::vector<std::string> out;
    for (const gfx::WidgetLayer& layer : gfx::BuildWidgetFrame().layers)
        for (const gfx::TextRun& run : layer.texts) out.push_back(run.text);
    return out;
}

class DesktopSettingsTest : public test::ScriptGame {};

TEST_F(DesktopSettingsTest, TheLanguageSwitchedOnTheBoardShowsEverywhereAndOutlivesARestart) {
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\ntap settingButton\n"));
    EXPECT_EQ(TextAt("SettingBoard/board/languageButton/Text"), "中文");
    ASSERT_TRUE(Play("tap languageButton\nwait 1\n"));
    EXPECT_EQ(locale::Current(), locale::Language::English);
    EXPECT_EQ(TextAt("SettingBoard/board/languageButton/Text"), "English");
    EXPECT_EQ(TextAt("SettingBoard/board/title"), "设置") << "the data keeps its own text";
    const std::vector<std::string> shown = ShownTexts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Settings"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Campaign"), shown.end()) << "the menu behind the board too";
    // One drawn string left untranslated fails here and is named. The language button passes
    // because its own label has become "English".
    for (const std::string& t : shown) EXPECT_FALSE(locale::HasCjk(t)) << t;

    // One tap took Chinese to English above, so one tap ending in Chinese after this restart means
    // the game came back up in English.
    Restart();
    EXPECT_EQ(app::ChooseLanguage(options_), locale::Language::English) << "the saved choice beats the system's";
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\ntap settingButton\ntap languageButton\n"));
    EXPECT_EQ(locale::Current(), locale::Language::Chinese);
    Restart();
    // The saved choice is Chinese by now, so the option must differ from it to show which one
    // wins. Clearing the option then shows that the saved value was left untouched.
    options_.language = locale::Language::English;
    EXPECT_EQ(app::ChooseLanguage(options_), locale::Language::English) << "--lang for one run";
    options_.language.reset();
    EXPECT_EQ(app::ChooseLanguage(options_), locale::Language::Chinese) << "--lang saved nothing";
}

TEST_F(DesktopSettingsTest, AKeyReboundOnTheKeyBoardDrivesItsControlAfterARestart) {
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\ntap settingButton\ntap keysButton\nsee KeyBoard\n"));
    EXPECT_EQ(TextAt("KeyBoard/board/key_RunLeft/Text"), "A / Left") << "the README's table out of the box";
    ASSERT_TRUE(Play("tap key_Reload\n"));
    EXPECT_EQ(DesktopSettings::Capturing(), "Reload");
    EXPECT_EQ(TextAt("KeyBoard/board/key_Reload/Text"), "...");
    EXPECT_EQ(TextAt("KeyBoard/board/keyHint"), KeyBoard::kPressText);

    // The key as the window's input mapper hands it over while the board waits.
    gfx::InputMapper mapper(gfx::PlayerKeyBindings());
    const gfx::CanvasMapping canvas(1280, 720);
    // K goes down and up while Reload is waiting for a key, so it is taken as the new binding and
    // must not also press Reload.
    mapper.Handle(Key(SDL_KEYDOWN, SDLK_k), canvas);
    mapper.Handle(Key(SDL_KEYUP, SDLK_k), canvas);
    ASSERT_TRUE(Play("wait 1\n"));
    EXPECT_FALSE(DesktopSettings::Capturing());
    EXPECT_FALSE(Input::GetButton("Reload")) << "the captured key did nothing in the game";
    EXPECT_EQ(TextAt("KeyBoard/board/key_Reload/Text"), "K");

    // A key taken from another control leaves it.
    ASSERT_TRUE(Play("tap key_Fire\n"));
    // This hands over the key by name, without the mapper. K belongs to Reload at this point, and
    // a key drives one control at a time: Fire gains K and Reload is left with "-".
    DesktopSettings::OfferKey("K");
    ASSERT_TRUE(Play("wait 1\n"));
    EXPECT_EQ(TextAt("KeyBoard/board/key_Fire/Text"), "K");
    EXPECT_EQ(TextAt("KeyBoard/board/key_Reload/Text"), "-");
    ASSERT_TRUE(Play("tap key_Reload\n"));
    // Reload has just lost its only key, so this R has to outlive the restart for the Reload check
    // below to pass.
    DesktopSettings::OfferKey("R");

    Restart();
    // The mapper is built after the restart, so its bindings come from what was kept and not from
    // the earlier mapper.
    gfx::InputMapper after(gfx::PlayerKeyBindings());
    after.Handle(Key(SDL_KEYDOWN, SDLK_k), canvas);
    after.Handle(Key(SDL_KEYDOWN, SDLK_r), canvas);
    after.Handle(Key(SDL_KEYDOWN, SDLK_SPACE), canvas);
    ASSERT_TRUE(Play("wait 1\n"));
    EXPECT_TRUE(Input::GetButton("Fire")) << "K fires after the restart";
    EXPECT_TRUE(Input::GetButton("Reload"));
    // K still held would keep Fire down whatever Space does. Releasing the keys, running frames,
    // then pressing Space alone makes the last check depend on Space only.
    after.ReleaseAll();
    ASSERT_TRUE(Play("wait 1\n"));
    after.Handle(Key(SDL_KEYDOWN, SDLK_SPACE), canvas);
    ASSERT_TRUE(Play("wait 1\n"));
    EXPECT_FALSE(Input::GetButton("Fire")) << "Space no longer fires";

    // Reload was already back on R, so Fire returning from K to Space is what proves the reset.
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\ntap settingButton\ntap keysButton\ntap resetKeys\n"));
    EXPECT_EQ(TextAt("KeyBoard/board/key_Fire/Text"), "Space");
    EXPECT_EQ(DesktopSettings::KeysOf("Reload"), (std::vector<std::string>{"R"}));
}

TEST_F(DesktopSettingsTest, FullScreenFromTheBoardOrF11IsKeptAndTheWindowFollows) {
    ASSERT_TRUE(Play("tap startButton\nsee TopBar\ntap settingButton\ntap fullScreenToggle\n"));
    EXPECT_TRUE(DesktopSettings::FullScreen());
    EXPECT_TRUE(SceneLookup::FindPath("SettingBoard/board/fullScreenToggle/on")->activeInHierarchy());

    Restart();
    gfx::ShellOptions so;
    so.offscreen = true;
    so.fixedStep = true;
    so.sound = false;
    gfx::DesktopShell shell;
    std::string error;
    if (!shell.Open(so, &error)) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here (" << error << ")";
    KeepLoadedLibrariesMapped();
    // No frame has run yet, so the window must have taken the saved setting while opening.
    EXPECT_TRUE(shell.GetWindow().FullScreen()) << "the saved choice, at the window's start";

    SDL_Event f11 = Key(SDL_KEYDOWN, SDLK_F11);
    // SDL copies the event into its queue and returns 1 when it was added. The key therefore
    // reaches the shell through its own event handling in the next frame, and since the window
    // starts full screen, F11 turns it off.
    ASSERT_EQ(SDL_PushEvent(&f11), 1) << SDL_GetError();
    ASSERT_TRUE(shell.Frame(1.0f / 60));
    EXPECT_FALSE(shell.GetWindow().FullScreen());
    EXPECT_FALSE(DesktopSettings::FullScreen()) << "F11 is kept like the board's switch";
}

}  // namespace
