// The asset check over a copy of the shipped assets, broken one way at a time: each fault is
// named at its file and line, with the game's own readers for trees, scenes and prefabs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "shell/AssetGate.h"
#include "data/catalogue/ContentCheck.h"

using namespace hl;
using namespace hl::data;

namespace {

namespace fs = std::filesystem;

// Copies the assets into a throwaway folder, damages the copy through small text edits, and asks
// AssetGate what it makes of the result. Check gives a report whose problems carry a file, a line
// and a message; Refusal gives one text, empty when the assets pass. SetUp builds a fresh copy
// under root_ and the helpers take paths relative to it, so no test touches the originals. The
// large table test calls TearDown and SetUp itself between cases, so both must stay repeatable
// within one test.
class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart, and the counter keeps the copies
        // made within one process apart. The table test relies on the counter, as it calls SetUp
        // once more for each case.
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() /
                ("holdline-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root_);
        // The sounds are the only files the check does not read.
        for (const auto& entry : fs::directory_iterator(HOLDLINE_ASSETS_DIR))
            if (entry.path().filename() != "sounds")
                fs::copy(entry.path(), root_ / entry.path().filename(), fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a folder that can't be deleted from throwing out of
        // TearDown.
        fs::remove_all(root_, ec);
    }

public:
    // These helpers are public because the breakages are lambdas that reach the fixture through a
    // ContentCheckTest reference, where protected members would be out of their reach.
    std::string Read(const std::string& file) const {
        std::ifstream in(root_ / file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void Write(const std::string& file, const std::string& text) const {
        // The temporary stream is closed at the end of the statement, so the bytes are on file
        // before the next call reads them. Binary mode keeps them as given, a NUL included.
        std::ofstream(root_ / file, std::ios::binary | std::ios::trunc) << text;
    }
    // Replaces the first `from` in the file; the test fails when there is none.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = Read(file);
        const auto at = text.find(from);
        // A failed ASSERT leaves only this helper, not the test that called it. The file is then
        // unchanged and the caller goes on to its own checks.
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        text.replace(at, from.size(), to);
        Write(file, text);
    }
    void Remove(const std::string& file) const { fs::remove(root_ / file); }

    std::string Lines(const AssetReport& r) const { return r.Text(); }

    fs::path root_;
};

// One row of the table test: how to damage the copy and which problem must come of it. A line of 0
// is compared like any other number and stands for problems reported without a place in the file,
// such as a missing one; only a negative line matches anything.
struct Breakage {
    const char* what;
    std::function<void(ContentCheckTest&)> apply;
    const char* file;  // below the assets folder
    int line;             // -1: any line
    const char* message;  // part of the problem's message
};

}  // namespace

// A wave naming an enemy the tables lack used to play on and report a win.
TEST_F(ContentCheckTest, AssetsThatFailTheCheckAreRefusedWithTheirProblems) {
    Replace("tables/level_1.csv", "\n1,1,0,1001,", "\n1,1,0,9999,");
    const std::string refusal = AssetGate::Refusal(root_);
    EXPECT_NE(refusal.find("no battle starts on them"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("level_1.csv:3: row 1: enemy_ID \"9999\" is not a row of enemy"), std::string::npos) << refusal;
    // Mended, the same folder passes: the answer follows the files.
    Replace("tables/level_1.csv", "\n1,1,0,9999,", "\n1,1,0,1001,");
    EXPECT_EQ(AssetGate::Refusal(root_), "");
}

// A pass is kept on disk under a hash of every file's bytes: a later process with the same files
// skips the check, and a change of one byte, even one that keeps the size and the time, is
// another hash and so checked again. Refusals are never kept.
TEST_F(ContentCheckTest, APassIsKeptByTheBytesOfTheAssets) {
    // The folder lies beside root_, not in it: the key covers every file under root_, so a pass
    // written there would change the very key it is filed under. TearDown doesn't know this
    // folder, so the test deletes it at its end.
    const fs::path verdicts = root_.string() + "-verdicts";
    AssetGate::SetVerdictFolder(verdicts);
    // The key is worked out anew at each call, so the name follows the files as they are at that
    // moment. It is padded to 16 hex digits: a key of 0x1f would give 000000000000001f.pass.
    const auto passFile = [&] {
        char name[32];
        std::snprintf(name, sizeof name, "%016llx.pass", static_cast<unsigned long long>(AssetGate::ContentKey(root_)));
        return verdicts / name;
    };
    const std::uint64_t good = AssetGate::ContentKey(root_);
    EXPECT_EQ(AssetGate::Refusal(root_), "");
    EXPECT_TRUE(fs::is_regular_file(passFile()));

    // Same size, same time, one enemy id changed: another key.
    const auto when = fs::last_write_time(root_ / "tables/level_1.csv");
    // Both ids have four digits, so the size stays the same, and the next line puts the old time
    // back. Only the bytes are left to tell the two states apart.
    Replace("tables/level_1.csv", "\n1,1,0,1001,", "\n1,1,0,9001,");
    fs::last_write_time(root_ / "tables/level_1.csv", when);
    EXPECT_NE(AssetGate::ContentKey(root_), good);

    // (Each step adds a file, so this process's own memory of the folder does not answer.)
    std::ofstream(root_ / "settings/probe1.txt") << "x";
    // Enemy 9001 is still in the wave, so this is a real refusal. The probe file has changed the
    // key too, so the next line looks for a pass under the new key, not under the one written for
    // the good assets.
    EXPECT_NE(AssetGate::Refusal(root_), "");
    EXPECT_FALSE(fs::exists(passFile()));  // no refusal is kept

    // A pass found on disk for these bytes is believed without checking.
    std::ofstream(root_ / "settings/probe2.txt") << "y";
    // The second probe must be written first, since passFile() has to name the key that Refusal
    // will compute. The wave is still broken, so an empty answer below can only come from this
    // file.
    std::ofstream(passFile()) << "planted\n";
    EXPECT_EQ(AssetGate::Refusal(root_), "");

    // The verdict folder is set on AssetGate itself and outlives the test, so it is cleared before
    // the folder it names is deleted.
    AssetGate::SetVerdictFolder({});
    std::error_code ec;
    fs::remove_all(verdicts, ec);
}

// This is the ground the breakage table stands on: the untouched copy reports nothing, so a
// problem found there comes from the edit. Warnings are held to the same mark as problems.
TEST_F(ContentCheckTest, TheShippedAssetsPass) {
    const AssetReport r = AssetGate::Check(root_);
    EXPECT_TRUE(r.ok()) << Lines(r);
    EXPECT_TRUE(r.warnings.empty()) << Lines(r);
}

TEST_F(ContentCheckTest, EachNonsenseIsNamedAtItsFileAndLine) {
    using T = ContentCheckTest;
    // Each edit is small enough to cause a known problem at a known place. The case with the NUL
    // passes its length, 7, because a string built from the bare literal would end at the NUL and
    // lose the rest of the row.
    const Breakage cases[] = {
        {"a wave's enemy that is no enemy row",
         [](T& t) { t.Replace("tables/level_1.csv", "\n1,1,0,1001,", "\n1,1,0,9999,"); }, "tables/level_1.csv", 3,
         "row 1: enemy_ID \"9999\" is not a row of enemy"},
        {"negative hit points", [](T& t) { t.Replace("tables/enemy.csv", "步枪兵,1,100,", "步枪兵,1,-100,"); },
         "tables/enemy.csv", 3, "enemy 1001: enemy_HP \"-100\" must be above 0"},
        {"no hit points", [](T& t) { t.Replace("tables/enemy.csv", "步枪兵,1,100,", "步枪兵,1,0,"); },
         "tables/enemy.csv", 3, "enemy 1001: enemy_HP \"0\" must be above 0"},
        {"a behaviour row that does not exist",
         [](T& t) { t.Replace("tables/enemy.csv", "10,2,10001001,401", "10,999,10001001,401"); }, "tables/enemy.csv", 4,
         "enemy 1002: enemyAI_ID \"999\" is not a row of enemyAI"},
        {"a weapon that does not exist",
         [](T& t) { t.Replace("tables/enemy.csv", "10,2,10001001,401", "10,2,12345,401"); }, "tables/enemy.csv", 4,
         "enemy 1002: wpn_all_ID \"12345\" is not a row of wpn_up"},
        {"an enemy type the game does not know",
         [](T& t) { t.Replace("tables/enemy.csv", "\n1001,1,1,", "\n1001,1,99,"); }, "tables/enemy.csv", 3,
         "enemy 1001: enemy_type \"99\" is no enemy type the game knows"},
        {"a mode that does not exist",
         [](T& t) { t.Replace("tables/level.csv", "\n2,货场初战 1-2,Yard,1,", "\n2,货场初战 1-2,Yard,99,"); },
         "tables/level.csv", 4, "level 2: level_mode \"99\" is not a mode (1 to 6)"},
        {"level row 1 deleted",
         [](T& t) {
             std::string text = t.Read("tables/level.csv");
             const auto start = text.find("\n1,");
             text.erase(start, text.find('\n', start + 1) - start);
             t.Write("tables/level.csv", text);
         },
         "tables/level.csv", 0, "no row for level 1"},
        {"a NUL byte inside an id",
         [](T& t) { t.Replace("tables/level_1.csv", "\n2,2,", std::string("\n2\0x,2,", 7)); }, "tables/level_1.csv", 4,
         "id holds the control byte 0x00"},
        {"waves out of order", [](T& t) { t.Replace("tables/level_1.csv", "\n3,2,", "\n3,1,"); },
         "tables/level_1.csv", 5, "row 3: wave 1 after wave 2"},
        {"a truncated tree",
         [](T& t) {
             // The quoted key is 8 characters long, so cutting 12 after its start keeps the key
             // and 4 characters more, and the text ends before the JSON is closed. The line of the
             // error depends on how the tree is laid out, so any line is accepted.
             const std::string text = t.Read("trees/N_NormalAi.json");
             t.Write("trees/N_NormalAi.json", text.substr(0, text.find("\"states\"") + 12));
         },
         "trees/N_NormalAi.json", -1, "bad JSON: syntax error"},
        {"a tree task that does not exist",
         [](T& t) { t.Replace("trees/N_NormalAi.json", "\"type\": \"Sequence\"", "\"type\": \"NoSuchTask\""); },
         "trees/N_NormalAi.json", 0, "NoSuchTask"},
        {"a tree an enemy runs, deleted", [](T& t) { t.Remove("trees/N_SnipeAi.json"); }, "trees/N_SnipeAi.json", 0,
         "missing; enemy 1003 runs it"},
        {"a controller number beyond a double",
         [](T& t) { t.Replace("controllers/player.json", "{", "{\"x\": 1e400, "); }, "controllers/player.json", 1,
         "number 1e400 is beyond the range of a double"},
        {"a controller state that goes nowhere",
         [](T& t) { t.Replace("controllers/enemy_soldier.json", "\"to\": \"", "\"to\": \"Nowhere"); },
         "controllers/enemy_soldier.json", 0, "unknown state \"Nowhere"},
        {"the layer table without Default",
         [](T& t) { t.Replace("settings/layers.json", "\"Default\"", "\"Default2\""); }, "settings/layers.json", 0,
         "layer \"Default2\" has number 0"},
        {"a prefab no scene uses, with a component that does not exist",
         [](T& t) { t.Replace("resources/effect/DamageNum.json", "\"type\": \"", "\"type\": \"NoSuch"); },
         "resources/effect/DamageNum.json", 0, "unknown component type \"NoSuch"},
        {"a scene component field of the wrong kind",
         [](T& t) { t.Replace("scenes/MenuScene.json", "\"fieldOfView\": 45.0", "\"fieldOfView\": \"wide\""); },
         "scenes/MenuScene.json", 0, "fieldOfView"},
        {"a figure model cut short", [](T& t) { t.Write("models/enemy1.gltf", t.Read("models/enemy1.gltf").substr(0, 900)); },
         "models/enemy1.gltf", 0, "not glTF"},
        {"a figure model an enemy is drawn with, deleted",
         [](T& t) {
             // With the file gone the problem is still filed under its path, and the message names
             // the enemy that needs it.
             t.Remove("models/enemy2.gltf");
         },
         "models/enemy2.gltf", 0, "missing; enemy 2006 is drawn with it"},
        {"a clip the controller plays, renamed",
         [](T& t) { t.Replace("models/enemy3.gltf", "\"name\":\"CrouchAimed\"", "\"name\":\"Crouch\""); },
         "models/enemy3.gltf", 0, "no clip \"CrouchAimed\" that controllers/enemy_soldier.json plays"},
        {"a zombie without its attack",
         [](T& t) { t.Replace("models/enemy5.gltf", "\"name\":\"attack01\"", "\"name\":\"bite\""); },
         "models/enemy5.gltf", 0, "no clip \"attack01\" that controllers/enemy_zombie.json plays"},
        {"a gun hand the model lacks",
         [](T& t) { t.Replace("models/enemy9.gltf", "\"name\":\"Bip001 R Hand\"", "\"name\":\"Hand\""); },
         "models/enemy9.gltf", 0, "no node \"Bip001 R Hand\" for the hang point resources/enemy9.json holds"},
        {"a weapon model no prefab names, broken", [](T& t) { t.Write("models/wpn_mg.gltf", "{\"asset\": 3}"); },
         "models/wpn_mg.gltf", 0, "not glTF"},
        {"a redeem code that would take gold away",
         [](T& t) { t.Replace("settings/redeem_codes.json", "\"objectNum\": 100", "\"objectNum\": -100"); },
         "settings/redeem_codes.json", 0, "entry 0 skipped: bad content entry"},
    };
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework runs SetUp and TearDown once around the whole test. This pair gives each
        // case a copy of its own, so damage from one case can't show up in the next, and the last
        // copy is left to the framework's TearDown.
        TearDown();
        SetUp();
        c.apply(*this);
        const AssetReport r = AssetGate::Check(root_);
        // An ASSERT leaves the test body, so a breakage that goes unnoticed altogether ends the
        // loop and the later cases don't run. A problem that is merely named wrongly fails the
        // EXPECT below and the loop goes on.
        ASSERT_FALSE(r.ok());
        const std::string file = (root_ / c.file).string();
        // One edit may cause several problems, so it is enough that one of them matches in file,
        // line and message together. The file is compared as a full path, the message only in
        // part.
        const bool named = std::any_of(r.problems.begin(), r.problems.end(), [&](const LintProblem& p) {
            return p.file == file && (c.line < 0 || p.line == c.line) && p.message.find(c.message) != std::string::npos;
        });
        EXPECT_TRUE(named) << "wanted " << c.file << ":" << c.line << ": " << c.message << "\ngot:\n" << Lines(r);
    }
}
