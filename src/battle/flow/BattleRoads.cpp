/*
 * Carries the player between menu, loading scene and battle, and takes the energy a start costs.
 * StartBattle checks and pays for a level before loading it; RsetScene holds the ways out, which
 * go through leaveBattle for the shared cleanup. Whether the level was passed is a process-wide
 * flag that guideFinish sends on to the tutorial, so a road must set the flag before it reaches
 * that call.
 */
#include "battle/flow/BattleRoads.h"

#include "arena/AudioMusicManager.h"
#include "arena/FlowLinks.h"
#include "arena/SceneLookup.h"
#include "arena/TimeScale.h"
#include "battle/flow/FlowServices.h"
#include "battle/flow/LevelFlow.h"
#include "battle/flow/LevelRules.h"
#include "battle/menus/Screens.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Widgets.h"
#include "profile/EnergyMgr.h"
#include "profile/GameReports.h"
#include "profile/PlayerDataManager.h"
#include "profile/SaveManager.h"
#include "profile/shop/GuideLinks.h"

namespace hl {

namespace {

constexpr int kStartGuide = 5;
constexpr int kJoinEndless = 2;  // activity statistic: an endless start
// The next level's information board over the success board, started from there.
constexpr std::string_view kNextLevelBoard = "common/NextLevelBoard";
constexpr std::string_view kBattleScene = "PlayScene";

struct RoadState {
    bool isPass = false;
};
RoadState& roads() { return ProcessSingleton<RoadState>::Instance(); }

bool endless() { return GlobalData::Instance().m_curModeType == EN_MODETYPE::E_Infinite; }
bool inBattle() { return GlobalData::Instance().m_curScene == kBattleScene; }

// A cost of zero or less succeeds without asking EnergyMgr. When the energy is short, the purchase
// board is already open on return, so callers only have to stop.
bool spendEnergy(int cost) {
    if (cost <= 0) return true;
    EnergyMgr& energy = EnergyMgr::Instance();
    if (energy.UseEnergy(cost)) return true;
    StartBattle::ShowEnergyBoard();
    return false;
}

// Out of the battle scene: statistics start over, the battle's looping sounds stop, and no pause
// or slow motion is carried into the next scene. `next` empty keeps m_nextScene.
void leaveBattle(std::string_view next) {
    EventBus::Global().send<FlowLinks::ResetStatistics>();
    if (!next.empty()) GlobalData::Instance().m_nextScene = std::string(next);
    SceneManager::LoadScene(StartBattle::kLoadingScene);
    PauseGameManager::Instance().ResetAll();
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->ClearPool();
}

// Tells the tutorial the level of its current step was left.
void guideFinish() {
    if (endless()) return;
    const auto step = EventBus::Global().ask<GuideLinks::CurrentStep>();
    if (!step) return;
    // Only a step that belongs to the level being played is reported; leaving another level says
    // nothing to the tutorial.
    if (data::guide::Instance().getIntById(*step, "level") != LevelFlow::levelNum()) return;
    EventBus::Global().send<FlowLinks::LevelGuideFinish>(roads().isPass);
}

void showCost(int cell, int cost, Text* label, GameObject* labelObject) {
    // A free start hides the label and leaves its text alone; a cost of 5 reads "-5". Either
    // pointer may be null.
    const bool free = cell == -1 || cost <= 0;
    if (labelObject) labelObject->SetActive(!free);
    if (label && !free) label->text = "-" + std::to_string(cost);
}

}  // namespace

// ---------------------------------------------------------------- StartBattle

void StartBattle::ShowEnergyBoard() {
    EnergyMgr::Instance().ShowBuyBoard(std::string(kEnergyTitle), kEnergyBoardKind, kEnergyBoardAmount);
}

// The scene and the waves are checked before any energy is spent, so a level that cannot be fought
// costs nothing. Each refusal has its own result, and no scene is loaded in those cases.
StartResult StartBattle::StartLoading() {
    FlowServices::RequestNativeInterstitialAd();
    const int level = LevelFlow::levelNum();
    if (!LevelRules::BattleScene(level)) {
        LogSystem::Logger::Error("StartBattle: level " + std::to_string(level) + " has no battle scene");
        return StartResult::NoScene;
    }
    if (const std::string why = LevelRules::WaveProblem(level); !why.empty()) {
        LogSystem::Logger::Error("StartBattle: level " + std::to_string(level) + " cannot be fought: " + why);
        return StartResult::NoEnemies;
    }
    GlobalData& g = GlobalData::Instance();
    if (SaveManager::Instance().loadLevelStatusForLevel(level) == 2) g.m_isfinishLevel = true;
    if (!spendEnergy(LevelRules::EnergyCost(level))) return StartResult::NoEnergy;

    SceneManager::DeferGuard hold;
    LevelFlow::SetModeType(EN_MODETYPE::E_Adventure);
    // The next level started from a result board leaves a battle too.
    if (inBattle()) {
        // leaveBattle writes this same name back, so the destination stays as it was; what this
        // branch adds is the cleanup of the battle being left.
        const std::string next = g.m_nextScene;
        leaveBattle(next);
    } else {
        SceneManager::LoadScene(kLoadingScene);
    }
    EventBus::Global().send<ev::GUIDE_FINISH>(kStartGuide);
    return StartResult::Loading;
}

void StartBattle::ShowNeedEnergy(Text* label, GameObject* labelObject) {
    const int level = LevelFlow::levelNum();
    showCost(LevelRules::EnergyCell(level), LevelRules::EnergyCost(level), label, labelObject);
}

// Unlike StartLoading, an endless start costs no energy and goes straight to the loading scene.
void StartBattle::StartEndless(int startWave) {
    FlowServices::PlayButtonSound();
    LevelFlow::SetEndlessStart(startWave);
    GameReports::StatisticsData(kJoinEndless, 1);
    SceneManager::DeferGuard hold;
    SceneManager::LoadScene(kLoadingScene);
}

// ---------------------------------------------------------------- RsetScene

bool RsetScene::isPass() { return roads().isPass; }
void RsetScene::SetPass(bool pass) { roads().isPass = pass; }

StartResult RsetScene::ReSetScene() {
    FlowServices::RequestNativeInterstitialAd();
    // Cleared before guideFinish below, so a restart is reported as not passed.
    roads().isPass = false;
    const int cost = endless() ? 0 : LevelRules::EnergyCost(LevelFlow::levelNum());
    StartResult result = StartResult::NoEnergy;
    if (spendEnergy(cost)) {
        SceneManager::DeferGuard hold;
        // The empty name keeps m_nextScene, so the loading scene leads back to where it last led.
        leaveBattle({});
        result = StartResult::Loading;
    }
    guideFinish();
    return result;
}

// Leaves the pass flag alone and reports it at the end, so the roads that mean a defeat or an
// abandoned battle clear it before calling this.
void RsetScene::ReturnAdventure() {
    SceneManager::DeferGuard hold;
    leaveBattle(kMenuScene);
    GlobalData::Instance().m_isExitFormBattle = true;
    PlayerDataManager::GetInstance().BattleOver();
    guideFinish();
}

void RsetScene::ReturnChoose() {
    roads().isPass = false;
    FlowServices::RequestNativeInterstitialAd();
    ReturnAdventure();
}

// The flag is not touched here: the tutorial hears whatever was last set, which is true after
// nextLevel.
void RsetScene::SucessReturnChoose() {
    FlowServices::RequestNativeInterstitialAd();
    EventBus::Global().send<ev::GUIDE_FINISH>(kSuccessReturnGuide);
    ReturnAdventure();
}

void RsetScene::PauseReturnChoose() {
    FlowServices::RequestNativeInterstitialAd();
    roads().isPass = false;
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->RecoverAllEffect();
    SceneManager::DeferGuard hold;
    ReturnAdventure();
    // guideFinish sends nothing in endless mode; the run is settled by this event instead, after
    // the way out has been started.
    if (endless()) EventBus::Global().send<FlowLinks::SettleEndlessRun>();
}

void RsetScene::DirectorReturn() { ReturnAdventure(); }

// Only changes the scene: no BattleOver, no exit mark and no word to the tutorial, unlike
// ReturnAdventure.
void RsetScene::ReturnWeaponIntensify() {
    SceneManager::DeferGuard hold;
    leaveBattle(kMenuScene);
}

void RsetScene::ReturnMainScene() {
    SceneManager::DeferGuard hold;
    leaveBattle(kMenuScene);
}

// Marks the level as passed and reports it, but loads nothing; the move to the next level begins
// in ShowNextLevelBoard.
void RsetScene::nextLevel() {
    roads().isPass = true;
    guideFinish();
}

bool RsetScene::ShowNextLevelBoard() {
    const auto next = LevelFlow::nextLevelNum();
    // The current level is switched before the board opens, so the board and a start from it see
    // the new number. False also covers having no next level.
    if (!next || !LevelFlow::SetLevelNum(*next)) return false;
    return Screens::Open(kNextLevelBoard) != nullptr;
}

void RsetScene::ShowNeedEnergy(Text* label, GameObject* labelObject) {
    if (endless()) {
        showCost(-1, 0, label, labelObject);
        return;
    }
    StartBattle::ShowNeedEnergy(label, labelObject);
}

// The handler captures nothing and works on the shared flag. The subscription lasts as long as
// m_nextLevel holds it, and OnDestroy drops it so that a destroyed object leaves no listener
// behind.
void RsetScene::Awake() { m_nextLevel = EventBus::Global().listen<ev::NEXT_LEVEL>([] { nextLevel(); }); }

void RsetScene::OnDestroy() { m_nextLevel.reset(); }

}  // namespace hl
