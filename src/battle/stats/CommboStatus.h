#pragma once
// The kill combo of the battle interface: every kill the player makes within 15 s of the last
// one adds to the combo, head shots in a row build a streak. Each kill is passed on as
// "EnemyDeadShow2" with its chain count (the streak when there is one, else the combo), which
// the banner, the kill sound and the endless score take up.
#include <array>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class Animator;
class AudioSource;
class EnemyModel;
class Image;
class ParticleEffect;
class Text;

class CommboStatus : public Component {
public:
    static constexpr float kWindow = 15.0f;
    static constexpr float kVoiceDelay = 0.25f;
    static constexpr float kComboAnimTime = 2.0f;
    static constexpr std::string_view kComboText = "comboText";
    static constexpr std::string_view kProgress = "commboProgress";
    static constexpr std::string_view kProgressEffect = "commboProgress/ef_kill_guangxiao";
    static constexpr std::string_view kAnimParam = "combo";
    static constexpr std::array<std::string_view, 3> m_commbos{"combo_1", "combo_3", "combo_4"};

    float m_audioRandom = 0.5f;
    bool m_isCommboTimeStart = false;
    float m_maxCommboTime = kWindow;
    float m_commboTime = kWindow;
    int m_headCount = 0;
    int m_commboCount = 0;

    // "EnemyDeadShow": a kill by the player, head = 1 for a head shot.
    void commboShow(EnemyModel& enemy, int head);
    // The chain count the last kill was passed on with.
    int lastChain() const { return m_lastChain; }

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void showCommbo(int combo);
    void endComboAnim();
    void hideCombo();
    void setAlpha(float a);

    Ref<Text> m_text;
    Ref<Image> m_progress;
    Ref<Image> m_picture;
    Ref<Animator> m_animator;
    Ref<AudioSource> m_audio;
    Ref<ParticleEffect> m_effect;
    int m_lastChain = 0;
    Subscription m_onKill;
};

}  // namespace hl
