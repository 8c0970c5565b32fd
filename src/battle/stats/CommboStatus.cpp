/*
 * Keeps a kill count alive with a countdown, displays it and forwards each counted kill with a
 * chain number. Awake finds the widgets and subscribes, commboShow raises the counts and refills
 * the countdown, and FixedUpdate drains it and clears everything when it runs out. Hiding sets
 * alpha to 0 and disables the animator; the object itself is not deactivated here.
 */
#include "battle/stats/CommboStatus.h"

#include <string>

#include "arena/AudioMusicManager.h"
#include "arena/GameStatistics.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/TimerUtil.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"

namespace hl {

namespace {

// Gives null when the path or the component is absent; the code below tests each widget before
// use, so counting works without them.
template <class T>
T* below(const Component& c, std::string_view path) {
    Transform* t = c.transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void CommboStatus::Awake() {
    m_text = below<Text>(*this, kComboText);
    m_progress = below<Image>(*this, kProgress);
    m_effect = below<ParticleEffect>(*this, kProgressEffect);
    m_picture = GetComponent<Image>();
    m_animator = GetComponent<Animator>();
    m_audio = GetComponent<AudioSource>();
    m_isCommboTimeStart = false;
    m_maxCommboTime = m_commboTime = kWindow;
    m_headCount = m_commboCount = 0;
    m_onKill = EventBus::Global().listen<ev::ENEMYDEAD_SHOW>([this](EnemyModel& e, int head) { commboShow(e, head); });
    hideCombo();
}

void CommboStatus::OnDestroy() {
    m_onKill.reset();
    // The pending timer would call endComboAnim on this object, so it must not outlast it.
    TimerUtil::CancelAll("CommboAnimEnd");
}

void CommboStatus::commboShow(EnemyModel& enemy, int head) {
    // The countdown is full from Awake on and refilled at expiry, so the first kill of a new combo
    // passes this test too and counts as 1.
    if (m_commboTime > 0.0f) {
        m_commboCount += 1;
        m_headCount = head == 1 ? m_headCount + 1 : 0;
    }
    m_isCommboTimeStart = true;
    m_commboTime = m_maxCommboTime;
    if (m_commboCount < 1) return;
    GameStatistics::setMaxCommboCount(m_commboCount);
    showCommbo(m_commboCount);
    // Body, head, head, body sends 1, 1, 2, 4: the streak replaces the combo while it lasts, and
    // the body shot that ends it brings the full combo back.
    m_lastChain = m_headCount >= 1 ? m_headCount : m_commboCount;
    EventBus::Global().send<ev::ENEMYDEAD_SHOW2>(enemy, head, m_lastChain);
}

void CommboStatus::FixedUpdate() {
    if (!m_isCommboTimeStart) return;
    m_commboTime -= Time::deltaTime();
    // With a 15 s window, 6 s left fills 0.4 of the bar.
    if (Image* bar = m_progress.get()) bar->SetFillAmount(m_commboTime / m_maxCommboTime);
    if (m_commboTime > 0.0f) return;
    m_isCommboTimeStart = false;
    m_commboCount = m_headCount = 0;
    m_commboTime = m_maxCommboTime;
    hideCombo();
}

void CommboStatus::showCommbo(int combo) {
    // Only the display is skipped on an inactive object; the caller has already counted the kill
    // and still sends it on.
    if (!gameObject().activeInHierarchy()) return;
    Random& rng = Random::Global();
    // The first kill of a combo has no voice; later ones get one with the chance m_audioRandom.
    if (combo != 1 && rng.Range(0.0f, 1.0f) < m_audioRandom) {
        const std::string_view voice = m_commbos[rng.Range(0, static_cast<int>(m_commbos.size()))];
        if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->PlayEffectByID(voice, m_audio.get(), kVoiceDelay);
    }
    setAlpha(1.0f);
    if (Text* t = m_text.get()) t->text = std::to_string(combo);
    if (Animator* anim = m_animator.get()) {
        anim->SetEnabled(true);
        anim->SetBool(kAnimParam, true);
    }
    if (ParticleEffect* fx = m_effect.get()) fx->Play();
    // Restarts the 2 s wait. With kills at 0 and 1.5 s the flag drops at 3.5 s, where the older
    // timer would have dropped it at 2 s.
    TimerUtil::CancelAll("CommboAnimEnd");
    TimerUtil::In(kComboAnimTime, Method(this, "CommboAnimEnd", &CommboStatus::endComboAnim));
}

void CommboStatus::endComboAnim() {
    Animator* anim = m_animator.get();
    if (gameObject().activeInHierarchy() && anim && anim->enabled()) anim->SetBool(kAnimParam, false);
}

void CommboStatus::hideCombo() {
    setAlpha(0.0f);
    if (Animator* anim = m_animator.get()) anim->SetEnabled(false);
}

void CommboStatus::setAlpha(float a) {
    if (Text* t = m_text.get()) t->SetAlpha(a);
    if (Image* p = m_picture.get()) p->SetAlpha(a);
    if (Image* bar = m_progress.get()) bar->SetAlpha(a);
}

}  // namespace hl
