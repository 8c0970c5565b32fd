/*
 * Decides whether a folder of game assets may be used for a battle, and remembers the answer.
 * Refusal is the way in: it looks in a map held for the life of the process, then for a pass file
 * on disk, and runs Check only when both miss. Check merges the results of the table, scene and
 * content checks; the content check calls back through Hooks to parse behaviour trees and to build
 * scene and prefab objects with the game's own loaders. That building replaces process-wide state,
 * which is reset afterwards.
 */
#include "shell/AssetGate.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>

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
    // Cuts by length alone, so the caller must pass a path that has both the prefix and the
    // suffix. A string shorter than the prefix makes substr throw, which prepare turns into an
    // error text.
    std::string p = file.substr(std::string_view("resources/").size());
    return p.substr(0, p.size() - std::string_view(".json").size());
}

// Builds the objects of one file as a trial and discards them. The result is empty on success,
// otherwise the reason for failure. Process state is reset before and after, so nothing else may
// be relying on that state during the call.
std::string prepare(const fs::path& assets, const std::string& file) {
    const auto text = data::ReadWholeFile(assets / file);
    if (!text) return file + ": cannot be read";
    std::string error;
    const auto doc = ParseJson(*text, file, &error);
    if (!doc) return error;
    // Read before the root is replaced, so that the last lines can put it back.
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
                // The loop needs no body: Step does the work and returns false when it is
                // finished. The prepared roots die with this block, before the state is reset
                // below.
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
        // The file is added here because a general exception does not name it; a
        // SceneFormatError's text is passed on as it is.
        error = file + ": " + PrintableText(e.what(), 160);
    }
    // Reached after a caught exception too, so a broken file does not leave its asset root behind
    // for the next one.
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
        // A separate error code per file: sharing ec would end the whole walk at the first file
        // that fails.
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        const auto size = it->file_size(fec);
        const auto time = it->last_write_time(fec).time_since_epoch().count();
        entries.push_back(it->path().lexically_relative(assets).generic_string() + ":" + std::to_string(size) + ":" +
                          std::to_string(time));
    }
    // Directory order is unspecified, so without sorting an unchanged folder could give a
    // different key.
    std::sort(entries.begin(), entries.end());
    for (const auto& e : entries) key += "\n" + e;
    return key;
}

// Eight bytes a step: the whole assets folder hashes in about a millisecond.
class FastHash {
public:
    void bytes(const char* p, std::size_t n) {
        std::size_t i = 0;
        // Eleven bytes make one full word, then a tail that starts at 3 and shifts in the last
        // three bytes: "abc" ends as 0x03616263. When the length divides by 8 a zero tail is still
        // mixed in. memcpy allows a pointer of any alignment.
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            word(w);
        }
        std::uint64_t tail = n - i;  // the length, so "a" and "a\0" differ
        for (; i < n; ++i) tail = (tail << 8) | static_cast<unsigned char>(p[i]);
        word(tail);
    }
    void word(std::uint64_t w) {
        // The multiplication wraps at 64 bits, and the shift then brings high bits down to the low
        // ones. Since each word is mixed into the previous state, the order of the calls matters.
        h_ ^= w;
        h_ *= 0x9E3779B97F4A7C15ULL;
        h_ ^= h_ >> 31;
    }
    std::uint64_t value() const { return h_; }

private:
    // Changing this or the multiplier changes the pass file names, so earlier verdicts are no
    // longer found.
    std::uint64_t h_ = 0x243F6A8885A308D3ULL;
};

// While this is empty, Refusal neither reads nor writes pass files.
std::filesystem::path& verdictFolder() {
    static std::filesystem::path folder;
    return folder;
}

// The running program: a rebuilt one (other checks, perhaps) does not trust an old verdict.
std::string programIdentity() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without the link the identity is empty, and ContentKey then rests on the assets alone.
    if (ec) return {};
    const auto size = fs::file_size(exe, ec);
    const auto time = fs::last_write_time(exe, ec).time_since_epoch().count();
    return exe.string() + ":" + std::to_string(size) + ":" + std::to_string(time);
}

fs::path verdictFile(const fs::path& folder, std::uint64_t key) {
    char name[32];
    // Always 16 hex digits, zero-padded: key 255 gives "00000000000000ff.pass". With the
    // terminator that is 22 characters, within the buffer.
    std::snprintf(name, sizeof name, "%016llx.pass", static_cast<unsigned long long>(key));
    return folder / name;
}

