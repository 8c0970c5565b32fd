#pragma once
// The battle's mode manager: which events win or lose the running level, and the end of the
// battle that follows. One per battle scene (Instance, and Init, make the "GameModeManager"
// object when there is none); its handlers go with it.
//
// A battle is decided once. After the win ("GameSucess" sent) or the loss (a failure close-up
// started, "GameFail_NoDead" handled, or the failure board opened), later success and failure
// events change nothing; GameEnd runs once, and the failure board pauses the game once.
#include <string_view>
#include <vector>

#include "arena/GameMode.h"
#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

class EnemyModel;
class GameObject;

class GameModeManager : public Component {
public:
    static constexpr std::string_view kObjectName = "GameModeManager";
    // The battle interface: given its overlay owner and pause panel when its layout has none.
    static constexpr std::string_view kBattleUi = "sceneUI";
    static constexpr std::string_view kJoystickPath = "sceneUI/Canvas/joyStickControl";
    static constexpr std::string_view kSuccessBoardPath = "resultSucess/resultSucessImage";
    static constexpr std::string_view kEndlessBoardPath = "resultSucess/resultSucessImage2";
    static constexpr std::string_view kPlayScene = "PlayScene";
    enum class Outcome { Open, Won, Lost, Ended };

    // The live manager, made when there is none.
    static GameModeManager* Instance();
    static GameModeManager* Current();

    // Sets the current game mode (arena/GameMode.h) from the current level's level_mode; an
    // endless battle plays by no level mode.
    static void Init();
    static bool HavePeople();
    // DARK_KILL: the wave-table rows whose enemy is of that type; 0 in every other mode.
    static int GetLevelTarget(int enemyType);
    // The kidnap_ID cell of the wave-table row of an enemy key ("enemy12" -> row "12").
    static int GetKidnapId(std::string_view enemyKey);

    // The event handlers. A null enemy, or a person without an object, is allowed.
    void EventGameSucessMode(EnemyModel* enemy);
    void EventGameFailMode(GameObject* person);
    void EventGameFall();
    void ShowSucessBoard();
    void ShowFailBoard();
    void ShowEndLessBoard();
    void GameEnd();
    void DisableBattleUI(bool disable);

    Outcome outcome() const { return m_outcome; }
    bool gameEnded() const { return m_gameEnded; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void listen();
    void attachBattleUi();
    bool campaign() const;

    Outcome m_outcome = Outcome::Open;
    bool m_gameEnded = false;
    bool m_failHandled = false;
    bool m_failBoardShown = false;
    bool m_successShown = false;
    int m_showSuccessAt = -1;  // frame on which the success board appears
    std::vector<Subscription> m_subs;
};

}  // namespace hl
