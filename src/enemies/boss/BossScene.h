#pragma once
// The boss scenes' own parts: the camera close-up on the boss's cover (CameraFeatureCtl), the
// escaping shield king of level 1 (LevelBoosAk) and the weapon tip of level 15 (Level15BoosAk).
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class Button;
class EnemyModel;
class Text;

// Whether a tutorial step is running; the tutorial answers it (no answer: none runs).
using IsGuideRunning = Query<"IsGuideRunning", bool()>;

// Turns the main camera toward a point and zooms in on "CAMERA_FEATURE_BEGIN", holds, and on
// "CAMERA_FEATURE_END" gives the camera back as it was; one close-up per scene.
class CameraFeatureCtl final : public Component {
public:
    enum State { Idle = 0, Turning = 1, Holding = 2, Ending = 3 };
    float m_hoffset = 3.0f;
    float m_rSpeed = 5.0f;
    float m_fovSpeed = 1.0f;
    float m_Aspeed = 5.0f;
    Quaternion m_tarRot;
    Ref<GameObject> m_mainCam;
    float m_fovTo = 20.0f;
    float m_fovFrom = 45.0f;
    int rotate = Idle;
    Vector3 m_localEuler;

    void Awake() override;
    void OnDestroy() override { m_subs.clear(); }
    void LateUpdate() override;
    void FeatureBegin(const Vector3& point);
    void FeatureEnd();

private:
    std::vector<Subscription> m_subs;
};

// The level-1 king: below blood1 % of his hit points the tutorial step blood1_guide starts (once
// each time he crosses the line), and below a tenth he stops fighting, shields himself and
// escapes; the tree plays the escape and the spawner fades the level out.
class LevelBoosAk final : public Component {
public:
    static constexpr std::string_view kSeenFlag = "guid_boss_1_1_1";
    static constexpr std::string_view kEscapeSkill = "1304";
    // The single-precision number just under a tenth.
    static constexpr float kEscapeShare = 0.099999994f;

    Ref<EnemyModel> m_model;
    int blood1 = -1;
    int blood1_guide = -1;
    bool m_special = false;
    bool m_inspecial = false;

    void Awake() override;
    void LateUpdate() override;
    void setBlood(int blood, int guide);

private:
    bool m_belowLine = false;
};

// Level 15: at half the boss's hit points the game pauses on a tip offering a stronger rifle;
// its button hands the rifle over and plays on.
class Level15BoosAk final : public Component {
public:
    static constexpr std::string_view kTipResource = "common/TipCanvas";
    static constexpr std::string_view kTipText = "BOSS is too strong, experience M4A1!";
    static constexpr int kTrialAward = 2;

    Ref<EnemyModel> m_model;
    bool m_ak = false;
    Ref<GameObject> m_guid;
    Ref<Text> m_text;
    Ref<Button> m_bu;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void SendGun();

private:
    int m_click = 0;
    bool m_paused = false;
    std::vector<Subscription> m_subs;
};

void RegisterBossSceneComponents();

}  // namespace hl
