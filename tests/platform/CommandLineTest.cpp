// The programs' command lines: a value that cannot work (a replay that is no recording, a
// folder or a device where a file belongs, NaN and infinities, a data folder that cannot take
// files) stops the program with exit 2 and one plain line, before anything runs.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/CommandLine.h"

namespace {

namespace fs = std::filesystem;

// The code stays -1 when no pipe could be made or the program did not exit normally, for example
// when a signal ended it, so -1 never equals an expected exit code.
struct Outcome {
    int code = -1;
    std::string err;
};

// Runs a built program with these arguments (no shell between), its stderr captured.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& args) {
    Outcome o;
    int fds[2];
    if (::pipe(fds) != 0) return o;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], 2);
        // Normal output is thrown away, so a message printed there instead of on stderr does not
        // satisfy a test.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(fds[0]);
        // execv wants pointers to non-const char but does not change the texts, hence the casts.
        // The pointers refer into `program` and `args`, which must stay unchanged until the exec.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the list by this null. It returns only on failure; the child then
        // leaves with 127 through _exit, which skips the exit handlers and stream flushing it
        // inherited from the test process.
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // Reading ends when no write end is open any more, which is why the parent closed its own copy
    // first. The pipe is drained before waitpid because a child with more output than the pipe
    // holds would block, and both would wait forever.
    std::array<char, 4096> buf{};
    ssize_t n = 0;
    while ((n = ::read(fds[0], buf.data(), buf.size())) > 0) o.err.append(buf.data(), static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

// Gives each test a new scratch folder with a one-byte file, an empty file and a file of
// unprintable bytes, from which the bad paths are made.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("holdline-cli-" + std::to_string(::getpid()));
        // Leftovers of an earlier process that had the same id would otherwise mix with this run's
        // files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "file") << "x";
        std::ofstream(dir_ / "empty");
        // Holds control bytes, a terminal escape sequence and a byte beyond ASCII, so an error
        // that quoted the content raw would be caught by the byte check.
        std::ofstream(dir_ / "random", std::ios::binary) << std::string("\x01\xff\x1b[2J\x7f garbage\n", 14);
    }
    void TearDown() override {
        // With an error code the removal reports failure without throwing, so cleaning up cannot
        // fail a test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Joins the path without creating anything: at("none") stands for a missing path because SetUp
    // makes no such entry.
    std::string at(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// `says` is a part of the expected stderr, not all of it. `args` must not be empty, since the
// trace shows its last element.
struct BadArgs {
    const char* program;
    std::vector<std::string> args;
    const char* says;
};

TEST_F(CommandLineTest, BadValuesStopTheProgramWithAPlainMessage) {
    // The levels cases cover different refusals: 9-4 runs backwards, 0-4 starts below 1, and 4 is
    // no range at all. Under at("file") + "/below" no folder can be made, as its parent is a
    // regular file.
    const BadArgs cases[] = {
        {"holdline-sim", {"--level", "1", "--replay", dir_.string()}, "is a folder, not a file"},
        {"holdline-sim", {"--level", "1", "--replay", "/dev/null"}, "is not a regular file"},
        {"holdline-sim", {"--level", "1", "--replay", at("empty")}, "is not a recording"},
        {"holdline-sim", {"--level", "1", "--replay", at("random")}, "is not a frame number"},
        {"holdline-sim", {"--level", "1", "--replay", at("none")}, "there is no file"},
        {"holdline-sim", {"--level", "1", "--max-seconds", "nan"}, "--max-seconds needs a positive number"},
        {"holdline-sim", {"--level", "1", "--max-seconds", "inf"}, "--max-seconds needs a positive number"},
        {"holdline-sim", {"--level", "1", "--max-seconds", "-5"}, "--max-seconds needs a positive number"},
        {"holdline-sim", {"--level", "1", "--data-dir", at("file")}, "is not a folder"},
        {"holdline-sim", {"--level", "1", "--data-dir", at("file") + "/below"}, "cannot make the folder"},
        {"holdline-sim", {"--level", "1", "--data-dir", "/proc/self"}, "cannot write in the folder"},
        {"holdline-sim", {"--level", "1", "--record", dir_.string()}, "is a folder, not a file"},
        {"holdline-sim", {"--level", "1", "--record", at("none") + "/r.txt"}, "there is no folder"},
        {"holdline-sim", {"--level", "1", "--assets", at("file")}, "is not a folder"},
        {"holdline-sim", {"--level", "1", "--\x01\xff"}, "unknown argument '--\\x01\\xff'"},
        {"holdline-sim", {"--level", "1", "--bot=sure"}, "no bot profile 'sure' (typical or expert)"},
        {"holdline-sim", {"--level", "1", "--bot="}, "no bot profile '' (typical or expert)"},
        {"holdline-sim", {"--campaign", "--levels", "9-4"}, "--campaign: levels 9-4 are not a range within 1-80"},
        {"holdline-sim", {"--campaign", "--levels", "0-4"}, "are not a range within 1-80"},
        {"holdline-sim", {"--campaign", "--levels", "4"}, "--levels needs a range A-B"},
        {"holdline-sim", {"--campaign", "--seeds", "0"}, "--seeds needs a count of 1 or more"},
        {"holdline-sim", {"--campaign", "--jobs", "100"}, "--jobs needs a count of 1 to 64"},
        {"holdline-sim", {"--campaign", "--level", "3"}, "--campaign plays every level itself"},
        {"holdline-sim", {"--campaign", "--out", at("file")}, "is no folder"},
        {"holdline", {"--bot=nobody"}, "no bot profile 'nobody' (typical or expert)"},
        {"holdline", {"--data-dir", at("file")}, "is not a folder"},
        {"holdline", {"--data-dir", "/proc/self"}, "cannot write in the folder"},
        {"holdline", {"--screenshot", dir_.string()}, "is a folder, not a file"},
        {"holdline", {"--assets", at("none")}, "is not a folder"},
        {"holdline", {"--goto", "../scenes/x"}, "--goto needs a scene name"},
        {"holdline", {"--seed", "\x1b[2J"}, "--seed needs a whole number, not '\\x1b[2J'"},
    };
    for (const BadArgs& c : cases) {
        // The last argument is the bad value in these cases. It may hold raw bytes, so it goes
        // through Shown before it reaches the test's output.
        SCOPED_TRACE(std::string(c.program) + " " + hl::cli::Shown(c.args.back()));
        const fs::path program = fs::path(HOLDLINE_TEST_BIN_DIR) / c.program;
        if (!fs::exists(program)) continue;  // a build without the front end has no holdline
        const Outcome o = RunProgram(program.string(), c.args);
        // Exit 2 also rules out a program that could not be executed, which gives 127, and one
        // killed by a signal, which gives -1.
        EXPECT_EQ(o.code, 2) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        // Newline and 0x20 to 0x7e may pass. A byte such as 0xff fails whether char is signed or
        // not: it is either negative, below 0x20, or 255, above the upper limit.
        for (char ch : o.err)
            EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f)) << "raw byte " << int(static_cast<unsigned char>(ch));
    }
}

