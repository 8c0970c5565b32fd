#pragma once
// What the battle interface adds in the endless mode: the score with its starting value
// ("battleui/endlessui/ScoreDes"), the banner of a new wave ("nextLevelBegin") and the wave number
// ("waveDes"), on the interface's canvas.
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/EventBus.h"

namespace hl {

class GameObject;

class BattleUIManager : public Component {
public:
    static constexpr std::string_view kScorePrefab = "battleui/endlessui/ScoreDes";
    static constexpr std::string_view kBannerPrefab = "battleui/endlessui/nextLevelBegin";
    static constexpr std::string_view kWavePrefab = "battleui/endlessui/waveDes";
    static constexpr float kBannerStay = 2.0f;
    static constexpr float kBannerFade = 1.0f;
    static constexpr float kTypeTime = 1.0f;

    // "第 {0} 波".
    static std::string BannerText(int wave);
    // The starting score of a run continued from the wave count InfiniteLevelCount holds.
    static int GetInitCount();

    // Makes the three parts under `canvas` and sends the starting score.
    void AddInfiniteUI(GameObject& canvas);
    // On "NEWLEVEL": the banner and the wave number show the wave beginning.
    void ShowNewLevel();

    void OnDestroy() override;

private:
    Subscription m_newLevel;
};

}  // namespace hl
