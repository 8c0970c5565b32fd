/*
 * Checks the shipped activity template against the tables `active` and `active_mission` and
 * describes each mismatch in words. The document is built for the current time, so the result also
 * depends on the day it runs. An empty result means no problem was found. Registration hooks the
 * check into the asset lint, which receives each text under the template's path.
 */
#include "progression/ProgressionAssets.h"

#include <map>
#include <set>

#include "data/CSVReader.h"
#include "data/catalogue/TableLint.h"
#include "platform/Clock.h"
#include "progression/ActivityDocument.h"
#include "progression/ActivityService.h"

namespace hl {

namespace {

// Reads the file under the given assets directory, so the check covers that directory and not
// tables loaded elsewhere.
std::optional<data::CSVReader> ReadTable(const std::filesystem::path& assetsDir, const char* name) {
    const std::optional<std::string> text = data::ReadWholeFile(assetsDir / "tables" / (std::string(name) + ".csv"));
    if (!text) return std::nullopt;
    data::CSVReader reader;
    reader.ReadText(*text);
    reader.RefreshDataDic();
    return reader;
}

}  // namespace

// An unreadable or unbuildable template ends with that single problem. A missing table does not
// stop the check; it shows up as mismatches on the activities that need it.
std::vector<std::string> CheckActivityTemplate(const std::filesystem::path& assetsDir) {
    std::vector<std::string> problems;
    const std::optional<std::string> text = data::ReadWholeFile(assetsDir / ActivityService::kTemplatePath);
    if (!text) return {"cannot be read"};
    // One moment serves both to place the windows and to test them below, so midnight cannot fall
    // between the two.
    const DateTime now = Clock::Current().Now();
    ActDocumentResult doc = BuildDocumentFromTemplate(*text, now, nullptr);
    if (!doc.activities) return {doc.error};
    const std::optional<data::CSVReader> active = ReadTable(assetsDir, "active");
    const std::optional<data::CSVReader> tasks = ReadTable(assetsDir, "active_mission");
    std::map<int, int> tasksByMode;
    if (tasks)
        for (int i = 0; i < tasks->num(); ++i) ++tasksByMode[tasks->getInt(i, "active_mode").value_or(-1)];
    std::set<int> running;
    std::set<int> ids;
    for (const ActDefinition& a : *doc.activities) {
        const std::string who = "activity " + std::to_string(a.id);
        if (!ids.insert(a.id).second) problems.push_back(who + ": the id is used twice");
        if (a.mode < 1 || a.mode > 7) problems.push_back(who + ": mode " + std::to_string(a.mode) + " has no page");
        // Mode 5 is exempt from needing tasks. For a mode without rows the lookup yields 0.
        if (a.mode != 5 && tasksByMode[a.mode] == 0)
            problems.push_back(who + ": mode " + std::to_string(a.mode) + " has no tasks in active_mission");
        // -1 stands for an activity that `active` does not list, and the message then shows that
        // number.
        const int listed = active && active->hasId(std::to_string(a.id)) ? active->getIntById(a.id, "reward_nub") : -1;
        if (listed != a.rewardNum)
            problems.push_back(who + ": reward_nub " + std::to_string(a.rewardNum) + " but active lists " +
                               std::to_string(listed));
        for (const auto& [k, list] : a.rewards)
            for (const ObjectInfo& e : list)
                if (e.objectNum < 1)
                    problems.push_back(who + ": Reward" + std::to_string(k) + " grants an amount below 1");
        // Both ends of the window count as running. Modes are collected in a set, so one running
        // event is enough for its mode.
        if (a.status == 1 && a.classify == 2 && a.begin <= now && now <= a.end) running.insert(a.mode);
    }
    for (int mode = 1; mode <= 7; ++mode)
        if (!running.count(mode)) problems.push_back("no event of mode " + std::to_string(mode) + " runs today");
    return problems;
}

void RegisterProgressionAssetChecks() {
    static bool done = false;
    // Start-up code may call this repeatedly; a second registration would report each problem
    // twice.
    if (done) return;
    done = true;
    data::RegisterAssetCheck([](const std::filesystem::path& assetsDir, data::LintResult& result) {
        const std::string file = (assetsDir / ActivityService::kTemplatePath).string();
        for (const std::string& p : CheckActivityTemplate(assetsDir)) result.problems.push_back({file, 0, p});
    });
}

}  // namespace hl
