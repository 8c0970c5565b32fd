#pragma once
// Scripted screen shocks: three shake kinds ("BigShake" 0, "MidShake" 1, "SmallShake" 2; a
// lower kind has priority) played as child objects of the camera's "CameraEffect". A shock runs
// for 2.5 s; while a shake plays, its local position is the camera's shock offset.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl {

class FPSCameraController;

// A shake kind's motion when the effect resource brings none of its own: the object jitters
// around its rest position while active.
class ShockShake final : public Component {
public:
    float amplitude = 0.1f;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Vector3 m_rest;
    bool m_restTaken = false;
};

class ShockScreenCtrl {
public:
    static constexpr int kKinds = 3;
    static constexpr float kLastTime = 2.5f;
    static constexpr std::string_view kEffectPath = "Camera/CameraEffect";
    static constexpr std::string_view kEffectName = "CameraEffect";
    static constexpr std::array<std::string_view, kKinds> m_fileNameGrp{"BigShake", "MidShake", "SmallShake"};

    enum class eShockState { Idle = 0, Running = 2 };
    struct ShockData {
        std::uint32_t id = 0;
        float beginTime = 0;
        float lastTime = kLastTime;
        eShockState state = eShockState::Idle;
        Ref<GameObject> shakeObject;
        std::string strShockName;
    };

    static ShockScreenCtrl& Instance();

    void Init();
    void AddShock(std::uint32_t id, int kind);
    void RemoveShock(std::uint32_t id);
    void Shock(int kind);
    void FinishShock(int kind);
    bool CheckRefresh(int kind) const;
    void UpdateCameraPos();
    // The per-frame step; the camera runs it.
    void Tick();

    int playing() const { return m_index; }
    const ShockData& shock(int kind) const { return m_shock[static_cast<std::size_t>(kind)]; }

private:
    bool ready() const { return m_cameraObject.alive(); }

    Ref<GameObject> m_cameraObject;
    Ref<GameObject> m_shakeObject;
    Ref<FPSCameraController> m_tpcm;
    int m_index = -1;
    std::array<ShockData, kKinds> m_shock{};
    bool m_bRefreshShock = false;
};

}  // namespace hl
