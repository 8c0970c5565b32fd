#pragma once
// Settling an endless run: the score goes to the ranking; the coins of the waves cleared in
// this run, the diamonds and the loot are granted. A run is settled once, on whichever road
// leaves it: the pause board's return calls LevelEnd, and the run's score counter settles when
// its scene goes (death, retry and the failure board's exits included).
#include <map>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "profile/items/DropItem.h"

namespace hl {

class EndlessCalculation;

class SucessBoardManager2 {
public:
    struct Settlement {
        int score = 0;
        float coinSum = 0;
        int coins = 0;
        int diamonds = 0;
        std::map<int, DropItem> loot;
    };

    // The reward_coin of endless_level rows min(i, levelCount), for startWave < i <
    // infiniteLevelCount: waves before the run's start were paid when they were played.
    static float GetCoin(int infiniteLevelCount, int levelCount, int startWave);
    // The spawner's endless level number (the endless_level row count when it does not say).
    static int CurrentLevelCount();

    static Settlement Compute(const EndlessCalculation& run);
    // Settles the live run; false when there is none or it was settled already.
    static bool LevelEnd();
    static bool Settle(EndlessCalculation& run);
};

// The endless result board ("resultSucess/resultSucessImage2"): the run's score, head shots, best
// combo, coins and diamonds with their VIP bonus and the loot; after 0.5 s the title shows, after
// 1.5 s the run is settled and after 1.6 s "ok" (back to the endless screen) and "repeat" (the run
// again) answer. The run's kills were counted for the profile as they happened; the board does not
// count them a second time.
class EndlessResultBoard : public Component {
public:
    static constexpr float kTitleAt = 0.5f;
    static constexpr float kSettleAt = 1.5f;
    static constexpr float kButtonsAt = 1.6f;

    static std::string HeadText(int heads);
    static std::string ComboText(int combo);

    void Awake() override;
    void OnEnable() override;

private:
    void setText(std::string_view path, const std::string& value);
    void buttons(bool on);
};

}  // namespace hl
