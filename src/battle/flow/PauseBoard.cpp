/*
 * Ties the pause panel's buttons to the game's pause state, with one open flag keeping panel, game
 * time and sound effects in step. Open and Close undo each other's pause and ignore a call that
 * repeats the current state. Return and restart go straight to RsetScene without passing through
 * Close. Deserialize has to run before Awake, which looks the buttons up by the paths it reads.
 */
#include "battle/flow/PauseBoard.h"

#include "arena/AudioMusicManager.h"
#include "arena/BattleEventMask.h"
#include "arena/SceneLookup.h"
#include "arena/TimeScale.h"
#include "battle/flow/BattleRoads.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/scene/FieldReader.h"

namespace hl {

void PauseBoard::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("panel", panel);
    r.Read("pauseButton", pauseButton);
    r.Read("resumeButton", resumeButton);
    r.Read("returnButton", returnButton);
    r.Read("restartButton", restartButton);
}

void PauseBoard::Awake() {
    GameObject& root = gameObject();
    SceneLookup::OnClick(root, pauseButton, [this] { Open(); });
    SceneLookup::OnClick(root, resumeButton, [this] { Close(); });
    SceneLookup::OnClick(root, returnButton, [] { RsetScene::PauseReturnChoose(); });
    SceneLookup::OnClick(root, restartButton, [] { RsetScene::ReSetScene(); });
    // Hides the panel directly, since Close would return at once while m_open is still false.
    showPanel(false);
}

void PauseBoard::showPanel(bool shown) {
    if (GameObject* p = SceneLookup::FindBelow(gameObject(), panel)) p->SetActive(shown);
}

void PauseBoard::Open() {
    // Keeps PauseGame and ResumeGame paired, one of each per opening.
    if (m_open) return;
    m_open = true;
    showPanel(true);
    PauseGameManager::Instance().PauseGame();
    EventBus::Global().send<ev::GUIDE_FINISH>(kOpenGuide);
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PauseAllEffect();
    BattleEventMask::HideEventMask(true, HideMaskType::E_commom);
}

void PauseBoard::Close() {
    if (!m_open) return;
    m_open = false;
    showPanel(false);
    PauseGameManager::Instance().ResumeGame();
    EventBus::Global().send<ev::GUIDE_FINISH>(kCloseGuide);
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->RecoverAllEffect();
}

}  // namespace hl
