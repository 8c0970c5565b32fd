#pragma once
// Scene changes. A scene is assets/scenes/<name>.json: {"objects": [object entries]} (see
// SceneLoader.h). A change destroys every object not marked DontDestroyOnLoad and builds the
// new scene's objects. The file is read and checked before anything is torn down, so a missing
// or broken scene leaves the running one as it was.
//
// Outside a frame a change happens at once. Asked for inside a frame (a button, a component's
// Update), the old objects go in that frame's destroy step and the new ones are built right after
// it, so no frame runs the two scenes side by side.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneLoader.h"

namespace hl {

enum class SceneLoadStatus {
    Pending,   // checked; the change happens at the end of this frame (or, for a load in the
               // background, the file is still being prepared)
    Loaded,    // the scene is the active one
    NotFound,  // no such scene file
    BadFile,   // the file is not a valid scene; the message says where
    Canceled,  // another load was asked for before this one finished
};

struct SceneLoadResult {
    SceneLoadStatus status = SceneLoadStatus::Pending;
    std::string error;
    // The scene is or will be the active one.
    bool ok() const { return status == SceneLoadStatus::Pending || status == SceneLoadStatus::Loaded; }
};

// A background load, polled every frame by the loading screen.
class SceneLoadOperation {
public:
    const std::string& sceneName() const { return name_; }
    // 0 to 1. Reaches 1 when the scene is prepared, at least one frame before the change.
    float progress() const { return progress_; }
    // Loaded, or failed, or canceled.
    bool isDone() const { return status_ != SceneLoadStatus::Pending; }
    SceneLoadStatus status() const { return status_; }
    const std::string& error() const { return error_; }
    // While false a prepared scene waits at progress 1 instead of replacing the running one.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    enum class Stage { Read, Prepare, Ready, Activating };

    std::string name_;
    SceneLoadStatus status_ = SceneLoadStatus::Pending;
    std::string error_;
    float progress_ = 0;
    Stage stage_ = Stage::Read;
    std::string source_;
    nlohmann::json doc_;
    std::unique_ptr<ObjectPreparer> preparer_;
    std::vector<std::unique_ptr<PreparedObject>> roots_;
    std::size_t total_ = 0;
    int readyFrame_ = -1;
    bool background_ = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Instance();

    // Replaces the running scene (Loaded, or Pending inside a frame); a failure is logged and
    // changes nothing. Cancels a background load in progress.
    static SceneLoadResult LoadScene(std::string_view name);
    // Prepares the scene over the next frames (a few objects per frame), then changes to it.
    // A missing scene fails at once. Cancels an earlier load still in progress.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

    // The name of the scene last loaded (empty before the first).
    static const std::string& GetActiveSceneName();

    // Drops cached resources nothing refers to any more (prefabs, sound clips); the loading
    // screen calls it on its way in and out.
    static void UnloadUnusedAssets();

    // How many object entries a background load prepares per frame (at least 1).
    void SetObjectsPerFrame(int n) { objectsPerFrame_ = n < 1 ? 1 : n; }

    // Keeps a change asked for now from happening at once, until the guard goes; for callers
    // that run game callbacks outside a frame (a button clicked from a test) and must not have
    // the objects on their stack freed under them.
    class DeferGuard {
    public:
        DeferGuard();
        ~DeferGuard();
        DeferGuard(const DeferGuard&) = delete;
        DeferGuard& operator=(const DeferGuard&) = delete;
    };

private:
    std::shared_ptr<SceneLoadOperation> start(std::string_view name, bool background);
    // Reads and parses the file; false (with the status set) when that fails.
    bool read(SceneLoadOperation& op);
    void prepareSome(SceneLoadOperation& op, int budget);
    void failOp(SceneLoadOperation& op, SceneLoadStatus status, std::string error);
    void cancelCurrent();
    bool canChangeNow() const;
    void activate(SceneLoadOperation& op);
    void build(SceneLoadOperation& op);

    void onUpdate();
    void onLateUpdate();
    void onAfterDestroys();

    std::shared_ptr<SceneLoadOperation> current_;
    std::uint64_t hooks_[3] = {0, 0, 0};
    int objectsPerFrame_ = 16;
    int building_ = 0;
    int deferDepth_ = 0;
};

}  // namespace hl