TEST(CommandLine, FiniteNumbersOnly) {
    EXPECT_EQ(hl::cli::FiniteNumber("12.5"), 12.5);
    EXPECT_EQ(hl::cli::FiniteNumber("-3"), -3.0);
    // 1e400 is written as a plain number but exceeds the largest double, about 1.8e308. "5s" and "
    // 5" show that the whole text must be the number, with nothing after or before it.
    for (const char* bad : {"nan", "NaN", "inf", "-inf", "infinity", "1e400", "", "5s", " 5"})
        EXPECT_FALSE(hl::cli::FiniteNumber(bad).has_value()) << bad;
}

}  // namespace

// With enemy.csv deleted the simulator once played on and reported "won"; the check runs first.
TEST_F(CommandLineTest, TheSimulatorStartsNoBattleOnAssetsThatFailTheCheck) {
    // The table is deleted from a copy, so the assets that other tests use stay whole.
    const fs::path assets = dir_ / "assets";
    fs::copy(HOLDLINE_ASSETS_DIR, assets, fs::copy_options::recursive);
    fs::remove(assets / "tables" / "enemy.csv");
    const Outcome o = RunProgram((fs::path(HOLDLINE_TEST_BIN_DIR) / "holdline-sim").string(),
                                 {"--level", "1", "--bot", "--assets", assets.string()});
    // The code is 1 here, not the 2 of a bad argument: the folder exists and is a usable value,
    // but its contents fail the check.
    EXPECT_EQ(o.code, 1) << o.err;
    EXPECT_NE(o.err.find("tables/enemy.csv: missing table file"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("no battle starts on them"), std::string::npos) << o.err;
}
