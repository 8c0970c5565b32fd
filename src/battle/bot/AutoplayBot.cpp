#include "battle/bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "arena/EnemyTypes.h"
#include "arena/GameMode.h"
#include "battle/bot/BattleProbe.h"
#include "combat/camera/CameraRootController.h"
#include "combat/camera/FPSCameraController.h"
#include "combat/fire/AddBulletButtonPress.h"
#include "combat/fire/Shoot.h"
#include "combat/items/AddHpButton.h"
#include "combat/items/ThrowGrenades.h"
#include "combat/role/PlayerData.h"
#include "data/Layers.h"
#include "enemies/model/EnemyModel.h"
#include "enemies/targeting/EnemyTarget.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/ButtonSpot.h"
#include "platform/ui/Widgets.h"
#include "profile/shop/GuideLinks.h"

namespace hl::sim {

namespace {

constexpr float kCanvasW = Canvas::kReferenceWidth;
constexpr float kCanvasH = Canvas::kReferenceHeight;
// Where a drag starts: the free middle of the screen, above the buttons.
constexpr Vector2 kDragHome{kCanvasW * 0.5f, kCanvasH * 0.4f};
// How far the finger may wander before it lifts and starts again at home.
constexpr Vector2 kDragRoom{kCanvasW * 0.45f, kCanvasH * 0.35f};
constexpr int kTapFrames = 2;
// Where it taps a tutorial hint: the middle of the view, clear of the battle's buttons.
constexpr Vector2 kHintTapSpot{640, 300};
constexpr int kSwitchTargetAfter = 600;  // frames on one target before another may be taken
constexpr int kHealCooldownFrames = 300;
constexpr int kRunAfterIdle = 240;       // frames with nothing to shoot before it moves cover
constexpr int kRunEvery = 420;
constexpr int kRunCheckFrames = 120;  // a run has moved the player by then, or it went nowhere
constexpr int kGrenadeAimFrames = 20;   // from the first tap (the lob shows) to the throw
constexpr int kGrenadeEvery = 900;      // frames between two grenades at most
constexpr float kGrenadeSpread = 5.0f;  // enemies this close to the target are caught too
constexpr float kGrenadeReach = 35.0f;
constexpr int kStuckFrames = 8;      // frames of a drag that turns nothing
constexpr int kBlockedFrames = 180;  // how long a target out of reach is left alone
constexpr float kFramesPerSecond = 60.0f;
constexpr int kCrouchTries = 10;       // crouch taps in a row that did not crouch the player
constexpr int kNoCrouchFrames = 300;   // then no more tries for this long
// A target lost from sight and found again this soon is the same one: no new reaction, no new
// aim error (at a cover's turning limit an enemy can blink in and out every frame).
constexpr int kReacquireFrames = 90;
constexpr int kRocketAimFrames = 30;      // from the first tap (the rocket's sight) to the launch
constexpr int kRocketHoldFrames = 100;    // the button launches by itself at 2 s; let go before
constexpr float kRocketReach = 80.0f;
// Objectives and special targets outrank everything else by this much of the score.
constexpr float kObjectiveBonus = 2000.0f;
constexpr float kKeepTargetBonus = 1000.0f;
// A noticed objective gone out of sight (behind its hostage, a wall) stays the one watched for
// this long, ahead of any other target but a visible objective.
constexpr int kWatchHiddenFrames = 180;
constexpr float kHiddenObjectiveBonus = 1500.0f;
// A person this close to the line of fire (degrees), and not far behind the target, holds the
// fire: the gun's spread would carry shots into him. Grenades and rockets keep further off.
constexpr float kPersonClearance = 4.0f;
constexpr float kPersonBehind = 3.0f;
constexpr float kBlastClearance = 8.0f;

// Kits ready for use: none while the button cools down, or when it is missing.
int kitsReady() {
    static FoundByName button("item_3");
    GameObject* go = button.get();
    const AddHpButton* kit = go ? go->GetComponent<AddHpButton>() : nullptr;
    return kit && !kit->m_isCoolingTime ? kit->m_itemNum : 0;
}

ThrowGrenades* grenades() {
    static FoundByName button("item_2");
    GameObject* go = button.get();
    return go ? go->GetComponent<ThrowGrenades>() : nullptr;
}

AddBulletButtonPress* clip() {
    static FoundByName button("addBulletButton");
    GameObject* go = button.get();
    return go ? go->GetComponent<AddBulletButtonPress>() : nullptr;
}

bool crouching(const PlayerData& p) {
    switch (p.m_actionState) {
        case RoleActionType::E_Crouch:
        case RoleActionType::E_CrouchAim:
        case RoleActionType::E_CrouchRight:
            return true;
        default:
            return false;
    }
}

bool running(const PlayerData& p) {
    switch (p.m_actionState) {
        case RoleActionType::E_Run:
        case RoleActionType::E_RunForward:
        case RoleActionType::E_RunLeft:
        case RoleActionType::E_RunRight:
        case RoleActionType::E_Slide:
        case RoleActionType::E_SlideLeft:
        case RoleActionType::E_SlideRight:
            return true;
        default:
            return false;
    }
}

}  // namespace

AutoplayBot::AutoplayBot(BattleProbe& probe, BotSkill skill, std::uint64_t seed)
    : m_probe(probe), m_skill(std::move(skill)), m_random(seed ^ 0x5eedb07a11ce5eedULL) {}

int AutoplayBot::frames(float seconds) const { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

bool AutoplayBot::objective(const EnemyModel& e) {
    switch (static_cast<E_ENEMY_TYPE>(e.EnemyType())) {
        case E_ENEMY_TYPE::KIDNAP:
        case E_ENEMY_TYPE::BUST:
        case E_ENEMY_TYPE::ZOMBIE_BOMB:
            return true;
        case E_ENEMY_TYPE::ESCAPEENMEY:
            // The marked target; elsewhere an escaping enemy is one enemy among others.
            return CurrentGameMode() == E_MODE::DARK_KILL;
        default:
            return false;
    }
}

bool AutoplayBot::person(const EnemyModel& e) {
    switch (static_cast<E_ENEMY_TYPE>(e.EnemyType())) {
        case E_ENEMY_TYPE::PEOPLE:
        case E_ENEMY_TYPE::FLEEPEOPLE:
        case E_ENEMY_TYPE::SURRENDERPEOPLE:
            return true;
        default:
            return false;
    }
}

void AutoplayBot::drawAimError() {
    if (m_skill.aimErrorDegrees <= 0) return;  // the expert draws nothing
    const float turn = m_random.Range(0.0f, 2.0f * Mathf::PI);
    m_errorDirection = {std::cos(turn), std::sin(turn)};
}

bool AutoplayBot::personInSight(const Vector3& target) const {
    const Camera* cam = m_probe.ViewCamera();
    if (!cam) return false;
    const Vector3 eye = cam->transform().position();
    const Vector3 forward = cam->transform().forward();
    const float targetDistance = Vector3::Distance(eye, target);
    for (const EnemyView& p : m_probe.People()) {
        for (const Vector3& point : {p.head, p.body}) {
            Vector3 to = point - eye;
            const float distance = to.Magnitude();
            if (distance <= 0.01f || distance > targetDistance + kPersonBehind) continue;
            to = to / distance;
            const float off = std::acos(std::clamp(Vector3::Dot(to, forward), -1.0f, 1.0f)) * Mathf::Rad2Deg;
            if (off < kPersonClearance) return true;
        }
    }
    return false;
}

bool AutoplayBot::carefulShot(const EnemyModel& target) const {
    const Camera* cam = m_probe.ViewCamera();
    const Shoot* gun = cam ? cam->gameObject().GetComponent<Shoot>() : nullptr;
    const FPSCameraController* kick = cam ? cam->gameObject().GetComponent<FPSCameraController>() : nullptr;
    if (!gun) return false;
    // The first shots go straight; after them, one at a time with the view back at rest.
    if (gun->m_shootCount >= Shoot::kStraightShots && (!kick || kick->recoilRunning())) return false;
    const Transform& view = cam->transform();
    const auto hit = Physics::Raycast(view.position(), view.forward(), 300.0f, Layers::Get().PlayerBlockers);
    const GameObject* struck = hit ? hit->gameObject.get() : nullptr;
    return struck && struck->GetComponentInParent<EnemyModel>() == &target;
}

bool AutoplayBot::personNear(const Vector3& point, float radius) const {
    for (const EnemyView& p : m_probe.People())
        if (Vector3::Distance(p.body, point) < radius) return true;
    return false;
}

Vector3 AutoplayBot::withAimError(const Vector3& point) const {
    if (m_skill.aimErrorDegrees <= 0) return point;
    const Camera* cam = m_probe.ViewCamera();
    if (!cam) return point;
    const float tracked = static_cast<float>(m_frame - m_errorFrom) / kFramesPerSecond;
    const float error = m_skill.aimErrorDegrees * std::pow(0.5f, std::max(0.0f, tracked) / m_skill.aimSettleSeconds);
    if (error < 0.01f) return point;
    const Transform& view = cam->transform();
    const float distance = Vector3::Distance(view.position(), point);
    const float off = std::tan(error * Mathf::Deg2Rad) * distance;
    return point + (view.right() * m_errorDirection.x + view.up() * m_errorDirection.y) * off;
}

Vector2 AutoplayBot::DragFor(float yawDegrees, float pitchDegrees, float aimAngle, float moveSpeed, float yFactor) {
    // The camera root turns by step * aimAngle * 2^(speed / 50), a step being the drag over the
    // canvas size with y counted upward; pitch (positive looks down) turns the other way to
    // that y and by yFactor, so on the canvas (y down) a drag down looks down.
    const float k = aimAngle * std::pow(2.0f, moveSpeed / 50.0f);
    if (k <= 0.0f) return {};
    const float dx = yawDegrees * kCanvasW / k;
    const float dy = yFactor > 0.0f ? pitchDegrees * kCanvasH / (yFactor * k) : 0.0f;
    return {dx, dy};
}

bool AutoplayBot::tap(const std::string& button) {
    if (m_tapUpFrame >= 0) return false;  // one tap at a time
    const auto at = FindButtonSpot({button});
    if (!at) return false;
    m_tapAt = *at;
    Input::Push(InputEvent::Down(kTapFinger, m_tapAt));
    m_tapUpFrame = m_frame + kTapFrames;
    return true;
}

void AutoplayBot::pressFire(bool down) {
    if (down == m_fireHeld) return;
    if (down) {
        const auto at = FindButtonSpot({"fireButton"});
        if (!at) return;
        m_fireAt = *at;
        Input::Push(InputEvent::Down(kFireFinger, m_fireAt));
    } else {
        Input::Push(InputEvent::Up(kFireFinger, m_fireAt));
    }
    m_fireHeld = down;
}

void AutoplayBot::stopAiming() {
    m_pushed = false;
    if (!m_aiming) return;
    Input::Push(InputEvent::Up(kAimFinger, m_aimAt));
    m_aiming = false;
}

bool AutoplayBot::visible(const EnemyView& e, const Vector3& point) const {
    const Camera* cam = m_probe.ViewCamera();
    if (!cam) return false;
    // Crouched, the view is below the cover; what counts is what standing up to fire would see.
    Vector3 from = cam->transform().position();
    from.y = std::max(from.y, m_standingEyeY);
    const Vector3 to = point - from;
    const float distance = to.Magnitude();
    if (distance <= 0.01f) return false;
    const auto hit = Physics::Raycast(from, to / distance, distance + 1.0f, Layers::Get().PlayerBlockers);
    if (!hit) return false;
    const GameObject* struck = hit->gameObject.get();
    return struck && struck->GetComponentInParent<EnemyModel>() == e.model;
}

std::optional<Vector2> AutoplayBot::anglesTo(const Vector3& point) const {
    const Camera* cam = m_probe.ViewCamera();
    if (!cam) return std::nullopt;
    const Transform& view = cam->transform();
    const Vector3 local = Quaternion::Inverse(view.rotation()) * (point - view.position());
    if (local.z <= 0.01f && std::fabs(local.x) < 0.01f) return std::nullopt;
    const float yaw = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    const float pitch = -std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * Mathf::Rad2Deg;
    return Vector2{yaw, pitch};
}

bool AutoplayBot::reachable(const Vector3& point) const {
    const CameraRootController* root = m_probe.CameraRoot();
    const auto angles = anglesTo(point);
    if (!root || !angles) return false;
    // The turn the view would need, against the limits the drag is clamped to.
    const Vector3& now = root->m_RootAngle;
    const Vector3& o = root->m_limitOrgAngles;
    const float yaw = now.y + angles->x;
    const float pitch = now.x + angles->y;
    constexpr float kSlack = 0.5f;
    const float y = root->limitValue(yaw, o.y + root->m_limitAnglesUp.y, o.y + root->m_limitAnglesDown.y, o.y);
    const float x = root->limitValue(pitch, o.x + root->m_limitAnglesUp.x, o.x + root->m_limitAnglesDown.x, o.x);
    return std::fabs(Mathf::DeltaAngle(y, yaw)) <= kSlack && std::fabs(Mathf::DeltaAngle(x, pitch)) <= kSlack;
}

void AutoplayBot::moveCover(bool urgent) {
    PlayerData* player = m_probe.Player();
    if (!player) return;
    // A run that left the player where he was went the wrong way (the last cover on that side).
    if (m_runCheckFrame >= 0 && m_frame >= m_runCheckFrame) {
        if (Vector3::Distance(player->transform().position(), m_runFrom) < 0.5f) m_deadEnd = m_runDirection;
        m_runCheckFrame = -1;
    }
    if (++m_idleFrames < (urgent ? 0 : kRunAfterIdle) || m_frame < m_nextRunFrame) return;
    // Toward the enemies (those in sight but out of reach when there are any), measured from the
    // middle of the cover's turning range rather than from where the view happens to point.
    float side = 0;
    const CameraRootController* root = m_probe.CameraRoot();
    const float offCentre = root ? Mathf::DeltaAngle(root->m_limitOrgAngles.y, root->m_RootAngle.y) : 0.0f;
    auto lean = [&](const Vector3& p) {
        if (const auto a = anglesTo(p)) side += (a->x + offCentre > 0) ? 1.0f : -1.0f;
    };
    if (urgent) {
        for (const Vector3& p : m_outOfReach) lean(p);
    } else {
        for (const EnemyView& e : m_probe.Enemies()) lean(e.body);
    }
    int direction = side >= 0 ? 1 : -1;
    if (direction == m_deadEnd) direction = -direction;
    // At the last cover on one side its run button is gone: run the other way instead.
    if (!tap(direction > 0 ? "rightDirection" : "leftDirection")) {
        direction = -direction;
        if (!tap(direction > 0 ? "rightDirection" : "leftDirection")) return;
    }
    m_runDirection = direction;
    m_runFrom = player->transform().position();
    m_runCheckFrame = m_frame + kRunCheckFrames;
    m_nextRunFrame = m_frame + kRunEvery;
    m_idleFrames = 0;
    m_deadEnd = 0;
}

bool AutoplayBot::crouchTakes() {
    PlayerData* player = m_probe.Player();
    if (player && crouching(*player)) m_crouchTaps = 0;
    if (m_frame < m_noCrouchUntil) return false;
    // Taps that leave the player standing (a cover where he cannot duck) would keep the finger
    // busy and no run button could be pressed: stand a while instead.
    if (m_crouchTaps >= kCrouchTries) {
        m_crouchTaps = 0;
        m_noCrouchUntil = m_frame + kNoCrouchFrames;
        return false;
    }
    return true;
}

bool AutoplayBot::grenadeWorth(const EnemyView& target) const {
    if (m_frame - m_lastGrenadeFrame < kGrenadeEvery) return false;
    const ThrowGrenades* g = grenades();
    if (!g || g->m_isCoolingTime || g->m_itemNum2 < 1) return false;
    const Camera* cam = m_probe.ViewCamera();
    if (!cam || Vector3::Distance(cam->transform().position(), target.body) > kGrenadeReach) return false;
    // Two or more enemies together.
    int near = 0;
    for (const EnemyView& e : m_probe.Enemies())
        if (Vector3::Distance(e.body, target.body) < kGrenadeSpread) ++near;
    return near >= 2 && !personNear(target.body, kBlastClearance);
}

bool AutoplayBot::rocketWorth(const EnemyView& target) const {
    if (m_skill.rocketEverySeconds <= 0 || m_frame - m_lastRocketFrame < frames(m_skill.rocketEverySeconds)) return false;
    switch (static_cast<E_ENEMY_TYPE>(target.model->EnemyType())) {
        case E_ENEMY_TYPE::KINGSHIELD:
        case E_ENEMY_TYPE::COWBOY:
        case E_ENEMY_TYPE::BOSSSHOOTER:
        case E_ENEMY_TYPE::ZOMBIE_BOSS1:
        case E_ENEMY_TYPE::UAV:
        case E_ENEMY_TYPE::CANNON:
            break;
        default:
            return false;
    }
    GameObject* go = GameObject::Find("item_1");
    const ThrowGrenades* r = go && go->activeInHierarchy() ? go->GetComponent<ThrowGrenades>() : nullptr;
    if (!r || r->m_isCoolingTime || r->m_itemNum1 < 1) return false;
    const Camera* cam = m_probe.ViewCamera();
    return cam && Vector3::Distance(cam->transform().position(), target.body) <= kRocketReach &&
           !personNear(target.body, kBlastClearance);
}

const EnemyModel* AutoplayBot::Target() const { return m_target.get(); }

std::optional<EnemyView> AutoplayBot::pickTarget() {
    const Camera* cam = m_probe.ViewCamera();
    if (!cam) return std::nullopt;
    const Vector3 eye = cam->transform().position();
    const Vector3 forward = cam->transform().forward();
    m_outOfReach.clear();
    std::optional<EnemyView> best;
    float bestScore = std::numeric_limits<float>::max();
    // Keeping a guarded point: whoever is nearest it goes first.
    const GameObject* guarded = CurrentGameMode() == E_MODE::GUARD ? GetEnemyTarget(TargetPart::kRoot) : nullptr;
    const int notice = frames(m_skill.noticeSeconds);
    for (const EnemyView& e : m_probe.Enemies()) {
        if (e.model->IsInvincible() || person(*e.model)) continue;
        if (m_blocked.Blocked(*e.model, m_frame)) continue;
        // Head shots when the head shows; the body otherwise.
        const Vector3 point = e.hasHead && visible(e, e.head) ? e.head : e.body;
        const bool inSight = visible(e, point);
        const bool special = objective(*e.model);
        if (inSight && special) m_recentlySeen.BlockUntil(*e.model, m_frame + kWatchHiddenFrames);
        // Noticed some time after it appeared; watched a while when it goes out of sight.
        const int firstSeen = m_seen.FirstSeen(*e.model, m_frame);
        const bool noticed = special && (inSight || m_recentlySeen.Blocked(*e.model, m_frame)) && m_frame - firstSeen >= notice;
        if (!inSight && !noticed) continue;
        if (!reachable(point)) {
            if (inSight) m_outOfReach.push_back(point);
            continue;
        }
        Vector3 to = point - eye;
        const float distance = to.Magnitude();
        if (distance <= 0.01f) continue;
        to = to / distance;
        // Nearest to where the view points already, then nearer enemies first.
        const float off = std::acos(std::clamp(Vector3::Dot(to, forward), -1.0f, 1.0f)) * Mathf::Rad2Deg;
        float score = off + distance * 0.05f;
        if (guarded) score = off * 0.2f + Vector3::Distance(e.body, guarded->transform().position());
        if (Ref<EnemyModel>(e.model) == m_target && m_targetFrames < kSwitchTargetAfter) score -= kKeepTargetBonus;
        if (noticed) score -= inSight ? kObjectiveBonus : kHiddenObjectiveBonus;
        if (score < bestScore) {
            bestScore = score;
            best = e;
            best->aim = point;
            best->inSight = inSight;
        }
    }
    return best;
}

void AutoplayBot::aimAt(const Vector3& point, float& offDegrees) {
    offDegrees = 180.0f;
    const Camera* cam = m_probe.ViewCamera();
    CameraRootController* root = m_probe.CameraRoot();
    PlayerData* player = m_probe.Player();
    if (!cam || !root || !player) return;
    const auto angles = anglesTo(point);
    if (!angles) return;
    const float yaw = angles->x;
    const float pitch = angles->y;
    offDegrees = std::sqrt(yaw * yaw + pitch * pitch);
    const float aimAngle = player->m_IsFirst ? player->GetCurWeapon().aim_angle : root->m_UpAngle;
    // Most of the way each frame: the view settles without overshooting what moved meanwhile.
    Vector2 step = DragFor(yaw * m_skill.dragShare, pitch * m_skill.dragShare, aimAngle, root->CameraMoveSpeed(), root->yFactor);
    const float len = step.Magnitude();
    if (len < 0.05f) {
        m_pushed = false;
        return;
    }
    if (len > m_skill.dragStep) step = step * (m_skill.dragStep / len);
    if (!m_aiming) {
        // A finger put down turns nothing in its first frame; the drag starts next frame.
        m_aimAt = kDragHome;
        Input::Push(InputEvent::Down(kAimFinger, m_aimAt));
        m_aiming = true;
        return;
    }
    // The view stops at the cover's turning limits: a target it cannot reach is left for a while.
    const Vector3 now = root->m_RootAngle;
    if (m_pushed && std::fabs(Mathf::DeltaAngle(now.y, m_lastRoot.y)) < 0.02f &&
        std::fabs(Mathf::DeltaAngle(now.x, m_lastRoot.x)) < 0.02f) {
        if (++m_stuckFrames > kStuckFrames && m_target) {
            m_blocked.BlockUntil(*m_target, m_frame + kBlockedFrames);
            m_stuckFrames = 0;
        }
    } else {
        m_stuckFrames = 0;
    }
    m_lastRoot = now;
    m_pushed = true;
    const Vector2 next = m_aimAt + step;
    if (std::fabs(next.x - kDragHome.x) > kDragRoom.x || std::fabs(next.y - kDragHome.y) > kDragRoom.y) {
        stopAiming();  // out of room: lift, and put the finger down at home again next frame
        return;
    }
    m_aimAt = next;
    Input::Push(InputEvent::Move(kAimFinger, m_aimAt));
}

void AutoplayBot::Think() {
    ++m_frame;
    std::string doing = "waiting";
    struct Count {
        std::map<std::string, int>& frames;
        std::string& doing;
        ~Count() { ++frames[doing]; }
    } count{m_frames, doing};
    if (m_tapUpFrame >= 0 && m_frame >= m_tapUpFrame) {
        Input::Push(InputEvent::Up(kTapFinger, m_tapAt));
        m_tapUpFrame = -1;
        return;  // a frame between taps, so the next one begins cleanly
    }
    if (m_probe.Decided()) {
        pressFire(false);
        stopAiming();
        return;
    }
    // A tutorial hint: read, and tapped once it takes the tap, as a player would.
    if (const auto hint = EventBus::Global().ask<GuideLinks::HintState>().value_or(GuideLinks::Hint::None);
        hint != GuideLinks::Hint::None && m_tapUpFrame < 0) {
        doing = "reading a hint";
        pressFire(false);
        stopAiming();
        if (hint == GuideLinks::Hint::TakesTap) {
            m_tapAt = kHintTapSpot;
            Input::Push(InputEvent::Down(kTapFinger, m_tapAt));
            m_tapUpFrame = m_frame + kTapFrames;
        }
        return;
    }
    if (m_probe.ReviveOffered()) {
        pressFire(false);
        stopAiming();
        tap("ButtonClose");
        return;
    }
    PlayerData* player = m_probe.Player();
    if (!player || player->GetCurHP() <= 0) {
        pressFire(false);
        stopAiming();
        return;
    }
    if (!crouching(*player) && !running(*player)) {
        if (const Camera* cam = m_probe.ViewCamera()) m_standingEyeY = cam->transform().position().y;
    }
    if (running(*player)) {
        doing = "running";
        pressFire(false);
        stopAiming();
        return;
    }

    // Hurt: use the medical kit when there is one.
    const float share = player->GetMaxHP() > 0 ? static_cast<float>(player->GetCurHP()) / player->GetMaxHP() : 1.0f;
    if (share < kHealShare && m_frame - m_lastHealFrame > kHealCooldownFrames && kitsReady() > 0) {
        if (tap("item_3")) {
            m_lastHealFrame = m_frame;
            ++m_kitsUsed;
            return;
        }
    }

    // A grenade in hand goes at the crosshair once the lob has shown for a moment.
    if (m_grenadeFrame >= 0) {
        doing = "throwing";
        pressFire(false);
        if (m_frame - m_grenadeFrame >= kGrenadeAimFrames && tap("item_2")) {
            m_grenadeFrame = -1;
            ++m_grenadesThrown;
        }
        return;
    }

    // A rocket in its sight: kept on the target, launched once it is on.
    if (m_rocketFrame >= 0) {
        doing = "throwing";
        pressFire(false);
        const std::optional<EnemyView> target = pickTarget();
        float off = 180.0f;
        if (target) aimAt(target->aim, off);
        const int held = m_frame - m_rocketFrame;
        if ((held >= kRocketAimFrames && off < m_skill.fireConeDegrees) || held >= kRocketHoldFrames || !target) {
            stopAiming();
            if (tap("item_1")) {
                m_rocketFrame = -1;
                ++m_rocketsFired;
            }
        }
        return;
    }

    // Resting behind cover after a spell out of it.
    if (m_frame < m_duckUntil) {
        doing = "ducking";
        pressFire(false);
        stopAiming();
        if (!crouching(*player)) tap("crouchButton");
        return;
    }

    AddBulletButtonPress* ammo = clip();
    const bool reloading = ammo && ammo->getAddBulletStatus();
    if (ammo && !reloading && ammo->getCurrentBullet() <= 0) {
        pressFire(false);
        if (tap("addBulletButton")) return;
    }
    if (reloading) {
        doing = "reloading";
        // Down behind cover while the clip fills.
        pressFire(false);
        if (!crouching(*player)) tap("crouchButton");
        return;
    }

    const std::optional<EnemyView> target = pickTarget();
    if (!target) {
        doing = m_outOfReach.empty() ? "hiding" : "out of reach";
        pressFire(false);
        stopAiming();
        m_target.reset();
        // Nothing to shoot at: down behind the cover meanwhile.
        if (!crouching(*player) && crouchTakes() && tap("crouchButton")) {
            ++m_crouchTaps;
            return;
        }
        moveCover(!m_outOfReach.empty());
        return;
    }
    m_idleFrames = 0;
    if (Ref<EnemyModel>(target->model) != m_target) {
        m_target = target->model;
        m_targetFrames = 0;
    }
    const bool found = Ref<EnemyModel>(target->model) == m_reactedTo && m_frame - m_lastTracked <= kReacquireFrames;
    m_reactedTo = target->model;
    m_lastTracked = m_frame;
    if (!found) {
        // A new target: a moment to react, then the first aim lands off by the error.
        m_reactUntil = m_frame + frames(m_skill.reactionSeconds);
        m_errorFrom = m_reactUntil;
        drawAimError();
    }
    ++m_targetFrames;
    if (m_frame < m_reactUntil) {
        doing = "reacting";
        pressFire(false);
        return;
    }
    // Out of cover too long: down for a moment, and the aim starts over when it comes back up.
    // Not with an objective in the sights (a hostage's count-down does not wait), nor while
    // guarding a point (the enemies shoot at the guarded person, not at the player).
    if (m_skill.exposureSeconds > 0 && !crouching(*player) && !objective(*target->model) &&
        CurrentGameMode() != E_MODE::GUARD && ++m_outFrames > frames(m_skill.exposureSeconds)) {
        m_outFrames = 0;
        m_duckUntil = m_frame + frames(m_skill.coverSeconds);
        m_errorFrom = m_duckUntil;
        drawAimError();
        doing = "ducking";
        pressFire(false);
        stopAiming();
        tap("crouchButton");
        return;
    }
    float off = 180.0f;
    aimAt(withAimError(target->aim), off);
    // The first tap of a grenade or rocket takes it in hand; the throw follows on a later frame.
    auto takeItem = [&](const char* button, int& heldSince, int& lastUse) {
        pressFire(false);
        if (!tap(button)) return false;
        heldSince = lastUse = m_frame;
        doing = "throwing";
        return true;
    };
    const bool clear = off < m_skill.fireConeDegrees && target->inSight;
    if (clear && rocketWorth(*target) && takeItem("item_1", m_rocketFrame, m_lastRocketFrame)) return;
    if (clear && grenadeWorth(*target) && takeItem("item_2", m_grenadeFrame, m_lastGrenadeFrame))
        return;
    // With a hostage or a bystander near the line of fire only straight shots go (the first few
    // since the view settled), and only with the crosshair on the target itself. Crouched, the
    // crosshair looks into the cover: the press stands the player up first. An objective hidden
    // behind its hostage or a wall is watched, not shot at.
    bool fire = off < m_skill.fireConeDegrees && target->inSight;
    if (fire && personInSight(target->aim)) {
        if (crouching(*player)) {
            pressFire(false);
            tap("fireButton");  // a short press only stands the player up
            doing = "aiming";
            return;
        }
        fire = carefulShot(*target->model);
    }
    pressFire(fire);
    doing = fire ? "firing" : "aiming";
}

}  // namespace hl::sim
