/*
 * Checks how command-line words become launch options and which battle level those options start.
 * ParseArgs takes the words and an error string: it gives back a set of options when it can use
 * every word, and otherwise an empty result with the reason in the string. BattleLevel then works
 * on a parsed set alone, so the tests chain the two. Nothing here starts a game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/Launch.h"

using hl::app::LaunchOptions;
using hl::app::ParseArgs;

TEST(LaunchArgs, ReadsEveryOption) {
    std::string error;
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, so reading it through a signed or
    // floating-point type would fail here.
    const auto o = ParseArgs({"--assets", "/a", "--data-dir", "/d", "--screenshot", "shot.png", "--goto", "MenuScene",
                              "--frames", "12", "--seed", "18446744073709551615", "--bot", "--input", "steps.txt"},
                             &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->assets, "/a");
    EXPECT_EQ(o->dataDir, "/d");
    EXPECT_EQ(o->screenshot, "shot.png");
    EXPECT_EQ(o->gotoScene, "MenuScene");
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->seed, 18446744073709551615ull);
    EXPECT_TRUE(o->bot);
    EXPECT_EQ(o->input, "steps.txt");
    EXPECT_EQ(o->botSkill, "typical") << "--bot plays as a typical player";
    const auto expert = ParseArgs({"--bot=expert"}, &error);
    ASSERT_TRUE(expert) << error;
    EXPECT_TRUE(expert->bot);
    EXPECT_EQ(expert->botSkill, "expert");

    // With no words the parse still succeeds. Frames and language stay unset rather than zero, so
    // a caller can tell "not asked" from a value, while the seed falls back to 1.
    const auto plain = ParseArgs({}, &error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->frames);
    EXPECT_EQ(plain->seed, 1u);
    EXPECT_TRUE(plain->gotoScene.empty());
    EXPECT_FALSE(plain->bot) << "nobody but the player fights unless asked";
    EXPECT_FALSE(plain->language) << "the save's or the system's language unless asked";

    // A replay can be combined with a language and a screenshot; the refusal table below covers
    // --bot and --level, which it rejects.
    const auto watch = ParseArgs({"--replay", "fight.txt", "--lang", "en", "--screenshot", "end.png"}, &error);
    ASSERT_TRUE(watch) << error;
    EXPECT_EQ(watch->replay, "fight.txt");
    EXPECT_EQ(watch->language, hl::locale::Language::English);
}

TEST(LaunchArgs, RefusesWhatItCannotUse) {
    // One refused command line and a piece of the message it must produce.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Numbers must be whole words in range: "3x" is refused rather than read as 3, and "-1" must
    // not wrap round to a huge unsigned seed. Profile names are case-sensitive, since "expert" is
    // accepted above and "Expert" is not.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "3x"}, "at least 1"},
        {{"--frames", "-2"}, "at least 1"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--goto", ""}, "--goto needs a value"},
        {{"--input"}, "--input needs a value"},
        {{"--fullscreen"}, "unknown argument '--fullscreen'"},
        {{"MenuScene"}, "unknown argument 'MenuScene'"},
        {{"--level", "0"}, "campaign level, 1 to 80"},
        {{"--level", "81"}, "campaign level, 1 to 80"},
        {{"--level", "two"}, "campaign level"},
        {{"--lang", "fr"}, "--lang needs zh or en, not 'fr'"},
        {{"--lang"}, "--lang needs a value"},
        {{"--replay", "fight.txt", "--bot"}, "--replay plays a recorded battle"},
        {{"--replay", "fight.txt", "--level", "3"}, "--replay plays a recorded battle"},
        {{"--bot=Expert"}, "no bot profile 'Expert'"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so a message left by an earlier row cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(ParseArgs(c.args, &error)) << c.args.front();
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// Which level a start goes straight into.
TEST(LaunchArgs, TheBattleLevelOfAStart) {
    std::string error;
    const auto level = ParseArgs({"--level", "7"}, &error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(hl::app::BattleLevel(*level), 7);
    EXPECT_EQ(hl::app::BattleLevel(*ParseArgs({"--goto", "PlayScene_Yard"}, &error)), 1);
    EXPECT_EQ(hl::app::BattleLevel(*ParseArgs({"--goto", "MenuScene"}, &error)), std::nullopt);
    // The parser accepts a scene name it cannot match to a battle; BattleLevel is what answers
    // with no level.
    EXPECT_EQ(hl::app::BattleLevel(*ParseArgs({"--goto", "PlayScene_Nowhere"}, &error)), std::nullopt);
    EXPECT_EQ(hl::app::BattleLevel(*ParseArgs({}, &error)), std::nullopt);
}

TEST(LaunchArgs, TheTutorialDebugStartIsADebugBuildsOptionOnly) {
    std::string error;
    const auto o = ParseArgs({"--guide-debug"}, &error);
    // An ordinary if on the constant, so the expectations for both kinds of build sit in one test
    // and the build decides which apply.
    if (hl::app::kGuideDebugOption) {
        ASSERT_TRUE(o) << error;
        EXPECT_TRUE(o->guideDebug);
    } else {
        EXPECT_FALSE(o) << "a build a player gets knows no such option";
        EXPECT_NE(error.find("--guide-debug"), std::string::npos) << error;
    }
    const auto plain = ParseArgs({}, &error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->guideDebug);
}