std::string count(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

// Lets the data checks use game code without calling it directly. For loadTree and prepareObjects
// an empty string means success.
data::ContentHooks AssetGate::Hooks() {
    data::ContentHooks hooks;
    hooks.treeOf = [](int type) { return std::string(AIBehaviorTreeCache::TreeResource(type)); };
    hooks.controllerOf = [](int type) { return std::string(AnimatorCommon::GetAnimator(type)); };
    hooks.loadTree = [](std::string_view text, const std::string& file) {
        RegisterEnemyAi();
        // Lives until the lambda returns, so it covers the whole parse.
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
    // A folder without scenes is no problem in itself: the scene result stays empty and the
    // summary leaves it out.
    const bool withScenes = fs::is_directory(assets / "scenes", ec);
    const data::SceneCheckResult scenes = withScenes ? data::CheckScenes(assets) : data::SceneCheckResult{};
    const data::ContentCheckResult content = data::CheckContent(assets, Hooks());
    // Problems keep this order in the report: tables, scenes, content.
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

void AssetGate::SetVerdictFolder(fs::path folder) { verdictFolder() = std::move(folder); }

fs::path AssetGate::UserVerdictFolder() {
    // Only an absolute path counts; a relative or unset value falls through to HOME. With "/tmp/c"
    // the result is "/tmp/c/holdline/asset-check". An empty result, given to SetVerdictFolder,
    // turns pass files off.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/') return fs::path(x) / "holdline" / "asset-check";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return fs::path(home) / ".cache" / "holdline" / "asset-check";
    return {};
}

// Hashes contents where fingerprint uses times, so a file that was merely touched keeps its key
// and an earlier pass is still found.
std::uint64_t AssetGate::ContentKey(const fs::path& assets) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(assets, fs::directory_options::follow_directory_symlink, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fec;
        if (it->is_regular_file(fec)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    FastHash h;
    const std::string program = programIdentity();
    h.bytes(program.data(), program.size());
    // Made absolute and normal so that "assets" and "./assets" give one key from the same working
    // directory.
    const std::string root = fs::absolute(assets, ec).lexically_normal().string();
    h.bytes(root.data(), root.size());
    std::string buffer;
    for (const fs::path& f : files) {
        const std::string name = f.lexically_relative(assets).generic_string();
        h.bytes(name.data(), name.size());
        std::error_code fec;
        const std::uintmax_t size = fs::file_size(f, fec);
        h.word(fec ? ~std::uint64_t{0} : size);
        // The check reads no sound: their names and sizes are all its verdict can depend on.
        if (name.starts_with("sounds/")) continue;
        // The buffer is reused between files, so it must be sized for each one; a short read
        // counts as unreadable.
        buffer.resize(fec ? 0 : size);
        std::FILE* in = std::fopen(f.c_str(), "rb");
        const bool read = in && std::fread(buffer.data(), 1, buffer.size(), in) == buffer.size();
        if (in) std::fclose(in);
        // An unreadable file hashes as a marker, never as an empty one.
        if (!read) buffer = "\x01unreadable";
        h.bytes(buffer.data(), buffer.size());
    }
    return h.value();
}

std::string AssetGate::Refusal(const fs::path& assets) {
    static std::mutex mutex;
    static std::map<std::string, std::string> seen;
    // Held through the whole check: a second caller waits and then finds the stored answer, and
    // two calls never swap the process state at once.
    std::lock_guard lock(mutex);
    const std::string key = fingerprint(assets);
    if (auto it = seen.find(key); it != seen.end()) return it->second;
    const fs::path folder = verdictFolder();
    std::error_code ec;
    std::optional<fs::path> passFile;
    if (!folder.empty()) {
        passFile = verdictFile(folder, ContentKey(assets));
        // The file's existence is the verdict; its text is not read.
        if (fs::is_regular_file(*passFile, ec)) {
            seen.emplace(key, std::string());
            return {};
        }
    }
    const AssetReport report = Check(assets);
    std::string refusal;
    if (!report.ok()) {
        refusal = "the assets in " + assets.string() + " fail the check (" + count(report.problems.size(), "problem") +
                  "); no battle starts on them:\n";
        for (const auto& p : report.problems) refusal += "  " + data::FormatProblem(p) + "\n";
    }
    seen.emplace(key, refusal);
    // Only passes are kept: a refusal is worked out again, to print what is wrong.
    if (passFile && refusal.empty()) {
        fs::create_directories(folder, ec);
        // Written under a name with the process id and then renamed within the same folder, so
        // another process does not find a half-written file under the final name.
        fs::path temp = *passFile;
        temp += ".tmp" + std::to_string(::getpid());
        std::ofstream(temp) << assets.string() << "\n";
        fs::rename(temp, *passFile, ec);
        // A failed rename only loses the saved pass; the answer returned is unchanged.
        if (ec) fs::remove(temp, ec);
    }
    return refusal;
}

}  // namespace hl
