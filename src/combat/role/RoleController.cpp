/*
 * Runs the player's role in battle: it turns bus events into action events for the action manager,
 * and offers the methods for weapons, throwables, camera moves and cover runs. Start resolves the
 * scene parts and must finish before Update and LateUpdate do anything. Input goes out as a body
 * or upper action event, and the shared battle state lives in PlayerData and the profile. A cover
 * run starts in RoleRunToTarget, is watched each frame by UpdateRunToTarget, and closes through
 * arrive and the delayed RunStateRecover.
 */
#include "combat/role/RoleController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "arena/AudioMusicManager.h"
#include "arena/BattleEventMask.h"
#include "combat/camera/FPSCameraController.h"
#include "combat/camera/ShockScreenCtrl.h"
#include "combat/camera/ShotCamera.h"
#include "combat/cover/CoversManager.h"
#include "combat/role/ActionManager.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/TimerUtil.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/RenderData.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/PrefabCache.h"
#include "profile/PlayerDataManager.h"

namespace hl {

namespace {
EventBus& bus() { return EventBus::Global(); }
PlayerDataManager& profile() { return PlayerDataManager::GetInstance(); }

void PlayOn(std::string_view sound, AudioSource* source) {
    if (AudioMusicManager* audio = AudioMusicManager::Instance(); audio && !sound.empty())
        audio->PlayEffectByID(sound, source);
}

// The first component below `root` (itself included, inactive ones too) that implements I.
template <class I>
Ref<Component> FindRigPart(GameObject& root) {
    // The interface need not derive from Component, so each component is tested with a dynamic
    // cast and the match is kept as a plain Component reference. The accessors cast it back to the
    // interface when they need it.
    for (Component* c : root.GetComponentsInChildren<Component>(true))
        if (dynamic_cast<I*>(c)) return Ref<Component>(c);
    return {};
}

// Height is ignored, so a cover point above or below the role's origin can still be reached: from
// (0, 5, 0) to (3, 0, 4) the distance is 5.
float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

void RoleController::Deserialize(const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("roleId", m_RoleID);
    f.Read("rightHand", m_rightHandPath);
    f.Read("leftHand", m_leftHandPath);
    f.Read("playerGun", m_playerGunPath);
    f.Read("bodyModel", m_bodyModelPath);
    f.Read("sniperCross", m_sniperCrossPath);
}

// The static cast holds because Start stores nothing but a PlayerData in this reference. The
// result is null before Start has set it, so callers test it. The same goes for the other static
// casts below.
PlayerData* RoleController::playerData() const { return static_cast<PlayerData*>(m_playerDataRef.get()); }
ActionManager* RoleController::actionManager() const {
    return static_cast<ActionManager*>(m_actionManagerRef.get());
}
Animator* RoleController::animator() const { return static_cast<Animator*>(m_animatorRef.get()); }
AudioSource* RoleController::audio() const { return static_cast<AudioSource*>(m_audioRef.get()); }
IShotCamera* RoleController::cameraRig() const { return dynamic_cast<IShotCamera*>(m_camera.get()); }
RoleThrowables* RoleController::throwables() const { return dynamic_cast<RoleThrowables*>(m_throwables.get()); }

// The order matters. Player data has to exist before the weapon and reload setup read it, and the
// hands must be resolved before their rest poses are taken. m_started is set last, which keeps
// Update and LateUpdate idle until everything above is in place.
void RoleController::Start() {
    profile().GameBegin();
    m_animatorRef = Ref<Component>(gameObject().GetComponentInChildren<Animator>(true));
    m_audioRef = Ref<Component>(GetComponent<AudioSource>());
    PlayerData* pd = GetComponent<PlayerData>();
    if (!pd) pd = gameObject().AddComponent<PlayerData>();
    m_playerDataRef = Ref<Component>(pd);
    pd->SetAudio(audio());
    // Data that was already given through Init is kept; only an uninitialised component is filled
    // from the profile.
    if (!pd->initialised()) pd->InitFromProfile();
    // Until the level names a cover the role stays where the scene put it.
    pd->m_TargetPos = transform().position();
    // Tries the path as written first, then a deep search. An empty path or a missing child gives
    // an empty reference, which the users of these parts check for.
    const auto child = [this](const std::string& path) {
        Transform* t = path.empty() ? nullptr : transform().Find(path);
        if (!t) t = path.empty() ? nullptr : transform().FindDeep(path);
        return Ref<GameObject>(t ? &t->gameObject() : nullptr);
    };
    m_rightHand = child(m_rightHandPath);
    m_leftHand = child(m_leftHandPath);
    m_playerGun = child(m_playerGunPath);
    m_bodyModel = child(m_bodyModelPath);
    // The standing pose, which the crouch lowers.
    if (GameObject* body = m_bodyModel.get()) {
        // Kept because UpdatePose scales from this rest value each frame; scaling the current
        // value would shrink the body a little more every time. The height is the top of the mesh
        // in scaled units: a centre at 0.9 with a size of 1.8 and scale 1 gives 0.9 + 0.9 = 1.8.
        m_bodyRestScale = body->transform().localScale();
        if (const auto* mesh = body->GetComponent<MeshRenderer>())
            m_bodyHeight = (mesh->center.y + 0.5f * std::fabs(mesh->size.y)) * m_bodyRestScale.y;
    }
    findRig();
    m_rightHandPose.hand = m_rightHand;
    m_leftHandPose.hand = m_leftHand;
    for (HandPose* pose : {&m_rightHandPose, &m_leftHandPose}) {
        const GameObject* hand = pose->hand.get();
        if (!hand) continue;
        pose->rest = hand->transform().localPosition();
        // Without a camera root `held` is left unset, and UpdatePose then only lowers this hand
        // from its local rest position.
        if (!m_cameraRoot) continue;
        // Where the hand is in the aim's own frame, taken in the scene's rest pose.
        const Transform& aim = m_cameraRoot->transform();
        pose->inAim = aim.InverseTransformPoint(hand->transform().position());
        // The hand's rotation with the aim's taken out. UpdatePose multiplies the current aim
        // rotation back in front, so an unchanged aim gives exactly the scene's pose.
        pose->turnInAim = Quaternion::Inverse(aim.rotation()) * hand->transform().rotation();
        pose->held = true;
    }
    // The battle's covers are the role's to run along; a scene without a manager gets one here.
    CoversManager* covers = CoversManager::Instance();
    if (!covers) covers = gameObject().AddComponent<CoversManager>();
    covers->m_RoleID = m_RoleID;
    Animator* a = animator();
    covers->SetRoleObject(a ? &a->gameObject() : &gameObject());
    // Shows the model of the weapon in hand and sets m_curweapon, which the scope checks in
    // OpenSnipeGlass and SwapWeapon rely on.
    ChangeWeaponByCurID();
    ReloadTimeReset();
    listen();
    ReBornToNormal();
    ActionManager* manager = GetComponent<ActionManager>();
    if (!manager) manager = gameObject().AddComponent<ActionManager>();
    m_actionManagerRef = Ref<Component>(manager);
    manager->Init(this);
    m_started = true;
}

// The search begins at the root of the whole hierarchy, so the camera and the throwables need not
// sit below the role. The camera's parent becomes the aim frame for the hands; a camera without a
// parent leaves m_cameraRoot empty.
void RoleController::findRig() {
    GameObject& root = transform().root().gameObject();
    m_camera = FindRigPart<IShotCamera>(root);
    if (GameObject* cam = m_camera ? &m_camera->gameObject() : nullptr; cam && cam->transform().parent())
        m_cameraRoot = Ref<GameObject>(&cam->transform().parent()->gameObject());
    m_throwables = FindRigPart<RoleThrowables>(root);
}

// The listeners capture `this`, so their subscriptions must not outlive the role.
void RoleController::OnDestroy() { m_subs.clear(); }

void RoleController::sendAct(ActionEvent e) const { bus().send<ev::ACTIONEVENT>(e, m_RoleID); }
void RoleController::sendUpAct(ActionEvent e) const { bus().send<ev::UPACTIONEVENT>(e, m_RoleID); }

// Most input is only forwarded here as an action event; the running action calls back into methods
// such as SwapWeapon() later. Values such an action needs, like m_ReloadType, m_SwapPos and
// m_DirMove, are therefore stored before the event is sent.
void RoleController::listen() {
    auto& b = bus();
    auto on = [this](Subscription s) { m_subs.push_back(std::move(s)); };
    on(b.listen<ev::FIRE>([this] {
        sendAct(ActionEvent::Event_Fire);
        profile().m_IsPlayerShoot = true;
    }));
    on(b.listen<ev::FIREUP>([this] { sendAct(ActionEvent::Event_Idle); }));
    on(b.listen<ev::IDLE>([this] { sendAct(ActionEvent::Event_Idle); }));
    on(b.listen<ev::CROUCH>([this](bool down) { sendAct(down ? ActionEvent::Event_Crouch : ActionEvent::Event_Idle); }));
    on(b.listen<ev::RELOADCLIP>([this](int kind) {
        m_ReloadType = kind;
        sendUpAct(ActionEvent::Event_Reload);
    }));
    on(b.listen<ev::RELOADSPECIALCLIP>([this](bool load) { ReloadSpecialClip(load); }));
    on(b.listen<ev::SWAPWEAPON>([this](int slot) {
        m_SwapPos = slot;
        sendUpAct(ActionEvent::Event_Swap);
    }));
    on(b.listen<ev::LEFTMOVE>([this] {
        m_DirMove = -1;
        sendAct(ActionEvent::Event_Run);
    }));
    on(b.listen<ev::RIGHTMOVE>([this] {
        m_DirMove = 1;
        sendAct(ActionEvent::Event_Run);
    }));
    on(b.listen<ev::GRENADE_AIM>([this] { sendAct(ActionEvent::Event_GrendeAim); }));
    on(b.listen<ev::GRENADE_FIRE>([this](Vector3 point) {
        sendAct(ActionEvent::Event_GrendeFire);
        // The point under the sight wins when someone answers the query; otherwise the point sent
        // with the event is used. The grenade itself leaves later, when the "AniGrenadeFire"
        // animation event reads this target.
        m_GrenadeFireTarget = bus().ask<ev::GETSIGHTPOINT>().value_or(point);
    }));
    on(b.listen<ev::GRENADE_GIVEUP>([this] {
        if (AudioMusicManager* audio = AudioMusicManager::Instance())
            audio->StopEffectByID(GameDefine::fight_grenade_throw);
        ChangeWeaponByCurID();
        DestoryGrenades();
        // Put away from the button: the aim has to end too, or the role keeps aiming nothing.
        if (ActionManager* m = actionManager(); m && m->IsRunning(RoleActionType::E_GrenadesAim))
            sendAct(ActionEvent::Event_Crouch);
    }));
    on(b.listen<ev::RPG_AIM>([this] { sendAct(ActionEvent::Event_RPGAim); }));
    on(b.listen<ev::RPG_FIRE>([this] { sendAct(ActionEvent::Event_RPGFire); }));
    on(b.listen<ev::RPG_GIVEUP>([this] {
        DestoryRPG();
        ChangeWeaponByCurID();
        if (ActionManager* m = actionManager(); m && m->IsRunning(RoleActionType::E_RPG_Aim))
            sendAct(ActionEvent::Event_Crouch);
    }));
    on(b.listen<ev::RELEASSKILL>([this] { sendAct(ActionEvent::Event_AvatarSkill); }));
    on(b.listen<ev::OPENSNIPEGLASS>([this](bool open) { OpenSnipeGlass(open); }));
    on(b.listen<ev::SHOWPLAYER>([this](bool show) {
        if (m_bodyModel) m_bodyModel->SetActive(show);
    }));
    on(b.listen<ev::IsFirst>([this](bool first) {
        if (PlayerData* pd = playerData()) pd->m_IsFirst = first;
    }));
    // Answers whether a cover change is under way. It stays true through the slide at the end,
    // until RunStateRecover clears it half a second after the arrival.
    on(b.listen<ev::RUNSTATE>([this] { return m_IsChangeCover; }));
    on(b.listen<ev::WEAPONTYPE>([this] {
        PlayerData* pd = playerData();
        return pd ? pd->Hero().hero_cur_weaponID : 0;
    }));
    on(b.listen<ev::GETPLAYERDATA_Data>([this] { return playerData(); }));
    on(b.listen<ev::RIGHTHAND>([this] { return m_rightHand.get(); }));
    on(b.listen<ev::ROLESTATE>([this] { return GetCurState(); }));
    on(b.listen<ev::SKILLADDHP>([this] {
        PlayerData* pd = playerData();
        if (!pd) return;
        PlayOn(GameDefine::fight_add_hp, audio());
        bus().send<ev::UIADDHP>();
        const ItemUseData& kit = pd->ItemData3;
        // The heal is a random share of the maximum, scaled by the kit's factor and cut to whole
        // points: factor 1.5, share 0.25 and 200 HP maximum give 75. ChangeHp caps the result at
        // the maximum.
        const float share = Random::Global().Range(kit.Item_damage_lower(), kit.Item_damage_upper());
        ChangeHp(static_cast<int>(kit.AddFactor() * share * static_cast<float>(pd->GetMaxHP())));
    }));
    on(b.listen<ev::GAMESUCESS>([this] { EventGameSucess(); }));
    on(b.listen<ev::GAMEFAIL_ROLEDEAD>([this] { EventRoleDead(); }));
    on(b.listen<ev::RESURGENCE>([this] { Resurgence(); }));
    on(b.listen<ev::REACHTARGET>([this] {
        // The agent stopped before the flat check saw the point: arrive all the same.
        if (m_IsRunToTarget && !profile().m_IsGameOver) arrive();
    }));
    on(b.listen<ev::NEWLEVEL>([this] { SetCovers(); }));
    // RunStateRecover sends this same event with tag 2, which this listener ignores, so a first
    // arrival does not turn the role here.
    on(b.listen<ev::ROTATETOCENTER>([this](int tag) {
        if (tag == 1) faceTarget();
    }));
}

void RoleController::Update() {
    if (!m_started) return;
    UpdateRunToTarget();
}

void RoleController::LateUpdate() {
    if (m_started) UpdatePose();
}

void RoleController::UpdatePose() {
    PlayerData* pd = playerData();
    if (!pd) return;
    const float target = pd->IsCrouched() ? 1.0f : 0.0f;
    // The share of the full crouch covered this frame: at 0.02 s per frame it is 0.1, so standing
    // to crouched takes ten frames. The min and max below stop the pose exactly on its target.
    const float step = Time::deltaTime() / PlayerData::kCrouchSeconds;
    pd->m_crouchPose = target > pd->m_crouchPose ? std::min(target, pd->m_crouchPose + step)
                                                 : std::max(target, pd->m_crouchPose - step);
    const float drop = PlayerData::kCrouchDrop * pd->m_crouchPose;
    // The body shrinks from its feet up; the hands (and the gun) come down with the shoulders.
    if (GameObject* body = m_bodyModel.get(); body && m_bodyHeight > drop) {
        Vector3 scale = m_bodyRestScale;
        // Lowers the top of the body by `drop`: a height of 1.8 with the full drop of 0.55 scales
        // by 1.25 / 1.8, about 0.69. The height check above also skips a body without a mesh,
        // whose height would make this a division by zero.
        scale.y *= (m_bodyHeight - drop) / m_bodyHeight;
        body->transform().SetLocalScale(scale);
    }
    // The player's hands hold the gun where the view points: they ride with the camera root,
    // which turns with the aim and comes down with the crouch. Once the battle is over the root
    // backs away for the victory view and the hands stay with the body.
    const Transform* aim = m_cameraRoot ? &m_cameraRoot->transform() : nullptr;
    const bool follow = aim && IsPlayer() && !profile().m_IsGameOver;
    for (HandPose* pose : {&m_rightHandPose, &m_leftHandPose}) {
        GameObject* hand = pose->hand.get();
        if (!hand) continue;
        if (follow && pose->held) {
            hand->transform().SetPosition(aim->TransformPoint(pose->inAim));
            hand->transform().SetRotation(aim->rotation() * pose->turnInAim);
        } else {
            // Always taken from the rest position, so the drop does not add up from frame to
            // frame. The hand's rotation is left as it is.
            hand->transform().SetLocalPosition(pose->rest - Vector3{0.0f, drop, 0.0f});
        }
    }
}

void RoleController::OnAnimationEvent(std::string_view name, const AnimationEventArg&) {
    if (name == "AniGrenadeFire") {
        // One throw per aim: GrenadeAim clears the flag, and a finished or abandoned throw sets
        // it. A repeated or late animation event therefore throws nothing.
        if (m_IsThrowDone) return;
        if (RoleThrowables* t = throwables()) t->ThrowGrenades(m_GrenadeFireTarget);
        // The weapon slot did not change while the grenade was out, so this brings back the gun
        // held before.
        ChangeWeaponByCurID();
        if (ActionManager* m = actionManager()) m->GrenadeThrowOut();
        bus().send<ev::GRENADE_THROWOUT>();
        m_IsThrowDone = true;
        AudioMusicManager* audio = AudioMusicManager::Instance();
        if (audio && !audio->CheckIsPlayingEffect(GameDefine::fight_grenade_throw))
            audio->PlayEffectByID(GameDefine::fight_grenade_throw, this->audio());
    } else if (name == "AniEventRPGFireEnd") {
        // Always back into cover: a rocket fired a little off the point must not leave the
        // role stuck in the firing pose.
        sendAct(ActionEvent::Event_Crouch);
    }
}

// ---------------------------------------------------------------- shots and weapons

void RoleController::Shoot() {
    if (!IsPlayer()) return;
    PlayerData* pd = playerData();
    if (!pd) return;
    HeroWeaponData& weapon = pd->GetCurWeapon();
    PlayOn(weapon.sound_fire, audio());
    if (Time::timeScale() < 0.8f)
        if (AudioMusicManager* a = AudioMusicManager::Instance()) a->PauseAllEffect();
    if (IShotCamera* cam = cameraRig()) cam->ShootFire();
}

// Takes 3 off the remaining count and returns what is left. A weapon whose reload value is 7 gives
// 4, then 1, then -2, until ReloadTimeReset loads the value of the weapon in hand again.
float RoleController::Reload() {
    m_ReloadCount -= 3.0f;
    if (PlayerData* pd = playerData()) {
        AudioSource* src = audio();
        // The reload sound uses the same source as the shots, so whatever still plays there is
        // stopped first.
        if (src && src->isPlaying()) src->Stop();
        PlayOn(pd->GetCurWeapon().sound_reload, src);
    }
    return m_ReloadCount;
}

void RoleController::ReloadSpecialClip(bool load) {
    PlayerData* pd = playerData();
    if (!pd) return;
    // Only the weapon in hand carries the special clip: the button lets it go on every swap, and
    // that word comes once the new weapon is already in hand.
    for (int slot = 0; slot < PlayerData::kSlots; ++slot) pd->GetWeapon(slot).m_IsLoadSpecialBullet = false;
    pd->GetCurWeapon().m_IsLoadSpecialBullet = load;
}

void RoleController::ReloadTimeReset() {
    if (PlayerData* pd = playerData()) m_ReloadCount = pd->GetCurWeapon().Weapon_reload_speed();
}

// Uses the slot stored by the swap listener, since the swap happens when the action runs and not
// when the button is pressed.
void RoleController::SwapWeapon() { SwapWeapon(m_SwapPos); }

// Fire is released and the switch sound plays even if the slot is then refused, as an empty slot
// or one out of range is. After that check the order counts: the reload value and the model are
// read from the new weapon, and the cross needs the m_curweapon that ChangeWeaponByCurID has just
// set.
void RoleController::SwapWeapon(int slot) {
    bus().send<ev::BUTTONFIREUP>();
    PlayOn(GameDefine::wpn_switch, audio());
    PlayerData* pd = playerData();
    if (!pd || !pd->ChangeWeapon(slot)) return;
    ReloadTimeReset();
    ChangeWeaponByCurID();
    ShowSniperAimCross(pd->m_IsFirst && m_curweapon == CurWeapon::E_Sniper);
    if (IShotCamera* cam = cameraRig()) cam->ChangeWeapon();
    if (pd->m_IsFirst)
        CameraMoveFirst(0);
    else
        CameraMoveThird();
}

void RoleController::SwapWeaponEnd() {
    PlayerData* pd = playerData();
    if (!pd) return;
    // A sniper rifle held in third person sends no aim event at all; other weapons switch the
    // sniper aim off in either view.
    const bool sniper = pd->GetCurWeapon().wpn_type == static_cast<int>(EN_WPN_TYPE::E_SNIPE);
    if (!sniper)
        bus().send<ev::SNIPERAIM>(false);
    else if (pd->m_IsFirst)
        bus().send<ev::SNIPERAIM>(true);
    bus().send<ev::CHANGEWEAPONFINISH>();
}

// Also the way back from a grenade or rocket: those change the weapon ID and hide the gun, but
// leave the slot in PlayerData alone.
void RoleController::ChangeWeaponByCurID() {
    if (PlayerData* pd = playerData()) ChangeWeaponByID(pd->GetCurWeapon().wpn_ID);
}

void RoleController::ChangeWeaponByID(int id) {
    PlayerData* pd = playerData();
    if (!pd) return;
    pd->Hero().hero_cur_weaponID = id;
    GameObject* holder = m_playerGun.get();
    // The two thrown or launched items have no slot, so the gun holder is just hidden and the rest
    // of the weapon setup is skipped.
    if (id == GameDefine::IntGRENADE_ID || id == GameDefine::IntRPG_ID) {
        m_curweapon = id == GameDefine::IntGRENADE_ID ? CurWeapon::E_Grenade : CurWeapon::E_RPG;
        if (holder) holder->SetActive(false);
        return;
    }
    // The look comes from the slot in hand and not from `id`, so for a gun the caller passes the
    // ID of that slot's weapon, as ChangeWeaponByCurID does.
    const HeroWeaponData& weapon = pd->GetCurWeapon();
    m_curweapon = weapon.wpn_type == static_cast<int>(EN_WPN_TYPE::E_SNIPE) ? CurWeapon::E_Sniper : CurWeapon::E_Gun;
    if (!holder) return;
    holder->SetActive(true);
    m_weaponPath = "items/" + weapon.wpn_model;
    // The held model takes the look of the weapon's model, which is not kept.
    GameObject* model = weapon.wpn_model.empty() ? nullptr : PrefabCache::Instantiate(m_weaponPath);
    if (!model) return;
    MeshRenderer* from = model->GetComponentInChildren<MeshRenderer>(true);
    MeshRenderer* to = holder->GetComponent<MeshRenderer>();
    if (from && !to) to = holder->AddComponent<MeshRenderer>();
    // The values are copied because the temporary model is destroyed right after. If it has no
    // mesh, the holder keeps the look it had.
    if (from) {
        to->primitive = from->primitive;
        to->color = from->color;
        to->size = from->size;
        to->center = from->center;
        // The flash and the streak leave from the front of the weapon now held.
        if (Transform* muzzle = holder->transform().Find(kMuzzle))
            muzzle->SetLocalPosition(to->center + Vector3{0.0f, 0.0f, 0.5f * std::fabs(to->size.z)});
    }
    Destroy(model);
}

void RoleController::CameraMoveFirst(int type) {
    IShotCamera* cam = cameraRig();
    if (!IsPlayer() || !cam) return;
    // Type 0 enters first person and does nothing when the camera is already there, so it can be
    // called repeatedly. Another type shows the body again if first person had hidden it, then
    // moves the camera in its second mode and turns the sniper aim off.
    if (type == 0) {
        if (!cam->IsFirstPerson()) cam->CameraMoveFirst();
        return;
    }
    if (cam->IsFirstPerson()) bus().send<ev::SHOWPLAYER>(true);
    cam->CameraMoveFirst(1);
    bus().send<ev::SNIPERAIM>(false);
}

void RoleController::OpenSnipeGlass(bool open) {
    // Opening needs the player's own role, a sniper rifle in hand and a battle still running.
    // Closing is never refused, so the cross, the aim and the hidden body can be put back at any
    // time.
    if (open && (!IsPlayer() || m_curweapon != CurWeapon::E_Sniper || profile().m_IsGameOver)) return;
    // Closing leaves the camera alone: the rocket aim closes the scope on its way into first person.
    if (open) CameraMoveFirst(0);
    ShowSniperAimCross(open);
    bus().send<ev::SNIPERAIM>(open);
    bus().send<ev::SHOWPLAYER>(!open);
}

void RoleController::CameraMoveThird() {
    if (IShotCamera* cam = cameraRig()) cam->CameraMoveThird();
}

void RoleController::ShowSniperAimCross(bool show) {
    if (GameObject* cross = m_sniperCrossPath.empty() ? nullptr : GameObject::Find(m_sniperCrossPath, true))
        cross->SetActive(show);
}

// The shake begins half a second after the call and RemoveShock ends it 2.5 s after that, 3 s in
// total. If the battle ends within the first half second, the delayed call returns without
// starting it.
void RoleController::AddShock() {
    m_IsShock = true;
    BattleEventMask::HideEventMask(true, HideMaskType::E_commom);
    TimerUtil::In(0.5f, TimerCall(this, "DelayShack", [this] {
        if (profile().m_IsGameOver) return;
        if (auto* cam = dynamic_cast<FPSCameraController*>(m_camera.get())) cam->BeginDetlaShack();
        ShockScreenCtrl::Instance().AddShock(kSkillShockId, 0);
        TimerUtil::In(2.5f, Method(this, "RemoveShock", &RoleController::RemoveShock));
    }));
}

// May be called early, as SetCovers does on a new level. Both timers are cancelled by name, so a
// shake still waiting to start cannot begin afterwards.
void RoleController::RemoveShock() {
    m_IsShock = false;
    TimerUtil::CancelAll("DelayShack");
    TimerUtil::CancelAll("RemoveShock");
    // Also ends the camera's shock offset.
    ShockScreenCtrl::Instance().RemoveShock(kSkillShockId);
    // Down, not up: a shake must not leave the battle's touches held back.
    BattleEventMask::HideEventMask(true, HideMaskType::E_commom);
}

void RoleController::FireRecover() { m_IsCanFire = true; }

// ---------------------------------------------------------------- grenade and rocket

void RoleController::GrenadeAim() {
    Animator* a = animator();
    // Anything but a negative "Dir" counts as facing right, and so does a role without an
    // animator.
    runDir = !a || a->GetFloat("Dir") >= 0.0f ? 1 : -1;
    if (RoleThrowables* t = throwables()) t->InitGrenades();
    // Arms the throw; without this the animation event would return at its first check.
    m_IsThrowDone = false;
    ChangeWeaponByID(GameDefine::IntGRENADE_ID);
    bus().send<ev::UITAKEGRENADE>();
}

// Only announces the throw and refreshes the facing. The grenade leaves the hand in
// OnAnimationEvent.
void RoleController::GrenadeFire() {
    bus().send<ev::UITHROWGRENADE>();
    Animator* a = animator();
    runDir = !a || a->GetFloat("Dir") >= 0.0f ? 1 : -1;
}

void RoleController::DestoryGrenades() {
    if (RoleThrowables* t = throwables()) t->DestoryGrenades();
    // Marks the throw as done, so an animation event that still arrives cannot throw a grenade
    // that has been put away.
    m_IsThrowDone = true;
}

// Fire is released first so that the gun does not go on shooting while the launcher is taken out.
// The gun is then hidden before InitRPG sets up the rocket.
void RoleController::RPGAim() {
    bus().send<ev::BUTTONFIREUP>();
    bus().send<ev::UITAKERPG>();
    ChangeWeaponByID(GameDefine::IntRPG_ID);
    InitRPG();
}

void RoleController::RPGFire() {
    bus().send<ev::UITHROWRPG>();
    PlayOn(GameDefine::fight_rocket, audio());
    // Unlike the grenade, the rocket is fired at once here and does not wait for an animation
    // event.
    FireRPG();
}

void RoleController::InitRPG() {
    if (RoleThrowables* t = throwables()) t->InitRPG();
}

void RoleController::FireRPG() {
    if (RoleThrowables* t = throwables()) t->FireRPG();
}

void RoleController::DestoryRPG() {
    if (RoleThrowables* t = throwables()) t->DestoryRPG();
}

// ---------------------------------------------------------------- hit points and state

void RoleController::ChangeHp(int delta) {
    if (PlayerData* pd = playerData()) pd->ChangeHp(delta);
}

RoleActionType RoleController::GetCurState() const {
    // The body action that runs, kept by the action manager as it starts each one.
    const PlayerData* pd = playerData();
    return pd ? pd->m_actionState : RoleActionType::E_Empty;
}

void RoleController::ReBornToNormal() { profile().m_gameState = E_GameState::E_GamePlay; }

void RoleController::GameOverHandle() {
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->ClearPool();
}

void RoleController::EventRoleDead() {
    BattleEventMask::HideEventMask(true, HideMaskType::E_Top);
    bus().send<ev::GIVEUPFIRE>();
    // Input is masked and fire given up on each call, but the steps below run once per battle: the
    // flag set at the end turns later calls away. That flag also stops the cover run in
    // UpdateRunToTarget.
    if (profile().m_IsGameOver) return;
    GameOverHandle();
    sendAct(ActionEvent::Event_Dead);
    profile().m_IsGameOver = true;
}

// Hit points are refilled first, then the state becomes E_God, under which SetCurHP ignores new
// values until ReBornToNormal runs after kGodSeconds. The two give-up events are answered by this
// class's own listeners, which drop a held grenade or rocket and bring the gun back.
void RoleController::Resurgence() {
    PlayerData* pd = playerData();
    if (pd) pd->ResurgenceInit();
    profile().m_gameState = E_GameState::E_God;
    TimerUtil::In(kGodSeconds, Method(this, "ReBornToNormal", &RoleController::ReBornToNormal));
    bus().send<ev::ROLEEFFECT>(E_EffectType::E_Resurgence);
    bus().send<ev::GRENADE_GIVEUP>();
    bus().send<ev::UIHPEFEECT>(false);
    bus().send<ev::RPG_GIVEUP>();
    m_IsReachEnd = true;
    GameOverHandle();
    sendUpAct(ActionEvent::Event_UpIdle);
    // A role revived far from its cover point gets the run event; one close to it, or without
    // player data, gets the crouch event.
    sendUpAct(pd && DistanceToTarget() > kReviveRunDistance ? ActionEvent::Event_Run : ActionEvent::Event_Crouch);
}

void RoleController::EventGameSucess() {
    TimerUtil::CancelAll("RemoveShock");
    sendAct(ActionEvent::Event_UpIdle);
    sendAct(ActionEvent::Event_Victory);
    bus().send<ev::ROLEEFFECT>(E_EffectType::E_Vectory);
    m_IsGameOver = true;
    bus().send<ev::MOVEDIR>(-1);
    // The effect pool is cleared before the victory sound is requested, so the sound starts after
    // the clearing.
    GameOverHandle();
    PlayOn(GameDefine::fight_yes, audio());
}

// ---------------------------------------------------------------- cover runs

float RoleController::DistanceToTarget() const {
    // Without player data the distance is 0, which the run code reads as already being there.
    const PlayerData* pd = playerData();
    return pd ? FlatDistance(transform().position(), pd->m_TargetPos) : 0.0f;
}

// The covers manager holds its own direction and is told first; without one, the direction goes
// straight out as an event for this role.
void RoleController::SetRunDir(int dir) {
    runDir = dir;
    if (CoversManager* covers = CoversManager::Instance())
        covers->SetRunDir(dir);
    else
        bus().send<ev::ROLEACTIONDIR>(static_cast<float>(dir), m_RoleID);
}

void RoleController::LeftMoveAct() {
    m_IsReachEnd = false;
    SetRunDir(-1);
}

void RoleController::RightMoveAct() {
    m_IsReachEnd = false;
    SetRunDir(1);
}

// The new covers must be added before RunToFirstCover asks for one. A shake left from the previous
// level is ended first, which also cancels its timers.
void RoleController::SetCovers() {
    if (m_IsShock) RemoveShock();
    sendAct(ActionEvent::Event_ForceCrouch);
    if (CoversManager* covers = CoversManager::Instance()) covers->AddSceneCovers();
    RunToFirstCover();
}

void RoleController::RunToFirstCover() {
    m_DirMove = -1;
    m_IsFirstTarget = true;
    // Cleared because RoleRunToTarget returns early while a run is marked as active, and the role
    // would keep heading for a point of the old level.
    m_IsRunToTarget = false;
    SetRunDir(-1);
    curIndex = 1;
    // RoleRunToTarget starts the run when there is one to make.
    RoleRunToTarget();
    faceTarget();
}

// The height difference is removed so the role turns without tilting. A target closer than about
// 0.001 units gives no usable direction, and the rotation is left alone.
void RoleController::faceTarget() {
    const PlayerData* pd = playerData();
    if (!pd) return;
    Vector3 to = pd->m_TargetPos - transform().position();
    to.y = 0;
    if (to.SqrMagnitude() > 1e-6f) transform().SetRotation(Quaternion::LookRotation(to));
}

// Copies the point into PlayerData, where DistanceToTarget and the camera read it. An entry
// without a transform gives a zero facing angle.
void RoleController::takeCover(const CoverPointEntry& entry) {
    PlayerData* pd = playerData();
    if (!pd) return;
    pd->m_TargetPos = entry.targetPosition;
    pd->m_ShouldStop = entry.ShouldStop;
    pd->m_TarAngle = entry.targetTransform ? entry.targetTransform->transform().eulerAngles() : Vector3();
}

void RoleController::RoleRunToTarget() {
    // Set even if a run is already active, so that RUNSTATE answers true from the first request
    // on.
    m_IsChangeCover = true;
    if (m_IsRunToTarget) return;
    CoversManager* covers = CoversManager::Instance();
    const CoverPointEntry* next = covers ? covers->getNextItem(runDir, curIndex) : nullptr;
    if (covers) {
        // getNextItem can move the manager's index and turn its direction, so both are copied back
        // before they are used for the next request.
        curIndex = covers->curIndex;
        SetRunDir(covers->runDir);
    }
    if (next) takeCover(*next);
    // takeCover has to come first, since the distance is measured to the target it has just
    // stored.
    if (next && DistanceToTarget() > kRunDistance) {
        m_IsRunToTarget = true;
        sendAct(ActionEvent::Event_Run);
        return;
    }
    // Nowhere to go (no other point, or already there): the run ends where the role stands,
    // so the arrival still happens and the role never stays in its running pose.
    arrive();
}

void RoleController::UpdateRunToTarget() {
    if (!m_IsRunToTarget || profile().m_IsGameOver) return;
    if (DistanceToTarget() >= kArriveDistance) return;
    PlayerData* pd = playerData();
    CoversManager* covers = CoversManager::Instance();
    // m_IsRunToTarget stays set at a pass-through point, so the role runs on without a slide and
    // the next frame measures the distance to the new target. If the manager has no further point,
    // the run ends here as at a normal stop.
    if (pd && !pd->m_ShouldStop && covers && curIndex >= 0 && curIndex < covers->GetPosListCount()) {
        // A pass-through point: straight on to the next one.
        if (const CoverPointEntry* next = covers->getNextItem(runDir, curIndex)) {
            curIndex = covers->curIndex;
            SetRunDir(covers->runDir);
            takeCover(*next);
            return;
        }
    }
    arrive();
}

// The flag is cleared first because the REACHTARGET listener checks it: the distance check and the
// agent may both report the same arrival, and only the first one counts.
void RoleController::arrive() {
    m_IsRunToTarget = false;
    bus().send<ev::SLIDEBEGIN>();
    sendAct(ActionEvent::Event_Slide);
    m_IsReachEnd = true;
    TimerUtil::In(0.5f, Method(this, "RunStateRecover", &RoleController::RunStateRecover));
}

// Ends the cover change half a second after the slide began. m_IsChangeCover is cleared before the
// events go out, so a listener that asks for RUNSTATE already hears that the run is over.
void RoleController::RunStateRecover() {
    m_IsChangeCover = false;
    // True once per level start, as RunToFirstCover sets it; arrivals at later covers skip this
    // part.
    if (m_IsFirstTarget) {
        bus().send<ev::ROTATETOCENTER>(2);
        bus().send<ev::PLAYER_FIRST_ARRIVED>();
        m_IsFirstTarget = false;
    }
    if (AudioMusicManager* audio = AudioMusicManager::Instance()) audio->StopEffectByID(GameDefine::player_footstep1);
    TimerUtil::In(3.0f, TimerCall(this, "GuideStart", [] { bus().send<ev::GUIDE_START>(4); }));
    const CoversManager* covers = CoversManager::Instance();
    const int last = covers ? covers->GetPosListCount() - 1 : 0;
    // Tells which end of the cover row the role stands at: 1 for the first point, 2 for the last,
    // 3 for one in between. With five points, index 0 gives 1, index 4 gives 2 and index 2 gives
    // 3; a single point counts as the first.
    bus().send<ev::RUNSIDE>(curIndex <= 0 ? 1 : curIndex >= last ? 2 : 3);
    bus().send<ev::PLAYARRIVE>();
}

}  // namespace hl
