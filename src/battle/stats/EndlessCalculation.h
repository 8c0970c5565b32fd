#pragma once
// The endless run's score, on the spawner's object of an endless battle, so it lives across the
// waves of one run. A kill scores chain count x 20 plus the enemy's points (x 1.5 for a head
// shot). When the run's scene goes, the score (with the VIP bonus) goes to the ranking and the
// run's coins, diamonds and loot are settled, whichever road left the battle.
#include <string>
#include <string_view>
#include <utility>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class EnemyModel;

class EndlessCalculation : public Component {
public:
    static constexpr float kChainPoints = 20.0f;
    static constexpr float kHeadFactor = 1.5f;

    // The live counter of the running endless battle, or null.
    static EndlessCalculation* Instance();

    float TotalScore() const { return m_totalScore; }
    int HeadCount() const { return m_headCount; }
    int ComboMax() const { return m_comboMax; }
    // InfiniteLevelCount when the run's scene started: waves before it were paid by earlier runs.
    int StartWave() const { return m_startWave; }

    // The first call for this run answers true: a run is settled once.
    bool MarkSettled() { return !std::exchange(m_settled, true); }
    bool settled() const { return m_settled; }

    // The score of one kill; `points` is the enemy's enemy_points.
    static float KillScore(float points, int head, int count);
    // The run's score as the ranking takes it: the total with the VIP bonus, truncated.
    int FinalScore() const;

    void EventEnemyDead(EnemyModel& enemy, int head, int count);
    void SetScore(int score);

    void Awake() override;
    void OnDestroy() override;

    float m_totalScore = 0;
    float m_killScore = 0;
    int m_headCount = 0;
    int m_comboMax = 0;

private:
    int m_startWave = 0;
    bool m_settled = false;
    Subscription m_onKill;
    Subscription m_onSetScore;
};

// The score pop-up of the endless interface ("ScoreShow"): a line per kill over the total.
// Fields: "popup" (resource path of the pop-up), "total" (path below this object of the total's
// text).
class EndlessScorePopup : public Component {
public:
    static constexpr std::string_view kDefaultPopup = "battleui/endlessui/scorePop";
    static constexpr float kRise = 60.0f;
    static constexpr float kRiseTime = 2.0f;
    static constexpr float kFadeTime = 1.0f;
    static constexpr float kLifeTime = 3.0f;

    // "杀死BOSS得分+{0}", "爆头得分 +{0}" or "连续击杀得分 +{0}".
    static std::string ScoreText(bool isBoss, int head, float score);

    void ShowScore(EnemyModel& enemy, int head, float score);

    std::string popup{kDefaultPopup};
    std::string total = "ScoreDes/Score";

    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDestroy() override;

private:
    Subscription m_onScore;
};

}  // namespace hl
