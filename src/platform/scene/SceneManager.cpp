/*
 * Carries out scene changes, with one current load that a later request cancels. A load goes
 * through the stages Read, Prepare, Ready and Activating. LoadScene runs the first ones at once
 * and switches on the spot when canChangeNow allows it. Otherwise the frame hooks take over:
 * onUpdate reads and prepares background loads, onLateUpdate unloads the old scene and
 * onAfterDestroys builds the new one.
 */
#include "platform/scene/SceneManager.h"

#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"

#include <filesystem>
#include <limits>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"
#include "platform/JsonText.h"
#include "platform/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/PrefabCache.h"

namespace hl {
namespace {
// Reading and parsing the file is the first tenth of a background load's progress.
constexpr float kReadShare = 0.1f;
constexpr int kLast = std::numeric_limits<int>::max() / 2;
}  // namespace

SceneManager::SceneManager() {
    Engine& e = Engine::Instance();
    hooks_[0] = e.AddHook(Engine::Phase::Update, [this] { onUpdate(); }, kLast);
    hooks_[1] = e.AddHook(Engine::Phase::LateUpdate, [this] { onLateUpdate(); }, kLast);
    hooks_[2] = e.AddHook(Engine::Phase::Destroy, [this] { onAfterDestroys(); }, -kLast);
}

// The hooks capture `this`, so they must go while the engine still exists; at shutdown it may be
// gone first.
SceneManager::~SceneManager() {
    if (!Engine::Exists()) return;
    for (auto id : hooks_) Engine::Instance().RemoveHook(id);
}

SceneManager& SceneManager::Instance() { return ProcessSingleton<SceneManager>::Instance(); }

// Guards nest by counting. While one lives, a finished LoadScene stays Ready and waits for
// onLateUpdate.
SceneManager::DeferGuard::DeferGuard() { ++Instance().deferDepth_; }
SceneManager::DeferGuard::~DeferGuard() {
    if (ProcessSingleton<SceneManager>::Exists()) --Instance().deferDepth_;
}

const std::string& SceneManager::GetActiveSceneName() { return Scene::Current().name(); }

// When the change has to wait, the result holds the status of this moment, not the later Loaded.
SceneLoadResult SceneManager::LoadScene(std::string_view name) {
    auto op = Instance().start(name, false);
    return {op->status(), op->error()};
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return Instance().start(name, true);
}

// The Exists checks avoid creating a cache merely to empty it.
void SceneManager::UnloadUnusedAssets() {
    if (ProcessSingleton<PrefabCache>::Exists()) PrefabCache::Instance().ReleaseUnused();
    if (ProcessSingleton<AudioSystem>::Exists()) AudioSystem::Instance().ReleaseUnusedClips();
}

// Changing scene inside a frame or a build could destroy objects whose code is still running.
bool SceneManager::canChangeNow() const { return !Engine::Instance().inFrame() && building_ == 0 && deferDepth_ == 0; }

void SceneManager::failOp(SceneLoadOperation& op, SceneLoadStatus status, std::string error) {
    op.status_ = status;
    op.error_ = std::move(error);
    op.roots_.clear();
    op.preparer_.reset();
    if (status != SceneLoadStatus::Canceled) LogSystem::Logger::Error(op.error_);
    // Comes last because it may drop the final reference to `op`; callers that need it afterwards
    // hold their own.
    if (current_.get() == &op) current_.reset();
}

void SceneManager::cancelCurrent() {
    if (!current_) return;
    auto op = current_;
    failOp(*op, SceneLoadStatus::Canceled, "load of scene \"" + op->name_ + "\" canceled by a later load");
}

// The earlier load is canceled before the new name is checked, so a bad name ends it too. The
// returned operation is never null; a failure shows in its status.
std::shared_ptr<SceneLoadOperation> SceneManager::start(std::string_view name, bool background) {
    cancelCurrent();
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = std::string(name);
    op->background_ = background;
    op->source_ = "scenes/" + op->name_ + ".json";
    if (!Resources::IsBareName(name)) {
        failOp(*op, SceneLoadStatus::NotFound, "scene name \"" + op->name_ + "\" is not a plain name");
        return op;
    }
    const auto file = Resources::Resolve(op->source_);
    if (!file || !std::filesystem::is_regular_file(*file)) {
        failOp(*op, SceneLoadStatus::NotFound, op->source_ + ": no such scene");
        return op;
    }
    current_ = op;
    if (background) return op;

    if (!read(*op)) return op;
    prepareSome(*op, std::numeric_limits<int>::max());
    // A failure leaves the stage at Prepare, so anything but Ready means failOp has already run.
    if (op->stage_ != SceneLoadOperation::Stage::Ready) return op;
    if (canChangeNow()) activate(*op);  // else at the end of this frame (onLateUpdate)
    return op;
}

bool SceneManager::read(SceneLoadOperation& op) {
    std::optional<std::string> text = Resources::LoadText(op.source_);
    if (!text) {
        failOp(op, SceneLoadStatus::NotFound, op.source_ + ": no such scene");
        return false;
    }
    std::string error;
    auto doc = ParseJson(*text, op.source_, &error);
    if (!doc) {
        failOp(op, SceneLoadStatus::BadFile, error);
        return false;
    }
    // Kept in the operation because the preparer's queue points into it; prepareSome clears it
    // only after the preparer is gone.
    op.doc_ = std::move(*doc);
    try {
        if (!op.doc_.is_object()) throw SceneFormatError(op.source_ + ": a scene file is an object with \"objects\"");
        for (const auto& [key, value] : op.doc_.items())
            if (key != "objects") throw SceneFormatError(op.source_ + ": unknown key \"" + key + "\"");
        // A scene without "objects" is valid and empty. Its first Step reports nothing left, so
        // prepareSome never divides by a total of 0.
        static const nlohmann::json kNone = nlohmann::json::array();
        const auto it = op.doc_.find("objects");
        const nlohmann::json& objects = it == op.doc_.end() ? kNone : *it;
        op.preparer_ = std::make_unique<ObjectPreparer>(op.source_);
        op.preparer_->Begin(objects, op.roots_);
        op.total_ = CountEntries(objects);
    } catch (const SceneFormatError& e) {
        failOp(op, SceneLoadStatus::BadFile, e.what());
        return false;
    }
    op.stage_ = SceneLoadOperation::Stage::Prepare;
    op.progress_ = kReadShare;
    return true;
}

void SceneManager::prepareSome(SceneLoadOperation& op, int budget) {
    bool more = false;
    try {
        more = op.preparer_->Step(budget);
    } catch (const SceneFormatError& e) {
        failOp(op, SceneLoadStatus::BadFile, e.what());
        return;
    }
    // With 50 of 200 objects done, progress is 0.1 + 0.9 * 0.25 = 0.325. The cap at 0.99 keeps 1
    // for a load that is Ready.
    if (more) {
        // Prefab copies are counted by the preparer as one, like CountEntries does.
        const float done = static_cast<float>(op.preparer_->preparedCount()) / static_cast<float>(op.total_);
        op.progress_ = std::min(kReadShare + (1.0f - kReadShare) * done, 0.99f);
        return;
    }
    op.preparer_.reset();
    op.doc_ = nullptr;
    op.progress_ = 1.0f;
    op.stage_ = SceneLoadOperation::Stage::Ready;
    op.readyFrame_ = Time::frameCount();
}

// Unloads and builds back to back, for use outside a frame; inside one, the hooks split these two
// steps.
void SceneManager::activate(SceneLoadOperation& op) {
    op.stage_ = SceneLoadOperation::Stage::Activating;
    Scene::Current().UnloadNonPersistent();
    build(op);
}

void SceneManager::build(SceneLoadOperation& op) {
    const auto keep = current_;  // the op must outlive a load asked for by an Awake below
    Scene::Current().SetName(op.name_);
    op.status_ = SceneLoadStatus::Loaded;
    // Let go before any Awake runs, so a load requested there finds nothing to cancel and this one
    // stays Loaded.
    if (current_.get() == &op) current_.reset();
    auto roots = std::move(op.roots_);
    // While this is above 0, a LoadScene called from an Awake prepares its scene but leaves the
    // switch to onLateUpdate.
    ++building_;
    for (auto& root : roots) BuildObject(*root, nullptr);
    --building_;
    // Each scene walks on its own floor; a scene without solid geometry (menus) has no surface.
    bool solid = false;
    for (GameObject* root : Scene::Current().roots())
        if (!root->GetComponentsInChildren<Collider>().empty()) solid = true;
    // Without colliders, or when building fails, the old scene's surface is cleared so that it
    // does not linger.
    if (!solid || !NavMesh::BuildFromScene()) NavMesh::Clear();
}

// Does one stage's work per frame. At 10 objects a frame, a scene of 25 takes one update to read
// and three to prepare.
void SceneManager::onUpdate() {
    if (!current_ || !current_->background_) return;
    const auto keep = current_;  // a failure drops current_
    SceneLoadOperation& op = *keep;
    if (op.stage_ == SceneLoadOperation::Stage::Read)
        read(op);
    else if (op.stage_ == SceneLoadOperation::Stage::Prepare)
        prepareSome(op, objectsPerFrame_);
}

// Also finishes LoadScene calls that had to wait, which skip the one-frame delay. A background
// load that is ready in frame 7 switches in frame 8 at the earliest.
void SceneManager::onLateUpdate() {
    if (!current_ || current_->stage_ != SceneLoadOperation::Stage::Ready || !current_->allowSceneActivation) return;
    // A background load shows progress 1 for at least one frame before the change.
    if (current_->background_ && current_->readyFrame_ >= Time::frameCount()) return;
    current_->stage_ = SceneLoadOperation::Stage::Activating;
    Scene::Current().UnloadNonPersistent();  // in this frame's destroy step
}

// Runs in each destroy phase, so the stage tells whether an unload came before. If another load
// replaced that one meanwhile, the canceled scene is not built.
void SceneManager::onAfterDestroys() {
    if (current_ && current_->stage_ == SceneLoadOperation::Stage::Activating) build(*current_);
}

}  // namespace hl
