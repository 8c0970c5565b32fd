/*
 * Looks up in the scenes what the level, wave and guide tables name: covers, centre points,
 * cannons, spawn points and route points. Checker::run reads the fixed scenes, then goes through
 * the campaign, the endless battle and the level guide. The order matters: settings() needs
 * `items_` loaded, and levelGuide() needs the wave tables campaign() leaves in `waveTables_`.
 * Scene outlines and cover keys are cached by scene name, so levels sharing a scene share one
 * reading of it and its own faults are reported once.
 */
#include "data/catalogue/SceneCheck.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "data/CSVReader.h"
#include "data/catalogue/SceneOutline.h"
#include "data/catalogue/TableFile.h"
#include "data/catalogue/TablesTool.h"

namespace hl::data {

namespace {

constexpr std::string_view kBattlePrefix = "PlayScene_";
constexpr std::string_view kEndlessScene = "PlayScene_Base";
constexpr std::string_view kFixedScenes[] = {"Splash", "TitleScene", "loading", "MenuScene"};
// The two modes whose wave rows have their persons' spawn and route points checked.
constexpr int kSavePeople = 3;
constexpr int kGuard = 5;

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The pieces of a '|' list; "-1" and an empty cell are no list at all.
std::vector<std::string> pieces(std::string_view cell) {
    // Empty pieces are kept: "3||5" gives "3", "" and "5", so a doubled bar shows up as a name the
    // scene lacks.
    std::vector<std::string> out;
    if (cell.empty() || cell == "-1") return out;
    size_t start = 0;
    // Runs one past the last character, so the end of the text closes the last piece just as a bar
    // would.
    for (size_t i = 0; i <= cell.size(); ++i) {
        if (i == cell.size() || cell[i] == '|') {
            out.emplace_back(cell.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// Collects into the caller's result by reference, so that result must outlive it. The methods
// share the caches below and depend on the order in run().
class Checker {
public:
    Checker(const std::filesystem::path& assets, SceneCheckResult& r) : assets_(assets), r_(r) {}

    void run() {
        for (auto name : kFixedScenes) scene(std::string(name), "the game starts through it");
        items_ = LoadTableFile(assets_, "item_use");
        campaign();
        endless();
        levelGuide();
    }

private:
    void report(const std::string& file, int line, std::string message) {
        r_.problems.push_back({file, line, std::move(message)});
    }

    // The scene's outline, read once; a scene that cannot be read is reported once, at the file.
    const SceneOutline* scene(const std::string& name, const std::string& user) {
        // `user` only says in the message who needs the scene, so a broken scene names the first
        // one that asked for it.
        auto it = scenes_.find(name);
        if (it == scenes_.end()) {
            std::string error;
            auto outline = SceneOutline::Read(assets_, name, error);
            if (outline) {
                // Only scenes that could be read are counted.
                ++r_.scenes;
            } else {
                // The problem names the file already, and the line where it has one.
                LintProblem p = ProblemFromError((assets_ / "scenes" / (name + ".json")).string(),
                                                 "scenes/" + name + ".json", error);
                report(p.file, p.line, p.message + " (" + user + ")");
            }
            // A failed reading is stored too, as an empty optional; that keeps later calls from
            // trying and reporting it again.
            it = scenes_.emplace(name, std::move(outline)).first;
        }
        // The pointer stays good while more scenes are added, because a std::map does not move its
        // elements.
        return it->second ? &*it->second : nullptr;
    }

    void campaign() {
        const auto level = LoadTableFile(assets_, "level");
        if (!level->present) return;
        for (int i = 0; i < level->reader.num(); ++i) {
            const std::string id = level->id(i);
            const int line = level->lineOf(id);
            const std::string who = "level " + id;
            const std::string suffix = level->cell(i, "playscene");
            if (suffix.empty() || suffix == "-1") {
                report(level->file, line, who + ": no playscene");
                continue;
            }
            const std::string sceneName = std::string(kBattlePrefix) + suffix;
            const SceneOutline* s = scene(sceneName, who + " plays it");
            // Counts each level that names a playscene, even if the scene then cannot be read.
            ++r_.levels;
            if (!s) continue;
            settings(*level, i, who, sceneName, *s);
            // A level_mode that does not parse becomes -1 and counts as a mode without people.
            const int mode = ParseInt(level->cell(i, "level_mode")).value_or(-1);
            const bool people = mode == kSavePeople || mode == kGuard;
            // A missing wave table is passed over here; the mode check reports it for a level of a
            // known mode.
            if (auto waves = LoadTableFile(assets_, "level_" + id); waves->present) {
                checkWaves(*waves, sceneName, *s, people);
                checkKidnaps(*waves, "level_" + id, sceneName, *s);
                // Must come last, since the move leaves `waves` null. The table is kept for
                // levelGuide(), under the level's id.
                waveTables_.emplace(id, std::move(waves));
            }
        }
    }

    void endless() {
        const auto rows = LoadTableFile(assets_, "endless_level");
        const auto waves = LoadTableFile(assets_, "endless_level_all");
        // Rows in either table are enough. The scene is looked up even when both are empty, so an
        // unreadable one is still reported, but nothing is compared with it.
        const bool used = (rows->present && rows->reader.num() > 0) || (waves->present && waves->reader.num() > 0);
        const std::string sceneName(kEndlessScene);
        const SceneOutline* s = scene(sceneName, "the endless battle plays it");
        if (!s || !used) return;
        for (int i = 0; i < rows->reader.num(); ++i) {
            ++r_.levels;
            settings(*rows, i, "endless level " + rows->id(i), sceneName, *s);
        }
        // False leaves out the person columns: pm_spawn and pm_move are not looked up for the
        // endless waves.
        checkWaves(*waves, sceneName, *s, false);
    }

    // The per-level settings row: covers, centre and cannons.
    void settings(const TableFile& t, int row, const std::string& who, const std::string& sceneName,
                  const SceneOutline& s) {
        const int line = t.lineOf(t.id(row));
        const auto say = [&](const std::string& what) { report(t.file, line, who + ": " + what); };

        const auto tags = pieces(t.cell(row, "player_move_point"));
        if (tags.empty()) say("player_move_point lists no cover: the player has nowhere to stand");
        if (!tags.empty()) {
            const auto covers = coverKeys(sceneName, s);
            if (!covers) {
                say("player_move_point: " + sceneName + " has no object \"barrier\"");
            } else {
                // Each missing tag gets its own message: for "1|2|9" in a scene with covers 1 and
                // 2, only 9 is reported.
                for (const auto& tag : tags)
                    if (!covers->count(tag))
                        say("player_move_point " + tag + ": " + sceneName + " has no cover tagged " + tag +
                            " below \"barrier\"");
            }
        }

        // An empty cell, zero or a negative number means no centre point is looked for.
        const float centre = ParseFloat(t.cell(row, "BattleGroundCenter")).value_or(-1.0f);
        if (centre > 0) {
            // Built from the parsed number rather than from the cell's text, so FormatDecimal's
            // form must agree with the object's name in the scene.
            const std::string name = "CenterPoint_" + FormatDecimal(centre);
            if (!s.findAnywhere(name)) say("BattleGroundCenter: " + sceneName + " has no " + inQuotes(name));
        }

        const auto cannons = pieces(t.cell(row, "cannon_points"));
        // Without points the cannon_ID is not looked at either. This returns from the whole
        // method, so a check that has nothing to do with cannons belongs above it.
        if (cannons.empty()) return;
        const std::string cannonId = t.cell(row, "cannon_ID");
        // Does not return: a wrong cannon_ID and missing cannon points can be reported for the
        // same row.
        if (!items_->has(cannonId)) say("cannon_ID " + inQuotes(cannonId) + " is not an item_use row");
        const OutlineNode* root = s.findAnywhere("cannons");
        if (!root) {
            say("cannon_points: " + sceneName + " has no object \"cannons\"");
            return;
        }
        // The game finds its turrets by their SceneCannon id; a scene without the markers by tag.
        std::set<std::string> ids;
        // Asked of the whole scene, not just of "cannons": a single SceneCannon anywhere turns the
        // tags off, and turrets without the marker no longer count.
        const bool marked = s.anyComponent("SceneCannon");
        for (const OutlineNode* n : s.descendants(*root)) {
            if (!marked) {
                ids.insert(n->tag);
            } else if (const nlohmann::json* marker = n->component("SceneCannon")) {
                const auto id = marker->find("m_id");
                // A string is taken without quotes, since dump() would add them and "3" would
                // never match the table's piece; for a number dump() gives the same plain digits.
                if (id != marker->end()) ids.insert(id->is_string() ? id->get<std::string>() : id->dump());
            }
        }
        for (const auto& id : cannons)
            if (!ids.count(id)) say("cannon_points " + id + ": " + sceneName + " has no cannon tagged " + id);
    }

    // The keys of the covers below "barrier"; null when there is no "barrier". Two covers with one
    // key are reported at the scene: the game keeps only one of them.
    const std::map<std::string, int>* coverKeys(const std::string& sceneName, const SceneOutline& s) {
        // A scene without "barrier" is remembered as well, as an empty optional, so the objects
        // are walked once per scene.
        if (auto it = covers_.find(sceneName); it != covers_.end()) return it->second ? &*it->second : nullptr;
        std::optional<std::map<std::string, int>> keys;
        if (const OutlineNode* barrier = s.findAnywhere("barrier")) {
            // Set as soon as "barrier" exists: an empty map means a barrier without covers, where
            // each tag is reported, and no map means there is no barrier at all.
            keys.emplace();
            // Same rule as for the cannons: one SceneCover anywhere in the scene makes m_tag the
            // key, and objects without the component are passed over.
            const bool marked = s.anyComponent("SceneCover");
            for (const OutlineNode* n : s.descendants(*barrier)) {
                std::string key;
                if (marked) {
                    const nlohmann::json* cover = n->component("SceneCover");
                    if (!cover) continue;
                    const auto tag = cover->find("m_tag");
                    if (tag == cover->end()) continue;
                    key = tag->is_string() ? tag->get<std::string>() : tag->dump();
                } else if (n->tag != "Untagged") {
                    key = n->tag;
                } else {
                    continue;
                }
                // Equal to 2, not above 1, so three covers with one key still give a single
                // message.
                if (++(*keys)[key] == 2)
                    report((assets_ / "scenes" / (sceneName + ".json")).string(), 0,
                           "two covers below \"barrier\" are tagged " + key + "; the game keeps one");
            }
        }
        auto& slot = covers_[sceneName];
        slot = std::move(keys);
        return slot ? &*slot : nullptr;
    }

    // A kidnapper's `kidnap_ID` names the wave row whose person is his hostage: that row must exist,
    // bring a person, and the person's spawn point must be in the scene, whatever the mode.
    void checkKidnaps(const TableFile& t, const std::string& table, const std::string& sceneName, const SceneOutline& s) {
        // May be null; then every spawn point looked up below counts as missing.
        const OutlineNode* born = s.findAnywhere("bornPoint");
        for (int i = 0; i < t.reader.num(); ++i) {
            const int hostage = ParseInt(t.cell(i, "kidnap_ID")).value_or(-1);
            if (hostage <= 0) continue;
            const std::string id = t.id(i);
            const auto say = [&](const std::string& what) {
                report(t.file, t.lineOf(id), "row " + id + ": kidnap_ID " + std::to_string(hostage) + ": " + what);
            };
            const std::string key = std::to_string(hostage);
            int row = -1;
            // Does not stop at the first match, so with a repeated id the last row is used.
            for (int k = 0; k < t.reader.num(); ++k)
                if (t.id(k) == key) row = k;
            if (row < 0) {
                say(table + " has no row " + key);
                continue;
            }
            const std::string person = t.cell(row, "pm_ID");
            if (person.empty() || person == "-1") {
                say("row " + key + " brings no person to take hostage");
                continue;
            }
            // A pm_spawn of 4 asks for "spawnPoint_4" below "bornPoint"; a cell that does not
            // parse asks for "spawnPoint_-1", which puts the bad cell into the message.
            const std::string point = "spawnPoint_" + std::to_string(ParseInt(t.cell(row, "pm_spawn")).value_or(-1));
            if (!born || !s.child(*born, point))
                say(sceneName + " has no " + inQuotes("bornPoint/" + point) + " for the hostage");
        }
    }

    // The same check serves campaign and endless waves. `people` tells whether the persons'
    // columns count, and a row without an enemy is skipped together with its person.
    void checkWaves(const TableFile& t, const std::string& sceneName, const SceneOutline& s, bool people) {
        const OutlineNode* born = s.findAnywhere("bornPoint");
        const OutlineNode* covers = s.findAnywhere("blindage");
        for (int i = 0; i < t.reader.num(); ++i) {
            const std::string id = t.id(i);
            const std::string enemy = t.cell(i, "enemy_ID");
            if (enemy.empty() || enemy == "-1") continue;  // the spawner loads nothing for it
            const int line = t.lineOf(id);
            const auto say = [&](const std::string& what) { report(t.file, line, "row " + id + ": " + what); };
            // Shared by the enemy's spawn_pos and the person's pm_spawn, so the column name goes
            // into the message.
            const auto spawn = [&](std::string_view column) {
                const std::string point = "spawnPoint_" + std::to_string(ParseInt(t.cell(i, column)).value_or(-1));
                if (!born || !s.child(*born, point))
                    say(std::string(column) + ": " + sceneName + " has no " + inQuotes("bornPoint/" + point));
            };
            spawn("spawn_pos");
            // An attack_pos of "2|5" needs both "blindage_2" and "blindage_5" below "blindage"; an
            // empty cell or "-1" needs nothing.
            for (const auto& name : pieces(t.cell(i, "attack_pos"))) {
                const std::string node = "blindage_" + name;
                if (!covers || !s.child(*covers, node))
                    say("attack_pos " + name + ": " + sceneName + " has no " + inQuotes("blindage/" + node));
            }
            const std::string person = t.cell(i, "pm_ID");
            if (!people || person.empty() || person == "-1") continue;
            spawn("pm_spawn");
            for (const auto& name : pieces(t.cell(i, "pm_move"))) {
                const std::string node = "blindage_" + name;
                // Unlike attack_pos, a pm_move point may be anywhere in the scene, not only below
                // "blindage".
                if (!s.findAnywhere(node)) say("pm_move " + name + ": " + sceneName + " has no " + inQuotes(node));
            }
        }
    }

    void levelGuide() {
        const auto guide = LoadTableFile(assets_, "levelGuide");
        for (int i = 0; i < guide->reader.num(); ++i) {
            const std::string id = guide->id(i);
            const auto say = [&](const std::string& what) { report(guide->file, guide->lineOf(id), what); };
            const size_t cut = id.find('_');
            // The id "12_3" splits into level 12 and wave row "3". The cut is at the first
            // underscore, so whatever follows it, further underscores included, is the row id.
            const auto level = cut == std::string::npos ? std::nullopt : ParseInt(std::string_view(id).substr(0, cut));
            if (!level || *level < 1) {
                say("id " + inQuotes(id) + " is not a level number, \"_\" and a wave row");
                continue;
            }
            const auto waves = waveTables_.find(std::to_string(*level));
            // Only tables kept by campaign() can be searched. A level whose scene could not be
            // read, or that has no wave table, is passed over without a message.
            if (waves == waveTables_.end() || waves->second->reader.num() == 0) continue;
            const std::string row = id.substr(cut + 1);
            if (!waves->second->has(row)) say("id " + inQuotes(id) + ": level_" + std::to_string(*level) + " has no row " + row);
        }
    }

    std::filesystem::path assets_;
    SceneCheckResult& r_;
    // By scene name; an empty optional stands for a scene that could not be read.
    std::map<std::string, std::optional<SceneOutline>> scenes_;
    // By scene name; the number is how many covers share the key, and an empty optional means the
    // scene has no "barrier".
    std::map<std::string, std::optional<std::map<std::string, int>>> covers_;
    // Filled by campaign() only, so the endless waves are not in it.
    std::map<std::string, std::unique_ptr<TableFile>> waveTables_;
    // Null until run() loads it, which must happen before the first settings() call.
    std::unique_ptr<TableFile> items_;
};

}  // namespace

// The Checker is a temporary that writes into `result` by reference; its cached outlines and
// tables go with it, and only the result is handed back.
SceneCheckResult CheckScenes(const std::filesystem::path& assetsDir) {
    SceneCheckResult result;
    Checker(assetsDir, result).run();
    return result;
}

}  // namespace hl::data
