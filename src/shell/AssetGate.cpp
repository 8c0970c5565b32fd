#include "shell/AssetGate.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "battle/RegisterGameComponents.h"
#include "data/catalogue/SceneCheck.h"
#include "data/catalogue/TableLint.h"
#include "enemies/ai/AIBehaviorTreeCache.h"
#include "enemies/ai/EnemyTask.h"
#include "enemies/model/ResoucesLoading.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"
#include "platform/bt/TreeLoader.h"
#include "platform/scene/SceneLoader.h"
#include "progression/screens/ProgressionScreens.h"

namespace hl {

namespace {

namespace fs = std::filesystem;

// The prefab's path as the game names it: "resources/a/b.json" -> "a/b".
std::string prefabPath(const std::string& file) {
    std::string p = file.substr(std::string_view("resources/").size());
    return p.substr(0, p.size() - std::string_view(".json").size());
}

std::string prepare(const fs::path& assets, const std::string& file) {
    const auto text = data::ReadWholeFile(assets / file);
    if (!text) return file + ": cannot be read";
    std::string error;
    const auto doc = ParseJson(*text, file, &error);
    if (!doc) return error;
    const fs::path previous = Resources::Root();
    resetProcessState();
    Resources::SetRoot(assets);
    RegisterGameComponents();
    RegisterProgressionScreens();
    try {
        if (file.starts_with("scenes/")) {
            if (!doc->is_object() || !doc->contains("objects")) {
                error = file + ": a scene file is an object with \"objects\"";
            } else {
                std::vector<std::unique_ptr<PreparedObject>> roots;
                ObjectPreparer preparer(file);
                preparer.Begin(doc->at("objects"), roots);
                while (preparer.Step(1 << 20)) {
                }
            }
        } else if (!doc->is_object()) {
            error = file + ": a prefab file holds one object entry";
        } else {
            (void)ObjectPreparer(file, {prefabPath(file)}).Prepare(*doc);
        }
    } catch (const SceneFormatError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = file + ": " + PrintableText(e.what(), 160);
    }
    resetProcessState();
    Resources::SetRoot(previous);
    return error;
}

// The folder, and every file's name, size and time below it: a file changed since the last
// check makes a new key, so the check runs again.
std::string fingerprint(const fs::path& assets) {
    std::string key = assets.string();
    std::error_code ec;
    std::vector<std::string> entries;
    for (auto it = fs::recursive_directory_iterator(assets, fs::directory_options::follow_directory_symlink, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        const auto size = it->file_size(fec);
        const auto time = it->last_write_time(fec).time_since_epoch().count();
        entries.push_back(it->path().lexically_relative(assets).generic_string() + ":" + std::to_string(size) + ":" +
                          std::to_string(time));
    }
    std::sort(entries.begin(), entries.end());
    for (const auto& e : entries) key += "\n" + e;
    return key;
}

std::string count(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

data::ContentHooks AssetGate::Hooks() {
    data::ContentHooks hooks;
    hooks.treeOf = [](int type) { return std::string(AIBehaviorTreeCache::TreeResource(type)); };
    hooks.controllerOf = [](int type) { return std::string(AnimatorCommon::GetAnimator(type)); };
    hooks.loadTree = [](std::string_view text, const std::string& file) {
        RegisterEnemyAi();
        LogSystem::ScopedLogCapture quiet;
        const TreeLoadResult r = TreeLoader::Parse(text, file);
        return r ? std::string() : r.error;
    };
    hooks.prepareObjects = [](const fs::path& assets, const std::string& file) {
        LogSystem::ScopedLogCapture quiet;
        return prepare(assets, file);
    };
    return hooks;
}

AssetReport AssetGate::Check(const fs::path& assets) {
    AssetReport report;
    const data::LintResult tables = data::LintAssets(assets);
    std::error_code ec;
    const bool withScenes = fs::is_directory(assets / "scenes", ec);
    const data::SceneCheckResult scenes = withScenes ? data::CheckScenes(assets) : data::SceneCheckResult{};
    const data::ContentCheckResult content = data::CheckContent(assets, Hooks());
    for (const auto* list : {&tables.problems, &scenes.problems, &content.problems})
        report.problems.insert(report.problems.end(), list->begin(), list->end());
    report.warnings = content.warnings;
    report.summary = count(static_cast<std::size_t>(tables.tables), "table") + ", " +
                     count(static_cast<std::size_t>(tables.rows), "row") + ", " +
                     count(static_cast<std::size_t>(tables.columns), "column");
    if (withScenes)
        report.summary += ", " + std::to_string(scenes.levels) + " levels against " + count(static_cast<std::size_t>(scenes.scenes), "scene");
    report.summary += ", " + count(static_cast<std::size_t>(content.files), "JSON file");
    return report;
}

std::string AssetReport::Text() const {
    std::string out;
    for (const auto& p : problems) out += data::FormatProblem(p) + "\n";
    for (const auto& w : warnings) out += data::FormatProblem(w) + " (warning)\n";
    return out;
}

std::string AssetGate::Refusal(const fs::path& assets) {
    static std::mutex mutex;
    static std::map<std::string, std::string> seen;
    std::lock_guard lock(mutex);
    const std::string key = fingerprint(assets);
    if (auto it = seen.find(key); it != seen.end()) return it->second;
    const AssetReport report = Check(assets);
    std::string refusal;
    if (!report.ok()) {
        refusal = "the assets in " + assets.string() + " fail the check (" + count(report.problems.size(), "problem") +
                  "); no battle starts on them:\n";
        for (const auto& p : report.problems) refusal += "  " + data::FormatProblem(p) + "\n";
    }
    seen.emplace(key, refusal);
    return refusal;
}

}  // namespace hl
