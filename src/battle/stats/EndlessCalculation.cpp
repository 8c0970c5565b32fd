/*
 * Adds up the score of the player's kills and shows each gain on screen. EndlessCalculation turns
 * every ENEMYDEAD_SHOW2 into a score, announces it with SCORE_SHOW and then adds it to its total,
 * which SETSCORE can overwrite. EndlessScorePopup answers SCORE_SHOW and reads the total through
 * Instance, so the announcement has to come before the addition.
 */
#include "battle/stats/EndlessCalculation.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "arena/StatsLinks.h"
#include "battle/result/SucessBoardManager2.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/PrefabCache.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"
#include "profile/shop/VipManage.h"

namespace hl {

namespace {

Ref<EndlessCalculation>& live() {
    static Ref<EndlessCalculation> r;
    return r;
}

// Drops the fraction, 12.9 to 12. The total and the displayed texts share this rule, so the
// numbers shown add up to the stored sum.
int truncated(float score) { return static_cast<int>(std::trunc(score)); }

}  // namespace

EndlessCalculation* EndlessCalculation::Instance() { return live().get(); }

// The head factor multiplies only the enemy's own points; the chain part is the same for a head
// shot and a body shot.
float EndlessCalculation::KillScore(float points, int head, int count) {
    return static_cast<float>(count) * kChainPoints + points * (head == 1 ? kHeadFactor : 1.0f);
}

// The bonus is applied on reading and never stored, so repeated calls do not compound it: a total
// of 1001 with a bonus of 0.5 gives 1501 each time.
int EndlessCalculation::FinalScore() const {
    return static_cast<int>(FloorOfProduct(m_totalScore, 1.0f + VipManage::Instance().GetScoreAdd()));
}

void EndlessCalculation::Awake() {
    live() = this;
    m_startWave = GlobalData::Instance().InfiniteLevelCount;
    EventBus& bus = EventBus::Global();
    m_onKill = bus.listen<ev::ENEMYDEAD_SHOW2>([this](EnemyModel& e, int head, int count) { EventEnemyDead(e, head, count); });
    m_onSetScore = bus.listen<ev::SETSCORE>([this](int s) { SetScore(s); });
}

void EndlessCalculation::OnDestroy() {
    m_onKill.reset();
    m_onSetScore.reset();
    // Both subscriptions are dropped first, so no event changes the total during settling, and
    // Instance still finds this object if it was the current one.
    SucessBoardManager2::Settle(*this);
    // Clears the reference only if it is still ours, since a later Awake may have put another
    // object there.
    if (live().get() == this) live().reset();
}

void EndlessCalculation::EventEnemyDead(EnemyModel& enemy, int head, int count) {
    const StatsLinks::KilledEnemy facts = StatsLinks::Facts(enemy);
    // Negative points count as 0, so an enemy's own points cannot lower the score.
    m_killScore = std::max(0.0f, data::enemy::Instance().getFloatById(facts.enemyId, "enemy_points"));
    if (head == 1) m_headCount += 1;
    m_comboMax = std::max(m_comboMax, count);
    const float score = KillScore(m_killScore, head, count);
    // Must precede the addition, because the popup adds this score to the old total itself. From
    // 100 with a score of 25.7 it shows 125, and the line below then stores 125; the other order
    // would show 150.
    EventBus::Global().send<ev::SCORE_SHOW>(enemy, head, score);
    m_totalScore += static_cast<float>(truncated(score));
}

void EndlessCalculation::SetScore(int score) { m_totalScore = static_cast<float>(score); }

// The boss text wins over the head shot text when both apply.
std::string EndlessScorePopup::ScoreText(bool isBoss, int head, float score) {
    const std::string n = std::to_string(truncated(score));
    if (isBoss) return "杀死BOSS得分+" + n;
    if (head == 1) return "爆头得分 +" + n;
    return "连续击杀得分 +" + n;
}

void EndlessScorePopup::Deserialize(const nlohmann::json& fields) {
    FieldReader r(fields);
    r.Read("popup", popup);
    r.Read("total", total);
}

void EndlessScorePopup::Awake() {
    m_onScore = EventBus::Global().listen<ev::SCORE_SHOW>(
        [this](EnemyModel& e, int head, float score) { ShowScore(e, head, score); });
}

void EndlessScorePopup::OnDestroy() { m_onScore.reset(); }

void EndlessScorePopup::ShowScore(EnemyModel& enemy, int head, float score) {
    if (Transform* t = transform().Find(total))
        if (Text* text = t->gameObject().GetComponent<Text>()) {
            const EndlessCalculation* counter = EndlessCalculation::Instance();
            const int before = counter ? truncated(counter->TotalScore()) : 0;
            text->text = std::to_string(before + truncated(score));
        }
    // The total text is already updated by now, so a popup that cannot be made costs only the
    // floating line.
    GameObject* pop = PrefabCache::Instantiate(popup, &gameObject());
    if (!pop) return;
    Text* line = pop->GetComponentInChildren<Text>(true);
    if (line) {
        line->text = ScoreText(StatsLinks::Facts(enemy).isBoss, head, score);
        // Starts transparent red, since the first fade raises alpha to 1 and the appended one
        // takes it back to 0 afterwards.
        line->SetColor(Color{1, 0, 0, 0});
        const auto get = [line] { return line->color(); };
        const auto set = [line](const Color& c) { line->SetColor(c); };
        Sequence fade = Tweens::NewSequence();
        fade.Append(Tweens::Fade(line, get, set, 1.0f, kFadeTime)).Append(Tweens::Fade(line, get, set, 0.0f, kFadeTime));
    }
    // Runs alongside the fades, not after them, and rises from wherever the prefab was placed.
    Tweens::MoveLocal(pop->transform(), pop->transform().localPosition() + Vector3{0, kRise, 0}, kRiseTime);
    Destroy(pop, kLifeTime);
}

}  // namespace hl
