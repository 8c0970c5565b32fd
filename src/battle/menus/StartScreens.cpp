/*
 * Takes the player from launch to the menu through three scene components. Splash waits out its
 * time and loads the title scene; TitleMain sets up the game data in Start and leaves for the
 * loading scene on a click; Loading then runs the asynchronous load and draws its progress. The
 * target travels in GlobalData::m_nextScene, which EnterGame writes and Loading reads on its first
 * Update, so code that opens the loading scene has to set that field first.
 */
#include "battle/menus/StartScreens.h"

#include <cmath>

#include "arena/AudioMusicManager.h"
#include "arena/LevelLockManager.h"
#include "arena/SceneLookup.h"
#include "arena/TimeScale.h"
#include "battle/flow/FlowServices.h"
#include "battle/rank/RankManager.h"
#include "data/GameDefine.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "profile/EnergyMgr.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"
#include "weapons/WeaponDataManager.h"

namespace hl {

namespace {
constexpr std::string_view kLoadingScene = "loading";
constexpr std::string_view kMenuScene = "MenuScene";
constexpr int kFrameRate = 60;
}  // namespace

// ---------------------------------------------------------------- Splash

void Splash::Update() {
    // Once the title has been requested, later frames of this object must not request it again.
    if (m_done) return;
    m_elapsed += Time::unscaledDeltaTime();
    if (m_elapsed < kShowTime) return;
    m_done = true;
    SceneManager::LoadScene(kTitleScene);
}

// ---------------------------------------------------------------- TitleMain

void TitleMain::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("startButton", startButton);
    r.Read("startPicture", startPicture);
    r.Read("saveNotice", saveNotice);
}

// Keeping progress in memory only, or starting over from a damaged save, is the player's to
// know before they play, not only the log's.
void TitleMain::showSaveNotice() {
    GameObject* notice = SceneLookup::FindBelow(gameObject(), saveNotice);
    if (!notice) return;
    const char* reason = nullptr;
    switch (Prefs::Instance().LastRecoveryKind()) {
        case Prefs::Recovery::None: break;
        case Prefs::Recovery::StoreSetAside: reason = "storeSetAside"; break;
        case Prefs::Recovery::JournalKept: reason = "journalKept"; break;
        case Prefs::Recovery::InMemory: reason = "inMemory"; break;
    }
    // The panel is shown only if there is a reason and the layout has a child of that name;
    // otherwise it is hidden whole, so no panel appears without its explanation. Only the matching
    // child is switched on here, and the other children keep the state the layout gave them.
    GameObject* line = reason ? SceneLookup::FindBelow(*notice, reason) : nullptr;
    if (line) line->SetActive(true);
    notice->SetActive(line != nullptr);
}

void TitleMain::Awake() {
    GlobalData::Instance().m_curScene = std::string(kSceneName);
    Engine::Instance().SetTargetFrameRate(kFrameRate);
    if (GameObject* effect = SceneLookup::FindBelow(gameObject(), kTitleEffect)) effect->SetActive(true);
    AudioMusicManager::Create();
    SceneLookup::OnClick(gameObject(), startButton, [this] { StartGame(); });
}

void TitleMain::Start() {
    // The setup runs first, so a recovery kind that changes while the data loads still reaches the
    // notice.
    initGameData();
    showSaveNotice();
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayMusic(GameDefine::BG_out_music);
}

void TitleMain::initGameData() {
    WeaponDataManager::Instance().weaponDataInitLocal();
    ItemManager::Instance().initItems();
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    GlobalData::Instance().m_isNewPlayer = profile.LoadOrCreate();
    profile.Init();
    // Saved after both LoadOrCreate and Init, so the stored profile includes what either of them
    // set.
    profile.SavePlayerData();
    RankManager::Instance().Init();
    SaveManager::Instance().LoadOnlineData();
    EnergyMgr::Instance().Init();
    // Answers the item boards' lock questions from now on.
    LevelLockManager::Instance();
    PauseGameManager::Instance().ResetAll();
}

void TitleMain::StartGame() {
    FlowServices::PlayButtonSound();
    EnterGame();
}

