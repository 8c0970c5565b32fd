#pragma once
// A player for headless battles. It sees the battle through the probe but acts only as a finger
// would: it drags on the free part of the screen to aim (each drag sized by the aiming formula
// run backwards), holds the fire button, taps reload and crouch, throws a grenade at enemies
// standing together, uses the medical kit when hurt and refuses the revive board. Everything it does goes through Input, so a recording of its
// touches replays the same battle.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/bot/EnemyRecords.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace hl::sim {

class BattleProbe;
struct EnemyView;

class AutoplayBot {
public:
    // The fingers it uses, none of which a desktop mouse (0) or key (20+) uses.
    static constexpr int kAimFinger = 11;
    static constexpr int kFireFinger = 12;
    static constexpr int kTapFinger = 13;
    // Aimed well enough to fire: the angle off the target point, in degrees.
    static constexpr float kFireCone = 1.2f;
    // The most a single frame's drag moves, in canvas units.
    static constexpr float kMaxDragStep = 60.0f;
    // Below this share of its hit points it crouches to heal.
    static constexpr float kHealShare = 0.6f;

    explicit AutoplayBot(BattleProbe& probe);

    // Decides and pushes this frame's touches; call before the frame runs.
    void Think();

    // How the bot spent its frames: "firing", "aiming", "reloading", "running", "throwing", "hiding" (nothing
    // in sight), "out of reach" (enemies in sight the view cannot turn to), "waiting" (boards,
    // death, taps).
    const std::map<std::string, int>& Frames() const { return m_frames; }
    int GrenadesThrown() const { return m_grenadesThrown; }
    int KitsUsed() const { return m_kitsUsed; }
    // The enemy aimed at now, if any, for a trace.
    const EnemyModel* Target() const;

    // How far the drag of one frame must move (canvas units) to turn the view by `yaw`, `pitch`
    // degrees, for a camera root with these aiming values.
    static Vector2 DragFor(float yawDegrees, float pitchDegrees, float aimAngle, float moveSpeed, float yFactor);

private:
    bool tap(const std::string& button);
    void pressFire(bool down);
    void aimAt(const Vector3& point, float& offDegrees);
    void stopAiming();
    std::optional<EnemyView> pickTarget();
    // Runs to the next cover toward the enemies when nothing could be shot for a while, or at
    // once when `urgent` (enemies in sight but out of the view's reach).
    void moveCover(bool urgent);
    // A grenade now would catch the target and another enemy, and one is at hand.
    bool grenadeWorth(const EnemyView& target) const;
    // Yaw and pitch (degrees) from the view's direction to `point`.
    std::optional<Vector2> anglesTo(const Vector3& point) const;
    // The view can turn onto `point` from this cover.
    bool reachable(const Vector3& point) const;
    bool visible(const EnemyView& e, const Vector3& point) const;

    BattleProbe& m_probe;
    std::map<std::string, int> m_frames;
    float m_standingEyeY = -1000.0f;  // the view's height when last seen standing
    int m_frame = 0;
    int m_tapUpFrame = -1;  // the tap finger lifts then
    Vector2 m_tapAt;
    bool m_aiming = false;
    Vector2 m_aimAt;
    bool m_fireHeld = false;
    Vector2 m_fireAt;
    Ref<EnemyModel> m_target;  // a handle: a reused enemy is a new target
    int m_targetFrames = 0;
    int m_lastHealFrame = -100000;
    int m_grenadeFrame = -1;  // a grenade is in hand since then
    int m_grenadesThrown = 0;
    int m_kitsUsed = 0;
    int m_lastGrenadeFrame = -100000;
    int m_idleFrames = 0;
    int m_nextRunFrame = 0;
    int m_runDirection = 1;
    int m_deadEnd = 0;          // the side a run went nowhere, until a run succeeds
    int m_runCheckFrame = -1;
    Vector3 m_runFrom;
    // Drag steps pushed last frame, and the view's angles then, to see a drag that turns nothing.
    bool m_pushed = false;
    Vector3 m_lastRoot;
    int m_stuckFrames = 0;
    EnemyRecords m_blocked;             // targets the view could not turn to, left alone a while
    std::vector<Vector3> m_outOfReach;  // enemies seen this frame that the view cannot turn to
};

}  // namespace hl::sim
