#pragma once
// The battle's mode manager: which events win or lose the running level, and the end of the
// battle that follows. One per battle scene (Instance, and Init, make the "GameModeManager"
// object when there is none); its handlers go with it.
//
// A battle is decided once. After the win ("GameSucess" sent) or the loss (a failure close-up
// started, "GameFail_NoDead" handled, or the failure board opened), later success and failure
// events change nothing; GameEnd runs once, and the failure board pauses the game once.
#include <string>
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
    // What lost the battle, for the failure board's text.
    enum class LossCause { None, PlayerDead, TimeUp, HostageDied, GuardedDied, TargetEscaped, BombExploded, NoKill, Unplayable };
    static constexpr std::string_view kBannerName = "modeBanner";
    static constexpr std::string_view kBannerPrefab = "battleui/endlessui/nextLevelBegin";
    static constexpr float kBannerStay = 3.0f;
    static constexpr float kBannerFade = 0.6f;
    static constexpr std::string_view kSuccessTitlePath = "resultSucess/resultSucessImage/Amin/title";

    // The battle's goal as the banner states it at the start, by level mode.
    static std::string_view ModeGoal(E_MODE mode);
    // The success board's title, by level mode.
    static std::string_view SuccessTitle(E_MODE mode);
    // The failure board's line for a cause; empty keeps the board's own line (the player fell).
    static std::string_view LossText(LossCause cause);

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
    // The level cannot be fought (its wave table brought no enemy): the battle ends at once as
    // not won, the failure board says why, nothing is paid and no failure is counted.
    void Unplayable(const std::string& why);
    // Every row is out and dead, but none by the player's hand (a bomb, a fall): no win; the
    // failure board says so.
    void EndedWithoutKill();

    LossCause lossCause() const { return m_lossCause; }
    // The failure board's line for this battle (empty: the board's own).
    std::string FailText() const;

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
    void lose(LossCause cause);
    void showBanner();

    Outcome m_outcome = Outcome::Open;
    LossCause m_lossCause = LossCause::None;
    std::string m_unplayable;
    bool m_bannerShown = false;
    bool m_bombWentOff = false;
    bool m_gameEnded = false;
    bool m_failHandled = false;
    bool m_failBoardShown = false;
    bool m_successShown = false;
    int m_showSuccessAt = -1;  // frame on which the success board appears
    std::vector<Subscription> m_subs;
};

}  // namespace hl