void TitleMain::EnterGame() {
    GlobalData::Instance().m_nextScene = std::string(kMenuScene);
    // The guard lives to the end of the function, so it still covers the day check that follows
    // LoadScene.
    SceneManager::DeferGuard hold;
    SceneManager::LoadScene(kLoadingScene);
    SaveManager::Instance().checkTodayDayOfYear();
}

// One cycle lasts 4 s: t = 1 gives 0.5, t = 2 gives 0, t = 3 gives 0.5, and t = 5 wraps to phase 1
// and gives 0.5 again. A negative t counts as 0. The factor 0.5 belongs to a kFadeTime of 2, so
// the two have to change together.
float TitleMain::PictureAlpha(float t) {
    const float phase = std::fmod(std::max(0.0f, t), 2.0f * kFadeTime);
    const float a = phase <= kFadeTime ? 1.0f - phase * 0.5f : (phase - kFadeTime) * 0.5f;
    return std::clamp(a, 0.0f, 1.0f);
}

void TitleMain::Update() {
    m_shownFor += Time::unscaledDeltaTime();
    if (Graphic* g = SceneLookup::GetBelow<Graphic>(gameObject(), startPicture)) g->SetAlpha(PictureAlpha(m_shownFor));
}

// ---------------------------------------------------------------- Loading

void Loading::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("bar", bar);
    r.Read("marker", marker);
    r.Read("tip", tip);
}

void Loading::Awake() {
    SceneManager::UnloadUnusedAssets();
    if (Image* img = SceneLookup::GetBelow<Image>(gameObject(), bar)) img->SetFillAmount(0.0f);
    // Kept as the fixed base for showProgress, so that the marker's offset does not add up from
    // frame to frame.
    if (RectTransform* rt = SceneLookup::GetBelow<RectTransform>(gameObject(), marker)) m_markerStart = rt->anchoredPosition;
}

void Loading::begin() {
    m_begun = true;
    const auto& tips = data::tips::Instance();
    // With an empty table there is no row to draw, and the tip keeps the text of the layout.
    if (tips.num() > 0) {
        // Every tip can be drawn, the last one included.
        const int row = Random::Global().Range(0, tips.num());
        if (Text* t = SceneLookup::GetBelow<Text>(gameObject(), tip)) t->text = tips.get(row, "tips_word").value_or("");
    }
    m_scene = GlobalData::Instance().m_nextScene;
    m_op = SceneManager::LoadSceneAsync(m_scene);
}

void Loading::Update() {
    // The load starts on the first Update, not in Awake, and its status is first looked at one
    // frame later.
    if (!m_begun) {
        begin();
        return;
    }
    if (!m_op) return;
    const SceneLoadStatus status = m_op->status();
    // The test against kFallbackScene stops a failing menu from being requested again on every
    // frame.
    if ((status == SceneLoadStatus::NotFound || status == SceneLoadStatus::BadFile) && m_scene != kFallbackScene) {
        // A scene that cannot load would keep the player here for good: the menu instead.
        LogSystem::Logger::Error("Loading: \"" + m_scene + "\" cannot be loaded; going to the menu");
        m_scene = std::string(kFallbackScene);
        // Keeps the shared field in step with the scene that is really being loaded.
        GlobalData::Instance().m_nextScene = m_scene;
        m_op = SceneManager::LoadSceneAsync(m_scene);
    }
}

// After the frame's load step, so the bar shows this frame's progress (1 included).
void Loading::LateUpdate() {
    if (m_op) showProgress(m_op->progress());
}

// The marker's offset is a share of kMarkerTravel: progress 0.5 puts it 380 to the right of its
// start, at the same height.
void Loading::showProgress(float progress) {
    if (Image* img = SceneLookup::GetBelow<Image>(gameObject(), bar)) img->SetFillAmount(progress);
    if (RectTransform* rt = SceneLookup::GetBelow<RectTransform>(gameObject(), marker))
        rt->anchoredPosition = {m_markerStart.x + progress * kMarkerTravel, m_markerStart.y};
}

void Loading::OnDestroy() { SceneManager::UnloadUnusedAssets(); }

}  // namespace hl
