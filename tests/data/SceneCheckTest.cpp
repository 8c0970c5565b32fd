/*
 * Checks that CheckScenes finds, in the battle scenes, the covers, spawn points, attack points,
 * centres and cannons that the level tables name. The fixture holds table rows as maps of cells; a
 * test changes a cell or a scene file, writes the tables again and reads the reported problems.
 * One test lists faults that must each give exactly one problem, another lists odd values that
 * must give none. The last tests run the tables command over a copy of the shipped assets, where
 * exit code, output and error text count.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueAssets.h"
#include "data/catalogue/Catalogue.h"
#include "data/catalogue/SceneCheck.h"
#include "data/catalogue/TablesTool.h"

namespace hl::data {
namespace {

using Cells = std::map<std::string, std::string>;

// One campaign level and one endless level over a small battle scene that holds every name they
// give; each test breaks one thing.
class SceneCheckAssets : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("holdline-scenecheck-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // The check also wants the scenes the game starts through, so these four exist with no
        // objects; without MenuScene, for one, it reports a problem.
        for (const char* name : {"Splash", "TitleScene", "loading", "MenuScene"}) Write("scenes/" + std::string(name) + ".json", R"({"objects": []})");
        WriteScene("PlayScene_Test", kBattleScene);
        // The endless level has no playscene cell: its names are looked up in PlayScene_Base.
        WriteScene("PlayScene_Base", kBattleScene);
        // Each name or number of a place points at something in kBattleScene: covers tagged 1 and
        // 2, CenterPoint_1 and the cannon tagged 1. Item 801 is the item_use row that
        // WriteTables() adds, and the playscene cell Test leads to PlayScene_Test.
        level_ = {{"ID", "1"}, {"playscene", "Test"}, {"level_mode", "1"}, {"player_move_point", "1|2"},
                  {"BattleGroundCenter", "1"}, {"cannon_ID", "801"}, {"cannon_points", "1"}};
        wave_ = {{"ID", "1"}, {"wave", "1"}, {"enemy_ID", "10101"}, {"spawn_pos", "1"}, {"attack_pos", "A|B"},
                 {"pm_ID", "-1"}};
        // -1 means no centre and no cannons, so neither is looked up for the endless level.
        endless_ = {{"ID", "1"}, {"player_move_point", "2"}, {"BattleGroundCenter", "-1"}, {"cannon_points", "-1"}};
        endlessWave_ = {{"ID", "1_1"}, {"wave", "1"}, {"enemy_ID", "10101"}, {"spawn_pos", "1"}, {"attack_pos", "B"}};
        guide_ = {{"ID", "1_1"}, {"enemyname", "-1"}};
        WriteTables();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // The sign below barrier has no tag, so it is no cover a level could name. spawnPoint_9 lies
    // outside bornPoint, and the breakage that gives spawn_pos 9 needs it there: moved inside, the
    // name would be found.
    static constexpr const char* kBattleScene = R"({"objects": [
        {"name": "barrier", "children": [{"name": "cover_1", "tag": "1"}, {"name": "cover_2", "tag": "2"},
                                         {"name": "sign"}]},
        {"name": "bornPoint", "children": [{"name": "spawnPoint_1"}, {"name": "spawnPoint_2"}]},
        {"name": "blindage", "children": [{"name": "blindage_A"}, {"name": "blindage_B"}]},
        {"name": "CenterPoint_1"},
        {"name": "cannons", "children": [{"name": "cannon_1", "tag": "1"}]},
        {"name": "spawnPoint_9"}
    ]})";

    void Write(const std::string& relative, const std::string& text) const {
        const auto p = root_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void WriteScene(const std::string& name, const std::string& json) const { Write("scenes/" + name + ".json", json); }

    // A table file with the catalogue's header and these rows.
    void WriteTable(const std::string& name, const std::vector<Cells>& rows) const {
        // The name must be one the catalogue knows, as the result of find is dereferenced at once.
        const TableSpec& desc = *Catalogue::Game().find(name);
        std::string text = desc.description + "\n" + HeaderLine(desc) + "\n";
        for (const auto& row : rows) {
            std::string line;
            for (size_t i = 0; i < desc.columns.size(); ++i) {
                if (i) line += ',';
                // Cells are matched by column name in the catalogue's order, and a column the row
                // lacks stays empty. A key that is no column is dropped silently, so a misspelt
                // one changes nothing. Values are written without quotes and must hold no comma.
                if (auto it = row.find(desc.columns[i].name); it != row.end()) line += it->second;
            }
            text += line + "\n";
        }
        Write("tables/" + name + ".csv", text);
    }
    void WriteTables() const {
        WriteTable("level", {level_});
        WriteTable("level_1", {wave_});
        WriteTable("item_use", {{{"item_ID", "801"}, {"item_type", "7"}}});
        WriteTable("endless_level", {endless_});
        WriteTable("endless_level_all", {endlessWave_});
        WriteTable("levelGuide", {guide_});
    }

    SceneCheckResult Check() const { return CheckScenes(root_); }

    static std::string Lines(const SceneCheckResult& r) {
        std::string out;
        for (const auto& p : r.problems) out += FormatProblem(p) + "\n";
        return out;
    }

    std::filesystem::path root_;
    Cells level_, wave_, endless_, endlessWave_, guide_;
};

TEST_F(SceneCheckAssets, LevelsWhoseNamesAllExistPass) {
    const SceneCheckResult r = Check();
    EXPECT_TRUE(r.ok()) << Lines(r);
    EXPECT_EQ(r.levels, 2);  // the campaign level and the endless one
    EXPECT_EQ(r.scenes, 6);
}

// The breakages are lambdas that work through a reference to this class, where the fixture's
// protected members can't be reached; these public methods open them.
class SceneCheckBreakages : public SceneCheckAssets {
public:
    Cells& level() { return level_; }
    Cells& wave() { return wave_; }
    Cells& endless() { return endless_; }
    Cells& endlessWave() { return endlessWave_; }
    Cells& guide() { return guide_; }
    void Scene(const std::string& name, const std::string& json) { WriteScene(name, json); }
    void Remove(const std::string& relative) { std::filesystem::remove(root_ / relative); }
    // Changed cells reach the check only once they are written, so this comes after the edits. It
    // rewrites tables and leaves scene files alone, so a scene that a breakage wrote or removed
    // stays that way.
    void Tables() { WriteTables(); }
};

struct Breakage {
    std::string what;
    std::function<void(SceneCheckBreakages&)> apply;
    std::string file;  // the problem's file ends with this
    // 0 where the problem belongs to the file as a whole, such as a missing scene or prefab.
    int line;
    std::string message;
};

TEST_F(SceneCheckBreakages, EachMissingNameIsReportedAtTheRowThatGivesIt) {
    using S = SceneCheckBreakages;
    const std::vector<Breakage> cases = {
        {"cover tag", [](S& s) { s.level()["player_move_point"] = "1|3"; }, "tables/level.csv", 3,
         "level 1: player_move_point 3: PlayScene_Test has no cover tagged 3 below \"barrier\""},
        {"no covers", [](S& s) { s.level()["player_move_point"] = "-1"; }, "tables/level.csv", 3,
         "level 1: player_move_point lists no cover: the player has nowhere to stand"},
        {"centre", [](S& s) { s.level()["BattleGroundCenter"] = "2.0"; }, "tables/level.csv", 3,
         "level 1: BattleGroundCenter: PlayScene_Test has no \"CenterPoint_2\""},
        {"cannon marker", [](S& s) { s.level()["cannon_points"] = "1|2"; }, "tables/level.csv", 3,
         "level 1: cannon_points 2: PlayScene_Test has no cannon tagged 2"},
        {"cannon item", [](S& s) { s.level()["cannon_ID"] = "999"; }, "tables/level.csv", 3,
         "level 1: cannon_ID \"999\" is not an item_use row"},
        {"spawn point", [](S& s) { s.wave()["spawn_pos"] = "7"; }, "tables/level_1.csv", 3,
         "row 1: spawn_pos: PlayScene_Test has no \"bornPoint/spawnPoint_7\""},
        // Only the spawner's children count, not a point of that name elsewhere.
        {"spawn point outside bornPoint", [](S& s) { s.wave()["spawn_pos"] = "9"; }, "tables/level_1.csv", 3,
         "row 1: spawn_pos: PlayScene_Test has no \"bornPoint/spawnPoint_9\""},
        {"attack point", [](S& s) { s.wave()["attack_pos"] = "A|C"; }, "tables/level_1.csv", 3,
         "row 1: attack_pos C: PlayScene_Test has no \"blindage/blindage_C\""},
        {"person's point in a hostage level",
         [](S& s) {
             // Mode 3 loads persons, so their cells are looked at here; in mode 1 the same unknown
             // route passes, as the skipped cases show. Spawn point 2 and A exist in the scene, so
             // just Z is reported.
             s.level()["level_mode"] = "3";
             s.wave()["pm_ID"] = "1";
             s.wave()["pm_spawn"] = "2";
             s.wave()["pm_move"] = "A|Z";
         },
         "tables/level_1.csv", 3, "row 1: pm_move Z: PlayScene_Test has no \"blindage_Z\""},
        {"person's spawn in a guard level",
         [](S& s) {
             s.level()["level_mode"] = "5";
             s.wave()["pm_ID"] = "1";
             s.wave()["pm_spawn"] = "4";
         },
         "tables/level_1.csv", 3, "row 1: pm_spawn: PlayScene_Test has no \"bornPoint/spawnPoint_4\""},
        {"scene file", [](S& s) { s.level()["playscene"] = "Nowhere"; }, "scenes/PlayScene_Nowhere.json", 0,
         "no such scene file (level 1 plays it)"},
        {"broken scene", [](S& s) { s.Scene("PlayScene_Test", R"({"objects": [)"); }, "scenes/PlayScene_Test.json", 1,
         "bad JSON"},
        {"number beyond a double",
         [](S& s) { s.Scene("PlayScene_Test", "{\"objects\": [\n {\"transform\": {\"position\": [1e400, 0, 0]}}]}"); },
         "scenes/PlayScene_Test.json", 2, "number 1e400 is beyond the range of a double"},
        {"missing prefab",
         [](S& s) { s.Scene("PlayScene_Test", R"({"objects": [{"prefab": "maps/none"}]})"); },
         "scenes/PlayScene_Test.json", 0, "prefab \"maps/none\": no file resources/maps/none.json"},
        {"two covers with one tag",
         [](S& s) {
             // Everything the level names is still here, so the shared tag 1 on a and c is the one
             // fault left.
             s.Scene("PlayScene_Test", R"({"objects": [{"name": "barrier", "children": [
                 {"name": "a", "tag": "1"}, {"name": "b", "tag": "2"}, {"name": "c", "tag": "1"}]},
                 {"name": "bornPoint", "children": [{"name": "spawnPoint_1"}]},
                 {"name": "blindage", "children": [{"name": "blindage_A"}, {"name": "blindage_B"}]},
                 {"name": "CenterPoint_1"}, {"name": "cannons", "children": [{"name": "k", "tag": "1"}]}]})");
         },
         "scenes/PlayScene_Test.json", 0, "two covers below \"barrier\" are tagged 1; the game keeps one"},
        {"endless cover", [](S& s) { s.endless()["player_move_point"] = "9"; }, "tables/endless_level.csv", 3,
         "endless level 1: player_move_point 9: PlayScene_Base has no cover tagged 9 below \"barrier\""},
        {"endless spawn point", [](S& s) { s.endlessWave()["spawn_pos"] = "5"; }, "tables/endless_level_all.csv", 3,
         "row 1_1: spawn_pos: PlayScene_Base has no \"bornPoint/spawnPoint_5\""},
        {"turret marker id",
         [](S& s) {
             // The SceneCannon marker's m_id of 2 overrides the object's tag 1, so no cannon
             // answers to 1 although the tag says so.
             s.Scene("PlayScene_Test", R"({"objects": [{"name": "barrier", "children": [
                 {"name": "cover_1", "tag": "1"}, {"name": "cover_2", "tag": "2"}]},
                 {"name": "bornPoint", "children": [{"name": "spawnPoint_1"}]},
                 {"name": "blindage", "children": [{"name": "blindage_A"}, {"name": "blindage_B"}]},
                 {"name": "CenterPoint_1"}, {"name": "cannons", "children": [
                     {"name": "cannon_1", "tag": "1", "components": [{"type": "SceneCannon", "m_id": 2}]}]}]})");
         },
         "tables/level.csv", 3, "level 1: cannon_points 1: PlayScene_Test has no cannon tagged 1"},
        {"hostage row missing", [](S& s) { s.wave()["kidnap_ID"] = "5"; }, "tables/level_1.csv", 3,
         "row 1: kidnap_ID 5: level_1 has no row 5"},
        {"hostage row without a person", [](S& s) { s.wave()["kidnap_ID"] = "1"; }, "tables/level_1.csv", 3,
         "row 1: kidnap_ID 1: row 1 brings no person to take hostage"},
        {"hostage spawn point",
         [](S& s) {
             // The level stays in mode 1, where a person's own spawn point isn't checked. It is
             // the kidnap_ID, here naming its own row, that makes the check follow pm_spawn to the
             // hostage's point.
             s.wave()["kidnap_ID"] = "1";
             s.wave()["pm_ID"] = "3011";
             s.wave()["pm_spawn"] = "6";
         },
         "tables/level_1.csv", 3, "row 1: kidnap_ID 1: PlayScene_Test has no \"bornPoint/spawnPoint_6\" for the hostage"},
        {"guide row", [](S& s) { s.guide()["ID"] = "1_king"; }, "tables/levelGuide.csv", 3,
         "id \"1_king\": level_1 has no row king"},
        {"guide id", [](S& s) { s.guide()["ID"] = "boss"; }, "tables/levelGuide.csv", 3,
         "id \"boss\" is not a level number, \"_\" and a wave row"},
        {"start-up scene", [](S& s) { s.Remove("scenes/MenuScene.json"); }, "scenes/MenuScene.json", 0,
         "no such scene file (the game starts through it)"},
    };
    for (const auto& c : cases) {
        // gtest sets the fixture up once per test, so each case starts afresh by hand. SetUp
        // resets the cells and takes a new counter value, which gives a new folder; skipping this
        // would carry one case's fault into the next.
        TearDown();
        SetUp();
        c.apply(*this);
        Tables();
        const SceneCheckResult r = Check();
        // Exactly one problem: an unreadable scene, for instance, must not bring a further report
        // for each name the level looks for in it.
        ASSERT_EQ(r.problems.size(), 1u) << c.what << ":\n" << Lines(r);
        const LintProblem& p = r.problems.front();
        EXPECT_TRUE(p.file.ends_with(c.file)) << c.what << ": " << p.file;
        EXPECT_EQ(p.line, c.line) << c.what;
        EXPECT_NE(p.message.find(c.message), std::string::npos) << c.what << ": " << p.message;
    }
}

TEST_F(SceneCheckBreakages, WhatTheGameSkipsIsNotChecked) {
    using S = SceneCheckBreakages;
    // Some of these carry values that would be faults elsewhere. The centre 0 counts as none, and
    // spawn point 7 doesn't exist but its row brings no enemy. The guide row 2_king passes because
    // there is no level_2 table, whereas 1_king is reported.
    const std::vector<std::pair<std::string, std::function<void(S&)>>> cases = {
        {"no centre", [](S& s) { s.level()["BattleGroundCenter"] = "0"; }},
        {"no cannons", [](S& s) { s.level()["cannon_points"] = "-1"; s.level()["cannon_ID"] = "-1"; }},
        {"a row without an enemy", [](S& s) { s.wave()["enemy_ID"] = "-1"; s.wave()["spawn_pos"] = "7"; }},
        {"no attack points", [](S& s) { s.wave()["attack_pos"] = "-1"; }},
        // Persons are loaded only where the mode has people.
        {"a person in a plain level",
         [](S& s) {
             s.wave()["pm_ID"] = "1";
             s.wave()["pm_spawn"] = "8";
             s.wave()["pm_move"] = "Z";
         }},
        {"a guide row for a level whose waves are not written yet", [](S& s) { s.guide()["ID"] = "2_king"; }},
    };
    for (const auto& [what, apply] : cases) {
        TearDown();
        SetUp();
        apply(*this);
        Tables();
        const SceneCheckResult r = Check();
        EXPECT_TRUE(r.ok()) << what << ":\n" << Lines(r);
    }
}

TEST_F(SceneCheckBreakages, CoversComeThroughPrefabCopiesAndTheirMarkerTagWins) {
    // The markers' m_tag replaces the objects' tags 1 and 2 with 7 and 8, and may be a number or a
    // string. The scene's copy of the prefab supplies the barrier object itself.
    Write("resources/maps/covers.json", R"({"name": "barrier", "children": [
        {"name": "cover_1", "tag": "1", "components": [{"type": "SceneCover", "m_tag": 7}]},
        {"name": "cover_2", "tag": "2", "components": [{"type": "SceneCover", "m_tag": "8"}]},
        {"name": "lamp", "tag": "3"}]})");
    Scene("PlayScene_Test", R"({"objects": [{"prefab": "maps/covers", "tag": "Untagged"},
        {"name": "bornPoint", "children": [{"name": "spawnPoint_1"}]},
        {"name": "blindage", "children": [{"name": "blindage_A"}, {"name": "blindage_B"}]},
        {"name": "CenterPoint_1"}, {"name": "cannons", "children": [{"name": "k", "tag": "1"}]}]})");
    level()["player_move_point"] = "7|8";
    Tables();
    EXPECT_TRUE(Check().ok()) << Lines(Check());

    // Once covers carry the marker, a tagged object without it is no cover.
    level()["player_move_point"] = "7|3";
    // The lamp has tag 3 but no SceneCover, so 7|3 leaves 3 unanswered; in kBattleScene, which has
    // no such markers, plain tags do count.
    Tables();
    const SceneCheckResult r = Check();
    ASSERT_EQ(r.problems.size(), 1u) << Lines(r);
    EXPECT_NE(r.problems[0].message.find("no cover tagged 3"), std::string::npos);
}

TEST_F(SceneCheckBreakages, APrefabThatContainsItselfIsABadScene) {
    Write("resources/maps/loop.json", R"({"name": "a", "children": [{"prefab": "maps/loop"}]})");
    // Expanding this prefab would go on without end, so the loop has to be noticed while loading.
    // The tables stay as SetUp wrote them, and none of level 1's names is reported on top.
    Scene("PlayScene_Test", R"({"objects": [{"prefab": "maps/loop"}]})");
    const SceneCheckResult r = Check();
    ASSERT_EQ(r.problems.size(), 1u) << Lines(r);
    EXPECT_NE(r.problems[0].message.find("prefab \"maps/loop\" contains itself"), std::string::npos)
        << r.problems[0].message;
}

// The command over a copy of the shipped assets: the scenes are checked along with the tables.
class ScenesTool : public test::CatalogueAssets {
protected:
    void SetUp() override {
        CatalogueAssets::SetUp();
        for (const char* dir : {"scenes", "resources", "settings"})
            std::filesystem::copy(std::filesystem::path(HOLDLINE_ASSETS_DIR) / dir, root_ / dir,
                                  std::filesystem::copy_options::recursive);
    }
    // Runs the command inside the test process with string streams in place of the two outputs.
    // out and err are overwritten by each run, so earlier text doesn't linger.
    int Run(const std::vector<std::string>& args, std::string& out, std::string& err) {
        std::ostringstream o, e;
        const int code = RunTablesTool(args, o, e);
        out = o.str();
        err = e.str();
        return code;
    }
};

TEST_F(ScenesTool, TheShippedLevelsFindEveryNameInTheirScenes) {
    const SceneCheckResult r = CheckScenes(root_);
    EXPECT_GE(r.levels, 80);
    // The expected text is built from the counts of the direct check, so the command has to agree
    // with it whatever the shipped numbers are.
    const std::string summary = std::to_string(r.levels) + " levels against " + std::to_string(r.scenes) +
                                " scenes checked, no problems\n";
    std::string out, err;
    EXPECT_EQ(Run({"--assets", root_.string()}, out, err), 0) << err;
    const std::string levels = std::to_string(r.levels) + " levels against " + std::to_string(r.scenes) + " scenes, ";
    EXPECT_NE(out.find(" columns, " + levels), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with(" JSON files checked, no problems\n")) << out;
    // With the argument scenes the command prints the scene summary alone, without the counts of
    // columns and JSON files.
    EXPECT_EQ(Run({"--assets", root_.string(), "scenes"}, out, err), 0) << err;
    EXPECT_EQ(out, "holdline-tables: " + summary);
}

TEST_F(ScenesTool, AMissingSceneFailsTheCheck) {
    std::filesystem::remove(root_ / "scenes" / "PlayScene_Dock.json");
    // Both the full check and the one for scenes alone must fail with code 1, print nothing to the
    // normal output and name the missing scene in the error text.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--assets", root_.string()},
                                                 std::vector<std::string>{"--assets", root_.string(), "scenes"}}) {
        std::string out, err;
        EXPECT_EQ(Run(args, out, err), 1) << args.size();
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find("PlayScene_Dock.json: no such scene file (level 11 plays it)"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace hl::data
