#pragma once
// The roads into and out of a battle, bound to the buttons of the level information boards and
// of the result, pause and revive boards.
//
// Every road that leaves a battle scene ends with the pause counter at 0 and the time scale at
// 1, whatever boards were open, and resets the battle statistics; a retry that cannot pay its
// energy is no road out: the battle stays as it was.
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

class Text;

// What a start or retry came to.
// NoEnemies: the level's wave table brings no enemy (LevelRules::WaveProblem says why).
enum class StartResult { Loading, NoEnergy, NoScene, NoEnemies };

class StartBattle {
public:
    static constexpr std::string_view kLoadingScene = "loading";
    static constexpr std::string_view kEnergyTitle = "体力";
    static constexpr int kEnergyBoardKind = 2;
    static constexpr int kEnergyBoardAmount = 60;

    // The information board's start button: takes the current level's energy and loads it. A
    // level that cannot be fought takes nothing and loads nothing.
    static StartResult StartLoading();
    // The cost label of a start button: hidden for a free level, else "-{cost}".
    static void ShowNeedEnergy(Text* label, GameObject* labelObject);
    // The energy board ("体力", a video for 60 energy): a start refused for energy, the top bar's "+".
    static void ShowEnergyBoard();
    // An endless run from `startWave`: counts the entry and loads it. No energy.
    static void StartEndless(int startWave);
};

class RsetScene : public Component {
public:
    static constexpr std::string_view kMenuScene = "MenuScene";
    static constexpr int kSuccessReturnGuide = 56;

    // The outcome the tutorial is told when the level is left: true after a win.
    static bool isPass();
    static void SetPass(bool pass);

    static StartResult ReSetScene();
    static void ReturnAdventure();
    static void ReturnChoose();
    static void SucessReturnChoose();
    static void PauseReturnChoose();
    static void DirectorReturn();
    static void ReturnWeaponIntensify();
    // Back to the menu without ending the battle's profile flags (the failure board's exits).
    static void ReturnMainScene();
    // "next_level".
    static void nextLevel();
    // The success board's next-level panel: the next level becomes current and its information
    // board ("nextLevelBoard") shows. False when there is no next level (after level 80).
    static bool ShowNextLevelBoard();
    // The retry button's cost label: free in the endless mode.
    static void ShowNeedEnergy(Text* label, GameObject* labelObject);

    // The battle scene's object listens for "next_level".
    void Awake() override;
    void OnDestroy() override;

private:
    Subscription m_nextLevel;
};

}  // namespace hl
