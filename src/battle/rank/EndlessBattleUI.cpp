/*
 * Adds the endless mode's score, wave number and wave banner to the battle canvas and replays the
 * banner at every NEWLEVEL event. AddInfiniteUI creates the three objects and gives them the names
 * that ShowNewLevel and kScoreTotal later use as lookup paths, so name and path have to change
 * together. A missing prefab or label is skipped and the remaining parts still work.
 */
#include "battle/rank/EndlessBattleUI.h"

#include <algorithm>

#include "arena/BattleEventMask.h"
#include "arena/SceneLookup.h"
#include "battle/spawner/EnemyBornManager.h"
#include "battle/stats/EndlessCalculation.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/tables/Tables.h"
#include "platform/GameObject.h"
#include "platform/scene/PrefabCache.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"

namespace hl {

namespace {

constexpr std::string_view kScoreTotal = "ScoreDes/Score";

// Adds a fade to the sequence that begins `at` seconds after its start. A null graphic adds
// nothing, so a banner without a background or text still plays the rest.
void fadeTo(Graphic* g, float alpha, Sequence& s, float at, float seconds) {
    if (!g) return;
    s.Insert(at, Tweens::Fade(g, [g] { return g->color(); }, [g](const Color& c) { g->SetColor(c); }, alpha, seconds));
}

void setAlpha(Graphic* g, float alpha) {
    if (g) g->SetAlpha(alpha);
}

}  // namespace

std::string BattleUIManager::BannerText(int wave) { return "第 " + std::to_string(wave) + " 波"; }

// Continued runs start from the score of the last full ten waves: a count of 37 looks up row 30. A
// count past the table is cut to the endless_level of its last row, and a negative result becomes
// 0.
int BattleUIManager::GetInitCount() {
    const auto& points = data::endless_point::Instance();
    int start = std::max(0, GlobalData::Instance().InfiniteLevelCount / 10 * 10);
    if (points.num() > 0) start = std::min(start, points.getInt(points.num() - 1, "endless_level").value_or(start));
    return std::max(0, points.getIntById(start, "level_point"));
}

void BattleUIManager::AddInfiniteUI(GameObject& canvas) {
    // The score shows in its own label now, not in the interface's plain score text.
    if (GameObject* plain = SceneLookup::FindBelow(canvas, "scoreText")) plain->SetActive(false);
    if (auto* popup = canvas.GetComponent<EndlessScorePopup>()) popup->total = std::string(kScoreTotal);
    const int start = GetInitCount();
    if (GameObject* score = PrefabCache::Instantiate(kScorePrefab, &canvas)) {
        score->SetName("ScoreDes");
        if (Text* t = SceneLookup::GetBelow<Text>(*score, "Score")) t->text = std::to_string(start);
    }
    // Sent once the label exists, so the label and the listeners begin with the same number.
    EventBus::Global().send<ev::SETSCORE>(start);
    if (GameObject* banner = PrefabCache::Instantiate(kBannerPrefab, &canvas)) {
        banner->SetName("nextLevelBegin");
        banner->SetActive(false);
    }
    if (GameObject* wave = PrefabCache::Instantiate(kWavePrefab, &canvas)) {
        wave->SetName("waveDes");
        if (Text* t = SceneLookup::GetBelow<Text>(*wave, "waveT")) t->text = "1";
    }
    m_newLevel = EventBus::Global().listen<ev::NEWLEVEL>([this] { ShowNewLevel(); });
}

void BattleUIManager::ShowNewLevel() {
    BattleEventMask::HideEventMask(false, HideMaskType::E_commom);
    // The run's own wave count: past the last endless level the levels alternate, the waves go on.
    const EnemyBornManager* spawner = EnemyBornManager::Instance();
    const int wave = spawner ? spawner->levelWave() : GlobalData::Instance().InfiniteLevelCount + 1;
    GameObject& ui = gameObject();
    if (Text* t = SceneLookup::GetBelow<Text>(ui, "waveDes/waveT")) t->text = std::to_string(wave);
    GameObject* banner = SceneLookup::FindBelow(ui, "nextLevelBegin");
    if (!banner) return;
    banner->SetActive(true);
    Image* bg = SceneLookup::GetBelow<Image>(*banner, "nextLevelBg");
    Text* text = SceneLookup::GetBelow<Text>(*banner, "nextLevelT");
    // A new wave can begin while the last banner is still fading. Its sequence has the banner as
    // target, so this stops it before its closing callback can hide the new banner; the alphas are
    // then reset because the old fade may have lowered them.
    Tweens::Kill(banner);
    setAlpha(bg, 0.6f);
    setAlpha(text, 1.0f);
    Sequence s = Tweens::NewSequence();
    if (text) {
        text->text.clear();
        s.Insert(0, Tweens::Text(text, [text](const std::string& v) { text->text = v; }, BannerText(wave), kTypeTime));
    }
    // The text types from 0 to 1 s, both parts stay until 2 s and fade until 3 s; the appended
    // callback then hides the banner.
    fadeTo(bg, 0.0f, s, kBannerStay, kBannerFade);
    fadeTo(text, 0.0f, s, kBannerStay, kBannerFade);
    s.AppendCallback([banner] { banner->SetActive(false); });
    s.SetTarget(banner);
}

void BattleUIManager::OnDestroy() { m_newLevel.reset(); }

}  // namespace hl
