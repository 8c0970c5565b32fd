#pragma once
// The battle screen's buttons of the cover runs: left and right send the role running to the
// neighbouring cover, the crouch button takes it back into cover.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"

namespace hl {

class Button;
class Image;

// Dimmed, not pressable.
inline constexpr float kGreyAlpha = 0.3f;

class RunButtonPress final : public Component {
public:
    enum class Side { Left, Right };
    // The control lock that takes both direction buttons away.
    static constexpr int kLock = 3;
    // How long after the battle starts the buttons look at the level's cover count.
    static constexpr float kCoverCheckDelay = 0.5f;

    // Fields: "side" ("left" or "right").
    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PointerDown();
    // At most one cover point: nowhere to run, the button goes away for the battle.
    void CheckCovers();
    bool usable() const;

    Side side = Side::Left;

private:
    void setGrey(bool grey);
    void apply();

    Ref<Button> m_button;
    Ref<Image> m_image;
    bool m_greyed = false;
    bool m_noCovers = false;
    int m_pressId = 0;
    std::vector<Subscription> m_subs;
};

class CrouchButtonPress final : public Component {
public:
    static constexpr int kLock = 1;

    // Fields: "crouchCrosshair", "fireCrosshair" (object paths; the crosshairs swapped on a
    // crouch).
    void Deserialize(const nlohmann::json& fields) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PointerDown();
    void SetCrouched(bool crouched);
    bool crouched() const { return m_crouched; }

private:
    void apply();

    std::string m_crouchPath = "sceneUI/Canvas/Crosshair/CrouchCrosshair";
    std::string m_firePath = "sceneUI/Canvas/Crosshair/FireCrosshair";
    Ref<Button> m_button;
    Ref<Image> m_image;
    bool m_crouched = true;
    int m_pressId = 0;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
