#pragma once
// The player's soldier in battle. Turns the battle's input and game events into action events
// for its action manager, holds the battle model (PlayerData) and drives the rig the actions
// need: camera, gun, grenade and launcher, weapon model, and the runs between cover points.
#include <string>
#include <vector>

#include "combat/role/RoleRig.h"
#include "data/GameDefine.h"
#include "platform/Component.h"
#include "platform/EventBus.h"
#include "platform/Ref.h"
#include "platform/Math.h"
#include "platform/Vector3.h"

namespace hl {

class ActionManager;
class Animator;
class IShotCamera;
class AudioSource;
class CoversManager;
class GameObject;
class PlayerData;
struct CoverPointEntry;

class RoleController final : public Component {
public:
    enum class CurWeapon { E_Gun = 0, E_Sniper = 1, E_Grenade = 2, E_RPG = 3 };

    static constexpr int kPlayerControllerID = 11;
    // Revive: this close to the cover point the role crouches where it is, farther it runs back.
    static constexpr float kReviveRunDistance = 1.55f;
    // A run ends (slide into cover) this close to the point, measured flat.
    static constexpr float kArriveDistance = 1.5f;
    // Closer than this there is no run at all.
    static constexpr float kRunDistance = 1.0f;
    static constexpr float kGodSeconds = 3.0f;
    // The child of the held weapon model at its front, where shots show.
    static constexpr const char* kMuzzle = "muzzle";
    // The skill call's shock, "BigShake".
    static constexpr unsigned kSkillShockId = 5001;

    // Fields: "roleId", "rightHand", "leftHand", "playerGun" (paths below the role object),
    // "bodyModel" (the part "ShowPlayer" switches, "ZJ001" unless given), "sniperCross" (the
    // scoped crosshair's object path, when the battle screen has one).
    void Deserialize(const nlohmann::json& fields) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnAnimationEvent(std::string_view name, const AnimationEventArg& arg) override;

    // --- what the actions call ---
    // One shot of the player's gun: its sound, then the camera's shot (kick and bullets).
    void Shoot();
    // Takes 3 from the reload budget, plays the reload sound and answers the budget left.
    float Reload();
    // "ReloadSpecialClip": the weapon in hand's bullets carry the special clip's damage, or no
    // weapon's do.
    void ReloadSpecialClip(bool load);
    // The budget back to the reload speed of the weapon in hand.
    void ReloadTimeReset();
    void SwapWeapon(int slot);
    void SwapWeapon();
    void SwapWeaponEnd();
    void ChangeWeaponByCurID();
    // The model in hand: 401 the grenade, 402 the launcher, else the weapon in hand.
    void ChangeWeaponByID(int id);
    // First person for the player: type 1 the rocket aim, 0 the weapon's scope.
    void CameraMoveFirst(int type = 0);
    void CameraMoveThird();
    // The sniper scope ("OpenSnipeGlass"): open takes the scoped view with the scope's cross and
    // sway, body hidden, only with a sniper rifle in hand; closed takes cross and sway away.
    void OpenSnipeGlass(bool open);
    void ShowSniperAimCross(bool show);
    // The skill call's big screen shake: starts after 0.5 s, ends 2.5 s later.
    void AddShock();
    void RemoveShock();
    void GrenadeAim();
    void GrenadeFire();
    void DestoryGrenades();
    void RPGAim();
    void RPGFire();
    void InitRPG();
    void FireRPG();
    void DestoryRPG();
    void RoleRunToTarget();
    void LeftMoveAct();
    void RightMoveAct();
    void ChangeHp(int delta);
    RoleActionType GetCurState() const;
    // Eases the crouch pose toward the action that runs and lowers the figure by it: the body
    // model shrinks from its feet (the camera root comes down by the same pose); the player's
    // hands, and the gun in them, ride with the camera root so the gun points where the view
    // does, other roles' hands just come down.
    void UpdatePose();
    // 0.2 s after the crouch ends the role may fire again.
    void FireRecover();

    // --- cover runs ---
    // The level's covers are loaded and the role runs to the first one.
    void SetCovers();
    void RunToFirstCover();
    // Every frame of a run: the slide into cover once close enough.
    void UpdateRunToTarget();
    void RunStateRecover();
    // The side the role faces and runs to: sets the covers' direction ("RoleActionDir").
    void SetRunDir(int dir);

    // --- battle events ---
    void EventRoleDead();
    void Resurgence();
    void ReBornToNormal();
    void EventGameSucess();
    void GameOverHandle();

    PlayerData* playerData() const;
    ActionManager* actionManager() const;
    Animator* animator() const;
    AudioSource* audio() const;
    IShotCamera* cameraRig() const;
    RoleThrowables* throwables() const;
    bool IsPlayer() const { return m_RoleID == m_PlayerControllerID; }
    bool IsRunToTarget() const { return m_IsRunToTarget; }
    bool IsChangeCover() const { return m_IsChangeCover; }
    // Flat distance from the role to the point it runs to.
    float DistanceToTarget() const;

    int m_RoleID = kPlayerControllerID;
    int m_PlayerControllerID = kPlayerControllerID;
    int m_ReloadType = 0;
    int m_DirMove = -1;
    CurWeapon m_curweapon = CurWeapon::E_Gun;
    std::string m_weaponPath;
    bool m_IsGameOver = false;
    bool m_IsReachEnd = false;
    bool m_IsThrowDone = true;
    bool m_IsReload_Done = true;
    bool m_IsCanFire = true;
    int m_SwapPos = 0;
    float m_ReloadCount = 0;
    int runDir = 1;
    int curIndex = 0;
    Vector3 m_GrenadeFireTarget;

private:
    void listen();
    void findRig();
    void refreshCurWeapon();
    void takeCover(const CoverPointEntry& entry);
    // The body turns to the point it runs to.
    void faceTarget();
    void arrive();
    void sendAct(ActionEvent e) const;
    void sendUpAct(ActionEvent e) const;

    Ref<Component> m_playerDataRef;
    Ref<Component> m_actionManagerRef;
    Ref<Component> m_animatorRef;
    Ref<Component> m_audioRef;
    Ref<Component> m_camera;
    Ref<Component> m_throwables;
    Ref<GameObject> m_rightHand;
    Ref<GameObject> m_leftHand;
    Ref<GameObject> m_playerGun;
    Ref<GameObject> m_bodyModel;
    Vector3 m_bodyRestScale = Vector3::one();
    float m_bodyHeight = 0.0f;  // the body model's top above its feet, standing
    struct HandPose {
        Ref<GameObject> hand;
        Vector3 rest;           // local, standing
        Vector3 inAim;          // in the camera root's frame, at the scene's rest pose
        Quaternion turnInAim;
        bool held = false;      // there is a camera root to ride with
    };
    HandPose m_rightHandPose;
    HandPose m_leftHandPose;
    Ref<GameObject> m_cameraRoot;
    std::string m_rightHandPath = "rightHand";
    std::string m_leftHandPath = "leftHand";
    std::string m_playerGunPath = "rightHand/playerGun";
    std::string m_bodyModelPath = "ZJ001";
    std::string m_sniperCrossPath = "sceneUI/Canvas/Crosshair/SniperCrosshair";
    bool m_IsRunToTarget = false;
    bool m_IsChangeCover = false;
    bool m_IsFirstTarget = false;
    bool m_IsShock = false;
    bool m_started = false;
    std::vector<Subscription> m_subs;
};

}  // namespace hl
