/*
 * Tests each campaign level's wave table against what the level's mode needs. CheckLevelModes runs
 * one Checker, which loads `level` and `enemy` and hands each row with a known mode to checkLevel.
 * That makes one pass over the waves, noting which roles appear and reporting faults of single
 * rows, then reports the role that never came. Roles are told by type, so every lookup of an enemy
 * or person goes through typeOf and the shared `enemy` table.
 */
#include "data/catalogue/ModeCheck.h"

#include <memory>
#include <string>

#include "data/CSVReader.h"
#include "data/catalogue/TableFile.h"

namespace hl::data {

namespace {

enum Mode { kNormal = 1, kBust = 2, kSavePeople = 3, kDarkKill = 4, kGuard = 5, kBoss = 6 };

constexpr int kBomber = 7;
constexpr int kGuarded = 8;
constexpr int kTarget = 9;
constexpr int kFleeing = 10;
constexpr int kHostage = 11;
constexpr int kKidnapper = 12;
constexpr int kHeaderLine = 2;  // the description line, then the header; rows follow
constexpr const char* kGuardRow = "1";

// Only an empty cell or exactly "-1" means nothing is named; "0" counts as a value here.
bool none(std::string_view cell) { return cell.empty() || cell == "-1"; }

const char* modeName(int mode) {
    switch (mode) {
        case kNormal: return "NORMAL";
        case kBust: return "BUST";
        case kSavePeople: return "SAVE_PEOPLE";
        case kDarkKill: return "DARK_KILL";
        case kGuard: return "GUARD";
        case kBoss: return "BOSS";
        default: return "?";
    }
}

// The four types that fulfil a BOSS level; the -1 typeOf gives for an unknown id is not among
// them.
bool isBoss(int type) { return type == 13 || type == 14 || type == 15 || type == 22; }

// Holds a reference to the caller's result, so that result must outlive it.
class Checker {
public:
    Checker(const std::filesystem::path& assets, ModeCheckResult& r) : assets_(assets), r_(r) {}

    void run() {
        const auto level = LoadTableFile(assets_, "level");
        enemies_ = LoadTableFile(assets_, "enemy");
        // Only a missing `level` table ends the run. With `enemy` missing typeOf gives -1 for
        // every id, so each wave table that has rows is reported as bringing no enemy.
        if (!level->present) return;
        for (int i = 0; i < level->rows(); ++i) {
            const std::string id = level->id(i);
            const auto mode = ParseInt(level->cell(i, "level_mode"));
            // Counted before the mode is tested, so `levels` includes rows skipped for a bad
            // level_mode.
            ++r_.levels;
            // A level_mode that is no mode is the content check's to report.
            if (!mode || *mode < kNormal || *mode > kBoss) continue;
            checkLevel(*level, id, *mode);
        }
    }

private:
    void report(const std::string& file, int line, std::string message) {
        r_.problems.push_back({file, line, std::move(message)});
    }

    // The enemy_type of an `enemy` row; -1 for an id that names none.
    int typeOf(const std::string& enemyId) const {
        if (none(enemyId) || !enemies_->present || !enemies_->has(enemyId)) return -1;
        return enemies_->reader.getIntById(enemyId, "enemy_type");
    }

