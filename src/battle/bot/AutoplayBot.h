#pragma once
// A player for headless battles. It sees the battle through the probe but acts only as a finger
// would: it drags on the free part of the screen to aim (each drag sized by the aiming formula
// run backwards), holds the fire button, taps reload and crouch, throws a grenade at enemies
// standing together, fires rockets at bosses and machines, uses the medical kit when hurt and
// refuses the revive board. It shoots the mode's objective first (a kidnapper, a bomber, the
// marked target; in a guarded-point battle whoever is nearest the point) and never a person.
// How quickly and how well it does all this is its skill (BotSkill.h); the random part of a
// typical player's aim comes from its own generator, seeded per battle. Everything it does goes
// through Input, so a recording of its touches replays the same battle.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/bot/BotSkill.h"
#include "battle/bot/EnemyRecords.h"
#include "platform/Random.h"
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
    // Below this share of its hit points it crouches to heal.
    static constexpr float kHealShare = 0.6f;

    // `seed` feeds the skill's random part only; the expert draws nothing from it.
    explicit AutoplayBot(BattleProbe& probe, BotSkill skill = ExpertSkill(), std::uint64_t seed = 1);

    // Decides and pushes this frame's touches; call before the frame runs.
    void Think();

    // How the bot spent its frames: "firing", "aiming", "reacting" (a new target, not yet moving),
    // "reloading", "running", "throwing", "ducking" (a rest behind cover), "hiding" (nothing in
    // sight), "out of reach" (enemies in sight the view cannot turn to), "waiting" (boards, death,
    // taps).
    const std::map<std::string, int>& Frames() const { return m_frames; }
    int GrenadesThrown() const { return m_grenadesThrown; }
    int KitsUsed() const { return m_kitsUsed; }
    int RocketsFired() const { return m_rocketsFired; }
    const BotSkill& Skill() const { return m_skill; }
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
    // The mode's objective (shot first once noticed) and the people it must never shoot.
    static bool objective(const EnemyModel& e);
    static bool person(const EnemyModel& e);
    // A person stands near the line of fire toward `target`, or near a blast at `point`.
    bool personInSight(const Vector3& target) const;
    bool personNear(const Vector3& point, float radius) const;
    // A shot now goes straight and the crosshair is on `target`.
    bool carefulShot(const EnemyModel& target) const;
    // The point aimed at: the target's, off by the error still left of this spell of tracking.
    Vector3 withAimError(const Vector3& point) const;
    // A new direction for the aim error (a new target, or back up from cover).
    void drawAimError();
    // A rocket now would hit something worth one, and one is at hand.
    bool rocketWorth(const EnemyView& target) const;
    int frames(float seconds) const;
    // False while taps on the crouch button have stopped crouching the player.
    bool crouchTakes();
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
    BotSkill m_skill;
    Random m_random;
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
    Ref<EnemyModel> m_reactedTo;  // the target the reaction and the aim error belong to
    int m_lastTracked = -100000;  // the last frame it was the target
    int m_reactUntil = -1;       // no drag toward the new target before this frame
    int m_errorFrom = 0;         // the aim error shrinks from this frame on
    Vector2 m_errorDirection;    // the unit direction (right, up) the aim is off in
    int m_outFrames = 0;         // frames out of cover in this spell
    int m_duckUntil = -1;        // resting behind cover until then
    int m_rocketFrame = -1;      // a rocket is aimed since then
    int m_lastRocketFrame = -100000;
    int m_rocketsFired = 0;
    int m_lastHealFrame = -100000;
    int m_grenadeFrame = -1;  // a grenade is in hand since then
    int m_grenadesThrown = 0;
    int m_kitsUsed = 0;
    int m_lastGrenadeFrame = -100000;
    int m_crouchTaps = 0;       // taps since the player last crouched
    int m_noCrouchUntil = -1;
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
    EnemyRecords m_seen;                // when each enemy first appeared (in sight or not)
    EnemyRecords m_recentlySeen;        // objectives until a while after they were last in sight
    std::vector<Vector3> m_outOfReach;  // enemies seen this frame that the view cannot turn to
};

}  // namespace hl::sim
