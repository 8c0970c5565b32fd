/*
 * Turns a timed raycast into an aim point and a sighted target, and shows the result as the
 * crosshair's colour. ScanAim and aimAssist both go through cast, which stores the point and
 * layer, then calls enter for an enemy or crate and exit for other results. Other code reads the
 * stored point and floor test through the event bus, so an answer is as old as the last cast. The
 * current target is kept between casts, which lets exit tell the object it was sighted that it no
 * longer is.
 */
#include "combat/camera/CrossHairSight.h"

#include "arena/ColliderCache.h"
#include "combat/camera/CameraRootController.h"
#include "combat/role/PlayerData.h"
#include "combat/view/BattleView.h"
#include "data/EventName.h"
#include "data/Layers.h"
#include "platform/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Widgets.h"

namespace hl {

namespace {
constexpr const char* kColoured[] = {
    "CrouchCrosshair/crossHairImage",         "FireCrosshair/CrosshairImage/crossFireLeft",
    "FireCrosshair/CrosshairImage/crossFireRight", "FireCrosshair/CrosshairImage/crossFireUp",
    "FireCrosshair/CrosshairImage/crossFireDown",  "CrouchCrosshair/grenadesProgress"};
const Color kRed{1, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};
constexpr const char* kCrosshairObject = "Crosshair";

// The crosshair is on the battle interface, which the spawner makes after the camera rig: it is
// looked up when it is first coloured, not when the sight wakes.
CrosshairColorChange* crosshairOf(Ref<CrosshairColorChange>& node) {
    // The result is cached in the caller's reference, so the search by name runs again only while
    // that reference is empty.
    if (!node)
        if (GameObject* go = GameObject::Find(kCrosshairObject, true))
            node = Ref<CrosshairColorChange>(go->GetComponent<CrosshairColorChange>());
    return node.get();
}
}  // namespace

// ---------------------------------------------------------------- CrosshairColorChange

void CrosshairColorChange::Awake() {
    m_onWin = EventBus::Global().listen<ev::GAMESUCESS>([this] { gameObject().SetActive(false); });
}

void CrosshairColorChange::OnDestroy() { m_onWin.reset(); }

void CrosshairColorChange::crossHair(const Color& color) {
    m_color = color;
    for (const char* path : kColoured) {
        // A path that is absent, or has no Image, is skipped and the other parts still take the
        // colour.
        if (Transform* t = transform().Find(path)) {
            if (auto* img = t->gameObject().GetComponent<Image>()) img->SetColor(color);
        }
    }
}

// ---------------------------------------------------------------- CrossHairSight

void CrossHairSight::Awake() {
    EventBus& bus = EventBus::Global();
    m_subs.push_back(bus.listen<ev::GETSIGHTPOINT>([this] { return m_sightPoint; }));
    m_subs.push_back(bus.listen<ev::ISFLOOR>([this] { return IsFloor(); }));
    // Both slip events share one handler; the bool they carry, not the event, picks the side.
    m_subs.push_back(bus.listen<ev::UILEFTSLIP>([this](bool left) { aimAssist(left); }));
    m_subs.push_back(bus.listen<ev::UIRIGHTSLIP>([this](bool left) { aimAssist(left); }));
    m_subs.push_back(bus.listen<ev::GETUISLIP>([this] { return &gameObject(); }));
    if (!m_crossHairNode) m_crossHairNode = Ref<CrosshairColorChange>(gameObject().GetComponentInChildren<CrosshairColorChange>(true));
}

void CrossHairSight::Start() {
    m_scan = TimerUtil::InSchedule(kScanEvery, Method(this, "ScanAim", &CrossHairSight::ScanAim), kScanEvery);
}

void CrossHairSight::OnEnable() { BattleView::Join(*this); }
void CrossHairSight::OnDisable() { BattleView::Leave(*this); }

void CrossHairSight::OnDestroy() {
    if (m_scan) TimerUtil::Cancel(m_scan);
    // The listeners capture this, so they must go before the object does.
    m_subs.clear();
}

CameraRootController* CrossHairSight::cameraRoot() {
    if (!m_camera) m_camera = Ref<CameraRootController>(EventBus::Global().ask<ev::GETCAMARE>().value_or(nullptr));
    return m_camera.get();
}

bool CrossHairSight::IsFloor() const { return m_sightName == Layers::Get().Floor; }

void CrossHairSight::ScanAim() { cast(transform().position(), 0.0f); }

void CrossHairSight::aimAssist(bool isLeft) {
    PlayerData* p = EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr);
    // Assistance applies in first person only; in third person a drag leaves the sight data to the
    // timed scan.
    if (!p || !p->m_IsFirst) return;
    const float shift = isLeft ? kAssistShift : -kAssistShift;
    cast(transform().position() + Vector3{shift, 0, 0}, shift);
}

void CrossHairSight::cast(const Vector3& origin, float shift) {
    const Layers& layers = Layers::Get();
    const Vector3 forward = transform().forward();
    const auto hit = Physics::Raycast(origin, forward, kRange, layers.PlayerBlockers);
    if (!hit || !hit->gameObject) {
        // exit does not touch the sight point, so a miss still gives aimers a point, at full range
        // along the ray.
        exit();
        m_sightPoint = origin + forward * kRange;
        return;
    }
    GameObject* struck = hit->gameObject.get();
    m_sightPoint = hit->point;
    m_sightName = struck->layer();
    if (m_sightName == layers.Enemy || m_sightName == layers.Crate) {
        enter(struck);
        if (shift != 0.0f) {
            // The pull follows the drag: a left drag has shift 0.15, giving -20 * 0.15 / 1280,
            // about -0.0023 horizontally. The timed scan passes 0 and never turns the camera.
            if (CameraRootController* root = cameraRoot()) root->UpDateCameraRoot({-20.0f * shift / sceenWidth, 0.0f});
        }
        if (m_sightName == layers.Enemy) {
            EventBus::Global().send<ev::GUIDE_FINISH>(kGuideStep);
            EventBus::Global().send<ev::GUIDE_START>(kGuideStep);
        }
        return;
    }
    exit();
    // These layers stop the ray but are not aimed at: the point moves from the hit out to full
    // range.
    if (m_sightName == layers.RPG || m_sightName == layers.Debris) m_sightPoint = origin + forward * kRange;
}

void CrossHairSight::enter(GameObject* struck) {
    GameObject* root = ColliderCache::Instance().GetRoot(struck);
    // Colliders of one object share a root, so moving between them keeps the target; only a
    // different root releases the old one first.
    if (m_currentSightObject && m_currentSightObject.get() != root) exit();
    m_currentSightObject = Ref<GameObject>(root);
    if (CrosshairColorChange* node = crosshairOf(m_crossHairNode)) node->crossHair(kRed);
    root->Events().send<ev::SIGHTENEMY>(1);
    EventBus::Global().send<ev::SIGHTENEMY>(1);
}

void CrossHairSight::exit() {
    if (CrosshairColorChange* node = crosshairOf(m_crossHairNode)) node->crossHair(kWhite);
    GameObject* was = m_currentSightObject.get();
    // Cleared before the events go out, so a listener that reads the target already finds none.
    // With no previous target, only the colour is set.
    m_currentSightObject.reset();
    if (!was) return;
    was->Events().send<ev::SIGHTENEMY>(0);
    EventBus::Global().send<ev::SIGHTENEMY>(0);
}

}  // namespace hl
