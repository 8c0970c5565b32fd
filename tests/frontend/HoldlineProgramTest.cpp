// The holdline program itself: --replay plays a battle recorded by the simulator through the
// window's road (offscreen here) to the same state as the simulator's own replay, and the game's
// roads end with exit 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Ran {
    int code = -1;
    std::string out;  // stdout and stderr
};

Ran Shell(const std::string& command) {
    Ran r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string HashOf(const std::string& report) {
    const auto at = report.find("state hash");
    if (at == std::string::npos) return {};
    const auto end = report.find('\n', at);
    std::string line = report.substr(at + 10, end - at - 10);
    line.erase(0, line.find_first_not_of(' '));
    return line;
}

class ReplayWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "holdline-replay-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        game_ = fs::path(HOLDLINE_TEST_BIN_DIR) / "holdline";
        sim_ = fs::path(HOLDLINE_TEST_BIN_DIR) / "holdline-sim";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_, game_, sim_;
};

TEST_F(ReplayWindow, ARecordedBotBattleEndsWithTheHeadlessStateHash) {
    if (!fs::exists(game_) || !fs::exists(sim_)) GTEST_SKIP() << "holdline or holdline-sim not built";
    const fs::path recording = dir_ / "fight.txt";
    const Ran recorded = Shell(sim_.string() + " --level 2 --seed 5 --bot --record " + recording.string());
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    const std::string headless = HashOf(recorded.out);
    ASSERT_FALSE(headless.empty()) << recorded.out;

    const fs::path shot = dir_ / "end.png";
    // Under the leak checker the GL driver's own memory looks lost once SDL unloads it at exit; the
    // game's leaks are the in-process tests' to find.
    const Ran watched = Shell("ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen " + game_.string() + " --replay " +
                              recording.string() + " --screenshot " + shot.string());
    if (watched.out.find("no window") != std::string::npos) GTEST_SKIP() << "no offscreen OpenGL here: " << watched.out;
    ASSERT_EQ(watched.code, 0) << watched.out;
    EXPECT_EQ(HashOf(watched.out), headless) << watched.out;
    EXPECT_NE(watched.out.find("seed 5: won"), std::string::npos) << watched.out;
    EXPECT_GT(fs::file_size(shot), 0u);
}

TEST_F(ReplayWindow, AFileThatIsNoRecordingStopsItWithTheReason) {
    if (!fs::exists(game_)) GTEST_SKIP() << "holdline not built";
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"10 down 0 5 5\n", "not a recording"},
        {"# holdline-sim --seed 3\n", "names no battle"},
        {"# holdline-sim --level 2 --seed x\n", "--seed needs a whole number"},
        {"# holdline-sim --level 2 --seed 3\n7 jump 0\n", "line 2"},
    };
    for (const Case& c : cases) {
        const fs::path file = dir_ / "bad.txt";
        std::ofstream(file) << c.text;
        const Ran r = Shell("SDL_VIDEODRIVER=offscreen " + game_.string() + " --replay " + file.string() +
                            " --screenshot " + (dir_ / "x.png").string());
        EXPECT_EQ(r.code, 2) << c.text << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.text << r.out;
    }
}

// The headless road (no display) once ended its won battle with a crash at exit: the tutorial
// unhooked itself from an engine the exit handlers had already freed (a use after free that the
// sanitizer build always sees; a plain build only when the freed memory was reused).
TEST_F(ReplayWindow, TheHeadlessRoadEndsItsBattleAndExitsCleanly) {
    if (!fs::exists(game_)) GTEST_SKIP() << "holdline not built";
    // A first start: the tutorial runs.
    const Ran r = Shell("env -u DISPLAY -u WAYLAND_DISPLAY " + game_.string() + " --data-dir " +
                        (dir_ / "save").string() + " --level 1 --bot");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("result: won"), std::string::npos) << r.out;
}

}  // namespace
