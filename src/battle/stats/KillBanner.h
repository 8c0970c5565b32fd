#pragma once
// The kill banner and the kill sound, both on "EnemyDeadShow2" (enemy, head, chain count): a
// head shot shows "Head_1" and counts the head shot by the enemy's type; a body kill shows
// "Dead_1" to "Dead_7" by the chain count. The picture's words (texts under it) fade with it.
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class AudioSource;
class EnemyModel;
class Graphic;
class Image;

class HitHeadEffect : public Component {
public:
    static constexpr std::string_view kBackground = "bg";
    static constexpr int kMaxDeadPicture = 7;
    static constexpr float kFadeIn = 1.0f;
    static constexpr float kFadeOut = 0.5f;

    // The picture a kill shows.
    static std::string PictureFor(int head, int count);

    void showHitDeadEffect(EnemyModel& enemy, int head, int count);
    const std::string& shownPicture() const { return m_shown; }

    void Awake() override;
    void OnDestroy() override;

private:
    // Fades in, then out.
    void play(Graphic* image);

    Ref<Image> m_picture;
    Ref<Image> m_background;
    std::string m_shown;
    Subscription m_onKill;
};

class HitDeadEffect : public Component {
public:
    static constexpr std::string_view kSound = "KillOne";

    void PlayAudio();

    void Awake() override;
    void OnDestroy() override;

private:
    Ref<AudioSource> m_audio;
    Subscription m_onKill;
};

}  // namespace hl
