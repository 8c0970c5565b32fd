/*
 * Both components work from one kill event. Awake hides the pictures and subscribes, each kill
 * then goes through showHitDeadEffect or PlayAudio, and OnDestroy drops the subscription so that
 * no later kill reaches a dead object. The banner's tweens all carry its game object as their
 * target, which lets a new kill cancel the old animation as a whole.
 */
#include "battle/stats/KillBanner.h"

#include <algorithm>

#include "arena/AudioMusicManager.h"
#include "arena/GameStatistics.h"
#include "arena/StatsLinks.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"

namespace hl {

// A head shot wins over the chain count. Body kills are clamped, so a count of 0 gives "Dead_1"
// and 12 gives "Dead_7".
std::string HitHeadEffect::PictureFor(int head, int count) {
    if (head == 1) return "Head_1";
    return "Dead_" + std::to_string(std::clamp(count, 1, kMaxDeadPicture));
}

void HitHeadEffect::Awake() {
    m_picture = GetComponent<Image>();
    if (Transform* bg = transform().Find(kBackground)) m_background = bg->gameObject().GetComponent<Image>();
    for (Image* img : {m_picture.get(), m_background.get()})
        if (img) img->SetAlpha(0.0f);
    // A picture's words come and go with it.
    for (Text* words : gameObject().GetComponentsInChildren<Text>(true)) words->SetAlpha(0.0f);
    for (Transform* child : transform().children())
        if (child != transform().Find(kBackground)) child->gameObject().SetActive(false);
    m_onKill = EventBus::Global().listen<ev::ENEMYDEAD_SHOW2>(
        [this](EnemyModel& e, int head, int count) { showHitDeadEffect(e, head, count); });
}

void HitHeadEffect::OnDestroy() { m_onKill.reset(); }

void HitHeadEffect::showHitDeadEffect(EnemyModel& enemy, int head, int count) {
    // The head shot tally is raised here, with the banner, so head shot tasks depend on this
    // component listening.
    if (head == 1) GameStatistics::addHitHeadCount(1, StatsLinks::Facts(enemy).enemyType);
    m_shown = PictureFor(head, count);
    // The layout holds either one picture object per banner or a single image to re-sprite.
    Image* picture = nullptr;
    // Exactly the child named like the picture is switched on; the others go off, so the previous
    // banner does not stay beside it. The background is skipped and keeps its active state.
    for (Transform* child : transform().children()) {
        if (child->gameObject().name() == kBackground) continue;
        const bool shown = child->gameObject().name() == m_shown;
        child->gameObject().SetActive(shown);
        if (shown) picture = child->gameObject().GetComponent<Image>();
    }
    // No child matched, so this object's own image takes the name as its sprite. With neither,
    // picture stays null and only the background plays.
    if (!picture && (picture = m_picture.get())) picture->sprite = m_shown;
    transform().SetLocalScale(Vector3::one() * 0.5f);
    // Must come before the new tweens: a second kill within the 1.5 seconds of a banner would
    // otherwise leave two fades driving the same alpha.
    Tweens::Kill(&gameObject());
    Tweens::Scale(transform(), 1.0f, kFadeIn).SetTarget(&gameObject());
    play(picture);
    play(m_background.get());
    if (picture)
        for (Text* words : picture->gameObject().GetComponentsInChildren<Text>(true)) play(words);
}

// Null is accepted, so callers pass on a missing picture or background unchecked.
void HitHeadEffect::play(Graphic* image) {
    if (!image) return;
    const auto get = [image] { return image->color(); };
    const auto set = [image](const Color& c) { image->SetColor(c); };
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Fade(image, get, set, 1.0f, kFadeIn)).Append(Tweens::Fade(image, get, set, 0.0f, kFadeOut));
    s.SetTarget(&gameObject());
}

void HitDeadEffect::Awake() {
    m_audio = GetComponent<AudioSource>();
    m_onKill = EventBus::Global().listen<ev::ENEMYDEAD_SHOW2>([this](EnemyModel&, int, int) { PlayAudio(); });
}

void HitDeadEffect::OnDestroy() { m_onKill.reset(); }

void HitDeadEffect::PlayAudio() {
    AudioMusicManager* audio = AudioMusicManager::Instance();
    if (!audio) return;
    // Without an AudioSource on this object the sound is played by id alone.
    if (AudioSource* source = m_audio.get())
        audio->PlayEffectByID(kSound, source);
    else
        audio->PlayEffectByID(kSound);
}

}  // namespace hl