    void checkLevel(const TableFile& level, const std::string& id, int mode) {
        const std::string name = "level_" + id;
        const auto owned = LoadTableFile(assets_, name);
        const TableFile& t = *owned;
        const int levelLine = level.lineOf(id);
        const std::string who = "level " + id + " (" + modeName(mode) + ")";
        if (!t.present) {
            report(level.file, levelLine, who + ": no wave table " + name + ".csv; the battle would have no enemy");
            return;
        }
        // An empty table has no row line to point at, so the header line is named. Returning here
        // also keeps t.id(0) further down valid.
        if (t.rows() == 0) {
            report(t.file, kHeaderLine, name + " has no rows: level " + id +
                                            " cannot be fought; it needs its waves");
            return;
        }
        // Set during the pass over the rows and judged after it, since a role may come in any row.
        bool anyEnemy = false, bomber = false, hostage = false, target = false, boss = false;
        for (int i = 0; i < t.rows(); ++i) {
            const std::string row = t.id(i);
            const int line = t.lineOf(row);
            const auto say = [&](const std::string& what) { report(t.file, line, "row " + row + ": " + what); };
            const int type = typeOf(t.cell(i, "enemy_ID"));
            const int person = typeOf(t.cell(i, "pm_ID"));
            const bool route = !none(t.cell(i, "attack_pos"));
            // Any positive type will do, whatever the mode; the mode's own role is asked for
            // separately.
            if (type > 0) anyEnemy = true;
            if (isBoss(type)) boss = true;
            switch (mode) {
                case kBust:
                    if (type == kBomber) {
                        // Set even when the route is missing: the level then gets the row's
                        // message alone, not a second one claiming that it brings no bomber. The
                        // target and the hostage below work the same way.
                        bomber = true;
                        if (!route) say("the bomber has no attack_pos to plant his bomb at");
                    }
                    break;
                case kDarkKill:
                    if (type == kTarget) {
                        target = true;
                        if (!route) say("the marked target has no attack_pos route to walk and get away by");
                    }
                    break;
                case kSavePeople:
                    // Either type satisfies the level, but a kidnapper's own hostage must be of
                    // type 11; kidnapper() tests that.
                    if (person == kHostage || person == kFleeing) {
                        hostage = true;
                        if (none(t.cell(i, "pm_move"))) say("the hostage has no pm_move point to stand at");
                    }
                    if (type == kKidnapper) kidnapper(t, i, say);
                    break;
                default: break;
            }
        }
        // For faults of the table as a whole: they belong to no single wave row, so they are
        // reported at the level's row in `level`.
        const auto lacks = [&](const std::string& what) {
            report(level.file, levelLine, who + ": " + name + " " + what);
        };
        // Comes before the mode's needs and returns, so a table without enemies gets this one
        // message. A GUARD level whose rows bring only people stops here, before guarded() looks
        // at row 1.
        if (!anyEnemy) {
            report(t.file, t.lineOf(t.id(0)), name + ": no row brings an enemy (each enemy_ID is -1 or no enemy row); level " +
                                                  id + " cannot be fought");
            return;
        }
        switch (mode) {
            case kBust:
                if (!bomber) lacks("brings no bomber (an enemy of type 7) to stop");
                break;
            case kSavePeople:
                if (!hostage) lacks("brings no hostage (a pm_ID person of type 11 or 10) to rescue");
                break;
            case kDarkKill:
                if (!target) lacks("brings no marked target (an enemy of type 9) to kill");
                break;
            case kGuard: guarded(t, lacks); break;
            case kBoss:
                if (!boss) lacks("brings no boss (an enemy of type 13, 14, 15 or 22) to kill");
                break;
            default: break;
        }
    }

    // A kidnapper holds the person of the row his kidnap_ID names; without one he threatens nobody.
    template <class Say>
    void kidnapper(const TableFile& t, int row, const Say& say) {
        // An empty cell, "-1" and "0" all end in the same message, as only a positive number can
        // name a row.
        const int hostageRow = ParseInt(t.cell(row, "kidnap_ID")).value_or(-1);
        if (hostageRow <= 0) {
            say("the kidnapper has no kidnap_ID naming the row of his hostage");
            return;
        }
        // Row ids are compared as text, so the number goes back to its plain form first.
        const std::string key = std::to_string(hostageRow);
        // The first row with the id decides. With kidnap_ID 4 and a row 4 whose person is of type
        // 10, the kidnapper's row is reported, although that person counts as a hostage for the
        // level.
        for (int k = 0; k < t.rows(); ++k) {
            if (t.id(k) != key) continue;
            if (typeOf(t.cell(k, "pm_ID")) != kHostage)
                say("kidnap_ID " + key + ": row " + key + " brings no hostage (a pm_ID person of type 11)");
            return;
        }
        // A kidnap_ID naming no row is the scene check's to report.
    }

    // The guarded person is the person of row "1": the enemies wait for his arrival, aim at him,
    // and his death loses.
    template <class Lacks>
    void guarded(const TableFile& t, const Lacks& lacks) {
        if (!t.has(kGuardRow)) {
            lacks("has no row 1 to bring the guarded person");
            return;
        }
        // has() only tells that the id exists; cell() wants the row's index, so the row is
        // searched for. The route is asked for only once the person is of the right type.
        for (int i = 0; i < t.rows(); ++i) {
            if (t.id(i) != kGuardRow) continue;
            if (typeOf(t.cell(i, "pm_ID")) != kGuarded)
                lacks("row 1 brings no guarded person (a pm_ID person of type 8)");
            else if (none(t.cell(i, "pm_move")))
                report(t.file, t.lineOf(kGuardRow), "row 1: the guarded person has no pm_move route; the enemies "
                                                    "come out only once he reaches its last point");
            return;
        }
    }

    std::filesystem::path assets_;
    ModeCheckResult& r_;
    // Null until run() loads it; typeOf reads it without a test, so it must be set before
    // checkLevel is called.
    std::unique_ptr<TableFile> enemies_;
};

}  // namespace

ModeCheckResult CheckLevelModes(const std::filesystem::path& assetsDir) {
    ModeCheckResult result;
    Checker(assetsDir, result).run();
    return result;
}

}  // namespace hl::data
