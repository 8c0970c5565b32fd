/*
 * Checks a game assets folder and collects what is wrong with it into one result, so a single pass
 * reports many faults instead of stopping at the first. CheckContent hands the folder, the hooks
 * and an empty result to a Checker, whose run() loads the shared tables and then goes through
 * enemies, levels, waves, trees, controllers, models, layers, redeem codes and objects. The order
 * matters: the enemy pass records which trees and figures are in use, and the later tree and model
 * passes look those up. The layer pass decides whether scenes and prefabs are checked at all.
 * Hooks are optional; where one is unset, its check is skipped or falls back to plain JSON
 * parsing.
 */
#include "data/catalogue/ContentCheck.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "data/CSVReader.h"
#include "data/GameSetting.h"
#include "data/catalogue/TableFile.h"
#include "platform/JsonText.h"
#include "platform/LayerTable.h"
#include "platform/Log.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Model.h"
#include "platform/services/LocalRedeemCodes.h"

namespace hl::data {

namespace {

namespace fs = std::filesystem;

// Both ends are valid modes: levels() accepts level_mode 1 to 6 inclusive.
constexpr int kFirstMode = 1;  // NORMAL
constexpr int kLastMode = 6;   // BOSS
// Bounds three things together: the level ids accepted, how far the search for gaps goes, and how
// many level_N wave tables are tried.
constexpr int kCampaignLevels = 80;

std::string inQuotes(std::string_view s) { return "\"" + PrintableText(s, 40) + "\""; }

// "-1" and an empty cell name nothing.
bool none(std::string_view cell) { return cell.empty() || cell == "-1"; }

// The JSON files below `dir` with their paths relative to the assets folder, sorted.
std::vector<std::string> jsonFiles(const fs::path& assets, std::string_view dir) {
    // A missing folder gives an empty list, not an error, so callers can ask for folders that a
    // partial assets tree lacks. An error during the walk ends it and keeps the files found so
    // far.
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path root = assets / dir;
    if (!fs::is_directory(root, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            out.push_back(it->path().lexically_relative(assets).generic_string());
    }
    // Directory order is unspecified, so sorting keeps the report in the same order from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

// Holds the state of one pass. It keeps references to the hooks and the result, so both must
// outlive it, and its lists of used trees and figures only grow, so run() is meant to be called
// once per object.
class Checker {
public:
    Checker(const fs::path& assets, const ContentHooks& hooks, ContentCheckResult& r)
        : assets_(assets), hooks_(hooks), r_(r) {}

    // enemies() must come before trees() and figures(), which read usedTrees_ and usedFigures_,
    // and layers() must come before the test of layersOk_.
    void run() {
        // table() looks names up with at(), which throws for a name not loaded here. A new
        // reference target therefore has to be added to this list first.
        for (const char* name : {"enemy", "enemyAI", "wpn_up", "wpnConfig", "item_use", "drop", "level"})
            tables_[name] = LoadTableFile(assets_, name);
        enemies();
        levels();
        // Tries every campaign number whatever rows the level table has; waves() returns quietly
        // for a table that is not present.
        for (int n = 1; n <= kCampaignLevels; ++n) waves("level_" + std::to_string(n));
        waves("endless_level_all", true);
        trees();
        controllers();
        figures();
        layers();
        redeemCodes();
        // Every object names a layer: with a broken layer table each file would repeat its fault.
        if (layersOk_) {
            objects("scenes");
            objects("resources");
        }
    }

private:
    const TableFile& table(const std::string& name) { return *tables_.at(name); }

    // A loader's own message about a file below the assets folder.
    void loaderError(const std::string& relative, const std::string& error) {
        // Passes the full path for the report and also the relative name, because the loaders were
        // given the relative name when they wrote their message.
        r_.problems.push_back(ProblemFromError(path(relative), relative, error));
    }
    void problem(const std::string& file, int line, std::string message) {
        r_.problems.push_back({file, line, std::move(message)});
    }
    void warning(const std::string& file, int line, std::string message) {
        r_.warnings.push_back({file, line, std::move(message)});
    }
    // The error_code overload makes a missing or unreadable folder answer false instead of
    // throwing.
    bool hasDir(std::string_view dir) const {
        std::error_code ec;
        return fs::is_directory(assets_ / dir, ec);
    }
    std::string path(std::string_view relative) const { return (assets_ / relative).string(); }

    // A cell that must name a row of another table.
    void reference(const TableFile& t, int row, std::string_view column, const std::string& target,
                   const std::string& who) {
        // An empty or "-1" cell passes, so a column that must be filled needs its own test before
        // this one. When the target table is not present nothing is reported, otherwise every row
        // pointing at it would repeat the same fault.
        const std::string cell = t.cell(row, column);
        if (none(cell)) return;
        const TableFile& other = table(target);
        if (other.present && !other.has(cell))
            problem(t.file, t.lineOf(t.id(row)),
                    who + ": " + std::string(column) + " " + inQuotes(cell) + " is not a row of " + target);
    }

    // Checks each enemy row by itself and against the tables it points to, and records the tree
    // and figure it uses for the later passes.
    void enemies() {
        const TableFile& t = table("enemy");
        for (int i = 0; i < t.rows(); ++i) {
            const std::string who = "enemy " + PrintableText(t.id(i), 40);
            const int line = t.lineOf(t.id(i));
            const auto hp = ParseFloat(t.cell(i, "enemy_HP"));
            // Written as !(hp > 0) and not hp <= 0 so that a NaN is rejected as well; a cell that
            // does not parse is reported too.
            if (!hp || !(*hp > 0))
                problem(t.file, line, who + ": enemy_HP " + inQuotes(t.cell(i, "enemy_HP")) + " must be above 0");
            // Zero is allowed here, unlike for enemy_HP, and a cell that does not parse is passed
            // over.
            for (const char* column : {"enemy_def", "enemy_speed", "enemy_atk"}) {
                const auto v = ParseFloat(t.cell(i, column));
                if (v && *v < 0) problem(t.file, line, who + ": " + column + " " + inQuotes(t.cell(i, column)) + " is negative");
            }
            // reference() below accepts an empty or "-1" cell, so the required column is tested
            // here first.
            if (none(t.cell(i, "enemyAI_ID")))
                problem(t.file, line, who + ": no enemyAI_ID; its timings would all read -1");
            reference(t, i, "enemyAI_ID", "enemyAI", who);
            weapon(t, i, who);
            // Only a number above 0 counts as an item; 0, negative numbers and text that is not a
            // number are not looked up.
            if (ParseInt(t.cell(i, "item_ID")).value_or(-1) > 0) reference(t, i, "item_ID", "item_use", who);
            reference(t, i, "drop_ID", "drop", who);
            if (hooks_.treeOf) {
                const std::string type = t.cell(i, "enemy_type");
                // The hook answers with an empty name for a type it does not know. A cell that is
                // not a number is asked as -1.
                const std::string tree = hooks_.treeOf(ParseInt(type).value_or(-1));
                if (tree.empty())
                    problem(t.file, line, who + ": enemy_type " + inQuotes(type) + " is no enemy type the game knows");
                else
                    usedTrees_.emplace(tree, who);
            }
            const std::string model = t.cell(i, "enemy_model");
            std::error_code ec;
            // The cell is appended to "enemy": a value of 12 needs resources/enemy12.json. Without
            // a resources folder the prefab test is skipped but the figure is still recorded, so
            // its model is checked. A row whose prefab is missing is not recorded, so it gets one
            // message and not a second one about its model.
            if (!none(model) && hasDir("resources") && !fs::is_regular_file(assets_ / "resources" / ("enemy" + model + ".json"), ec))
                problem(t.file, line, who + ": enemy_model " + inQuotes(model) + " has no prefab resources/enemy" +
                                          PrintableText(model, 40) + ".json");
            else if (!none(model))
                usedFigures_.push_back({"enemy" + model, ParseInt(t.cell(i, "enemy_type")).value_or(-1),
                                        ParseInt(t.cell(i, "enemy_LV")).value_or(0), who});
        }
    }

    // The objects of a prefab's figure that tasks look up by name: where the gun is held, where
    // grenades and rockets leave. The figure's model must have a node of each name it holds.
    static constexpr const char* kHangPoints[] = {"Bip001 R Hand", "Bone001", "rocketfirepoint"};

    // Walks the whole tree of children, since a hang point may sit at any depth. Names must match
    // exactly, and the set keeps each one once however often it occurs.
    void hangPointsOf(const nlohmann::json& o, std::set<std::string>& out) {
        if (!o.is_object()) return;
        if (auto n = o.find("name"); n != o.end() && n->is_string())
            for (const char* h : kHangPoints)
                if (*n == h) out.insert(h);
        if (auto c = o.find("children"); c != o.end() && c->is_array())
            for (const auto& child : *c) hangPointsOf(child, out);
    }

    // Works in two steps: first every model in the folder is loaded, then each figure an enemy
    // uses is compared with the clips its controller plays and the nodes its prefab holds. Without
    // a models folder it does nothing.
    void figures() {
        if (!hasDir("models")) return;
        // Caches failed loads as null too, so a broken model is parsed, counted and reported once
        // even if many enemies use it.
        std::map<std::string, std::shared_ptr<const Model>> loaded;
        auto load = [&](const std::string& name) -> std::shared_ptr<const Model> {
            if (auto it = loaded.find(name); it != loaded.end()) return it->second;
            std::string file = "models/" + name + ".gltf";
            std::error_code ec;
            // A .gltf wins over a .glb of the same name. When neither exists the .glb path is the
            // one reported as unreadable.
            if (!fs::exists(assets_ / file, ec)) file = "models/" + name + ".glb";
            ++r_.files;
            std::shared_ptr<const Model> m;
            if (auto text = ReadWholeFile(assets_ / file)) {
                std::string error;
                m = Model::Parse(*text, file, (assets_ / "models").string(), &error);
                if (!m) loaderError(file, error);
            } else {
                problem(path(file), 0, "cannot be read");
            }
            return loaded[name] = m;
        };
        // Every file loads, whether or not a prefab names it.
        std::error_code ec;
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(assets_ / "models", ec)) {
            const std::string ext = e.path().extension().string();
            if (ext == ".gltf" || ext == ".glb") names.push_back(e.path().stem().string());
        }
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) load(n);

        // Keeps enemies that share a figure from repeating a message. Three kinds of key share the
        // set: the bare prefab name for a missing model, file#state for a missing clip and
        // file@node for a missing hang point.
        std::set<std::string> reported;
        for (const UsedFigure& use : usedFigures_) {
            // The model is chosen from the prefab together with the enemy's type and level, so two
            // rows with the same prefab can lead to different models. An empty name means no model
            // was found.
            const std::string name = Model::FigureName(use.prefab, use.type, use.level, assets_ / "models");
            if (name.empty()) {
                if (reported.insert(use.prefab).second)
                    problem(path("models/" + use.prefab + ".gltf"), 0, "missing; " + use.who + " is drawn with it");
                continue;
            }
            const auto model = load(name);
            // The load has already reported why this model failed, so there is nothing to add.
            if (!model) continue;
            const std::string file = "models/" + name + ".gltf";
            if (hooks_.controllerOf) {
                const std::string controller = hooks_.controllerOf(use.type);
                std::string error;
                const auto text = ReadWholeFile(assets_ / "controllers" / (controller + ".json"));
                const auto graph = text ? AnimatorController::Parse(*text, "controllers/" + controller + ".json", &error)
                                        : nullptr;
                // A controller that cannot be read or parsed skips the clip test; controllers()
                // reports parse errors for the files in its folder.
                if (graph)
                    for (const auto& layer : graph->layers())
                        for (const auto& state : layer.states) {
                            // An empty state plays nothing on its layer.
                            if (state.name.rfind("Empty", 0) == 0 || model->FindClip(state.name)) continue;
                            if (reported.insert(file + "#" + state.name).second)
                                problem(path(file), 0, "no clip " + inQuotes(state.name) + " that controllers/" +
                                                           controller + ".json plays (" + use.who + ")");
                        }
            }
            std::set<std::string> hangs;
            // A prefab that cannot be read or parsed leaves the set empty, and no error text is
            // requested, so this step stays silent about it.
            if (auto text = ReadWholeFile(assets_ / "resources" / (use.prefab + ".json")))
                if (auto prefab = ParseJson(*text, "resources/" + use.prefab + ".json", nullptr)) hangPointsOf(*prefab, hangs);
            for (const std::string& h : hangs)
                if (model->FindNode(h) < 0 && reported.insert(file + "@" + h).second)
                    problem(path(file), 0, "no node " + inQuotes(h) + " for the hang point resources/" + use.prefab +
                                               ".json holds (" + use.who + ")");
        }
    }

    // wpn_all_ID is weapon x 1000 + level: a wpn_up row whose wpn_ID is a weapon.
    void weapon(const TableFile& t, int row, const std::string& who) {
        // Follows two links: the enemy's cell must be a row of wpn_up, and that row's wpn_ID must
        // be a row of wpnConfig. A negative number or text that is not a number means no weapon to
        // check.
        const std::string cell = t.cell(row, "wpn_all_ID");
        if (ParseInt(cell).value_or(-1) < 0) return;
        const TableFile& up = table("wpn_up");
        if (!up.present) return;
        if (!up.has(cell)) {
            problem(t.file, t.lineOf(t.id(row)), who + ": wpn_all_ID " + inQuotes(cell) + " is not a row of wpn_up");
            return;
        }
        const std::string wpn = up.reader.getById(cell, "wpn_ID").value_or("");
        const TableFile& config = table("wpnConfig");
        // Reported against wpn_up and its line, because the bad id stands in that row; the enemy
        // is named only to show who leads there.
        if (config.present && !config.has(wpn))
            problem(up.file, up.lineOf(cell), "wpn_up " + inQuotes(cell) + ": wpn_ID " + inQuotes(wpn) +
                                                  " is not a row of wpnConfig (" + who + " carries it)");
    }

    void levels() {
        const TableFile& t = table("level");
        if (!t.present) return;
        // The game reads levels 1, 2, ... by id: a gap hides every level after it.
        for (int n = 1; n <= std::min(t.rows(), kCampaignLevels); ++n) {
            if (!t.has(std::to_string(n))) {
                problem(t.file, 0, "no row for level " + std::to_string(n) + ": the campaign reads its levels by id, "
                                       "1 to the number of rows, so each number from 1 up needs its row");
                break;
            }
        }
        for (int i = 0; i < t.rows(); ++i) {
            const std::string id = t.id(i);
            const std::string who = "level " + PrintableText(id, 40);
            const int line = t.lineOf(id);
            const auto level = ParseInt(id);
            if (!level || *level < 1 || *level > kCampaignLevels)
                problem(t.file, line, who + ": the id must be a level number 1 to " + std::to_string(kCampaignLevels));
            const auto mode = ParseInt(t.cell(i, "level_mode"));
            if (!mode || *mode < kFirstMode || *mode > kLastMode)
                problem(t.file, line, who + ": level_mode " + inQuotes(t.cell(i, "level_mode")) + " is not a mode (" +
                                          std::to_string(kFirstMode) + " to " + std::to_string(kLastMode) + ")");
            const auto time = ParseInt(t.cell(i, "time"));
            if (!time || *time <= 0)
                problem(t.file, line, who + ": time " + inQuotes(t.cell(i, "time")) + " must be a limit above 0 seconds");
            const auto energy = ParseInt(t.cell(i, "energy"));
            // -1 is accepted, and a cell that is not a number is not reported by this test.
            if (energy && *energy < -1) problem(t.file, line, who + ": energy " + std::to_string(*energy) + " is below -1");
            // An empty or "-1" cell means the level unlocks no other, as a last level would have
            // it.
            const std::string next = t.cell(i, "unlock_1_param");
            if (!none(next) && !t.has(next))
                problem(t.file, line, who + ": unlock_1_param " + inQuotes(next) + " is not a level row");
        }
    }

    // A campaign wave table is one level; the endless table holds every endless level, its rows
    // keyed "level_row", and each level counts its waves from 1 again.
    void waves(const std::string& name, bool levelKeyed = false) {
        const auto owned = LoadTableFile(assets_, name);
        const TableFile& t = *owned;
        if (!t.present || t.rows() == 0) return;
        // The row limit applies to one level's table; the endless table holds many levels, so its
        // total is not limited.
        if (!levelKeyed && t.rows() > kMaxWaveRows)
            problem(t.file, 0, std::to_string(t.rows()) + " rows; a wave table holds at most " + std::to_string(kMaxWaveRows));
        // The highest wave seen so far in the current level; it starts at 0 so that a first wave
        // of 1 or more passes.
        int previous = 0;
        std::string group;
        // Keyed by level and wave. In a campaign table the level part stays empty, which also
        // drops the level from the warning text.
        std::map<std::pair<std::string, int>, int> perWave;
        for (int i = 0; i < t.rows(); ++i) {
            const std::string id = t.id(i);
            const std::string who = "row " + PrintableText(id, 40);
            const int line = t.lineOf(id);
            if (levelKeyed) {
                // The id "3_12" gives level "3"; an id without an underscore is taken whole. A
                // change of level resets the wave counter, so wave 1 may follow the last wave of
                // the level before.
                const std::string level = id.substr(0, id.find('_'));
                if (level != group) previous = 0;
                group = level;
            }
            const auto wave = ParseInt(t.cell(i, "wave"));
            if (!wave || *wave < 1) {
                problem(t.file, line, who + ": wave " + inQuotes(t.cell(i, "wave")) + " must be 1 or more");
            } else {
                if (*wave < previous)
                    problem(t.file, line, who + ": wave " + std::to_string(*wave) + " after wave " + std::to_string(previous) +
                                              "; rows go up by wave");
                // Keeps the maximum, not the last value: for waves 1, 3, 2, 3 only the 2 is
                // reported, because the limit stays at 3 and the final 3 passes.
                previous = std::max(previous, *wave);
            }
            const auto number = ParseInt(t.cell(i, "enemy_number"));
            if (number && (*number < 0 || *number > kMaxWaveRows))
                problem(t.file, line, who + ": enemy_number " + std::to_string(*number) + " is outside 0 to " +
                                          std::to_string(kMaxWaveRows));
            const auto delay = ParseFloat(t.cell(i, "spawn_delay"));
            if (delay && *delay < 0) problem(t.file, line, who + ": spawn_delay is negative");
            reference(t, i, "enemy_ID", "enemy", who);
            reference(t, i, "pm_ID", "enemy", who);
            // Adds one for each row that names an enemy_ID; enemy_number does not enter the count.
            if (!none(t.cell(i, "enemy_ID")) && wave) ++perWave[{group, *wave}];
        }
        for (const auto& [key, count] : perWave) {
            const std::string where = key.first.empty() ? "" : "endless level " + PrintableText(key.first, 40) + " ";
            // A warning and not a problem, since a crowded wave still plays out with the surplus
            // enemies waiting. A count equal to the limit gives no warning.
            if (count > GameSetting::MAX_ALIVE_ENEMIES)
                warning(t.file, 0, where + "wave " + std::to_string(key.second) + " brings " + std::to_string(count) +
                                       " enemies; at most " + std::to_string(GameSetting::MAX_ALIVE_ENEMIES) +
                                       " are alive at once, the others wait for a place");
        }
    }

    // Counts the file as checked even when reading it fails, and reports that failure itself, so
    // callers only need to return or move on when they get no text.
    std::optional<std::string> read(const std::string& relative) {
        ++r_.files;
        auto text = ReadWholeFile(assets_ / relative);
        if (!text) problem(path(relative), 0, "cannot be read");
        return text;
    }

    // Loads each tree file, then looks for trees that enemies use but no file provides. This
    // relies on enemies() having filled usedTrees_.
    void trees() {
        std::set<std::string> present;
        for (const auto& file : jsonFiles(assets_, "trees")) {
            // Stored by file name without folder or extension, so a tree may lie in a subfolder.
            // It is added before reading, so an unreadable or broken tree is not also reported as
            // missing.
            present.insert(fs::path(file).stem().string());
            const auto text = read(file);
            if (!text) continue;
            std::string error;
            // With the hook the tree is really loaded; without it only the JSON syntax is checked.
            // Either way an empty error means success.
            if (hooks_.loadTree) {
                error = hooks_.loadTree(*text, file);
            } else if (!ParseJson(*text, file, &error)) {
                // error set
            }
            if (!error.empty()) loaderError(file, error);
        }
        for (const auto& [tree, user] : usedTrees_)
            if (!present.count(tree))
                problem(path("trees/" + tree + ".json"), 0, "missing; " + user + " runs it");
    }

    void controllers() {
        for (const auto& file : jsonFiles(assets_, "controllers")) {
            const auto text = read(file);
            std::string error;
            if (text && !AnimatorController::Parse(*text, file, &error)) loaderError(file, error);
        }
    }

    // Sets layersOk_, which run() reads to decide whether objects() is called. The early return
    // leaves it true, which is harmless because both object folders are absent then.
    void layers() {
        const std::string file(LayerTable::kProjectPath);
        // A folder of tables alone has no objects to place on layers.
        std::error_code ec;
        if (!fs::exists(assets_ / file, ec) && !hasDir("scenes") && !hasDir("resources")) return;
        const auto text = read(file);
        // An unreadable file counts as a broken table; read() has already reported it.
        layersOk_ = text.has_value();
        if (!text) return;
        try {
            (void)LayerTable::Parse(*text, file);
        } catch (const LayerTableError& e) {
            layersOk_ = false;
            loaderError(file, std::string(e.what()) + " (scenes and prefabs are checked once it loads)");
        }
    }

    void redeemCodes() {
        const std::string file(LocalRedeemCodes::kAssetPath);
        std::error_code ec;
        if (!fs::exists(assets_ / file, ec)) return;  // the game runs without codes
        const auto text = read(file);
        if (!text) return;
        // Must be in place before the codes are constructed, so that messages logged while they
        // load are captured.
        LogSystem::ScopedLogCapture quiet;  // the problems are reported here, not logged
        LocalRedeemCodes codes(*text);
        for (const auto& p : codes.Problems()) loaderError(file, p);
        // A fallback for a file that loads without a stated problem yet leaves no usable codes;
        // when problems were listed, they already explain it.
        if (!codes.Available() && codes.Problems().empty()) problem(path(file), 0, "unusable: every code would be refused");
    }

    // Counts files itself instead of using read(), because the hook takes the assets folder and
    // the path, not the text. Without the hook, only reading and JSON syntax are tested.
    void objects(std::string_view dir) {
        for (const auto& file : jsonFiles(assets_, dir)) {
            ++r_.files;
            std::string error;
            if (hooks_.prepareObjects) {
                error = hooks_.prepareObjects(assets_, file);
            } else if (auto text = ReadWholeFile(assets_ / file)) {
                ParseJson(*text, file, &error);
            } else {
                error = "cannot be read";
            }
            if (!error.empty()) loaderError(file, error);
        }
    }

    fs::path assets_;
    const ContentHooks& hooks_;
    ContentCheckResult& r_;
    // Holds just the tables that several checks share; wave tables are loaded and dropped one at a
    // time in waves().
    std::map<std::string, std::unique_ptr<TableFile>> tables_;
    // Maps a tree to an enemy that runs it. emplace keeps the first entry, so a missing tree is
    // reported once, naming the first enemy found.
    std::map<std::string, std::string> usedTrees_;
    // One entry per enemy row with a usable model cell. Type and level are kept because they help
    // choose the model, and the type also chooses the controller.
    struct UsedFigure {
        std::string prefab;
        int type = -1;
        int level = 0;
        std::string who;
    };
    std::vector<UsedFigure> usedFigures_;
    bool layersOk_ = true;  // tree -> the first enemy that runs it
};

}  // namespace

// The Checker is a temporary that lives only for this one statement, so its references to hooks
// and result stay valid throughout the run.
ContentCheckResult CheckContent(const std::filesystem::path& assetsDir, const ContentHooks& hooks) {
    ContentCheckResult result;
    Checker(assetsDir, hooks, result).run();
    return result;
}

}  // namespace hl::data
