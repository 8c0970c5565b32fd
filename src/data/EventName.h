/*
 * Fixes at compile time the text and the payload signature under which parts of the game signal
 * each other. Constants in EventName supply the text, and ev joins a text with a function
 * signature into an Event, which returns nothing, or a Query, whose signature has a return type.
 * Sender and listener meet by naming the same alias, because text and signature together make the
 * channel's type. Nothing here runs or holds state; delivery belongs to the event bus. Payload
 * classes are only declared, so code that looks inside a payload has to include its definition.
 */
#pragma once
// The game's event names and the channel each one is declared as.
//
// EventName::X is the name text of the constant X ("Fire" for FIRE); ev::X is its channel, the
// name with its payload signature. Where one name is sent with several signatures each is its
// own channel, and the aliases say which: the variant without payload keeps the bare constant
// (ev::ENEMYDEAD is void()), every other variant is the constant, "_" and its payload in short
// words (ev::ENEMYDEAD_Model is void(EnemyModel&); Query variants are named by the answer).
//   Model = EnemyModel, Damage = DamageInfo, Item = ItemUseData, Obj = GameObject*, Int, Float,
//   Flag, Vec = Vector3, Camera = CameraRootController*, Data = PlayerData*.
// A few events are sent under their literal text rather than a constant; their channels are in
// ev under that text (ev::GUIDE_START, ev::MessageType, ...).
// "target" marks channels sent to one object's bus rather than EventBus::Global().
#include <functional>
#include <string>

#include "data/GameDefine.h"
#include "platform/Clock.h"
#include "platform/EventBus.h"
#include "platform/Vector3.h"

namespace hl {

// Payload types owned by other parts of the game; events carry them by reference or pointer.
class GameObject;
// An incomplete type is enough because a function signature may name a reference or pointer to it.
// The channels take EnemyModel&, so a sender needs an actual enemy to pass; there is no null form
// as there is with GameObject*.
class EnemyModel;
// Travels as a non-const reference in DAMAGE, SHOW_BULLETEFFECT and both DEBUFF_CREATE channels,
// so the signature lets a handler change the object it is given.
class DamageInfo;
// Appears only as the pointer answered by GETPLAYERDATA_Data. Holding or comparing that pointer
// needs no more than this line; dereferencing it needs the full class.
class PlayerData;
class ItemUseData;
class DropItem;
// Two queries answer with this pointer, GETCAMARE and GETPLAYERDATA_Camera. Their texts differ, so
// they are separate channels and an answer provided on one does not serve the other.
class CameraRootController;
// GETBEZIER answers with a raw pointer, so its signature transfers no ownership and allows null as
// an answer.
class BezierCurve;
struct STR_MissionContent;
// Used by DOPATHHANDLE only, as a mutable reference beside the landing callback and a GameObject*.
struct PathHandleinfo;
struct BuyTipsItem;
// Their owners define these in namespace hl with the same underlying type.
enum class DamageType : std::int32_t;
// The fixed underlying type makes this a complete type without its enumerators, which is why
// channels can take it by value. A definition with another underlying type would not compile in a
// file that sees both.
enum class EN_KindType : std::int32_t;
// Used only in SDKPAYHANDLE, after the EN_KindType. Both are scoped enums, so neither converts to
// the other or to int without a cast, and swapped arguments do not match the signature.
enum class EN_PAYSTATE : std::int32_t;

// Called when an arcing flight lands, with the argument it was started with.
using PathCallback = std::function<void(GameObject*)>;

namespace EventName {
// The constant must be constexpr because it becomes a template argument: ev::FIRE is
// Event<EventName::FIRE, void()>, so changing "Fire" here changes the type of that channel. inline
// lets every file that includes this header share one definition. The ev aliases reuse these
// identifiers, so they have to qualify them with EventName::.
inline constexpr FixedString FIRE = "Fire";
inline constexpr FixedString FIREUP = "FireUp";
inline constexpr FixedString IDLE = "Idle";
// Carries a bool, while UICROUCH further down has its own text and no payload. Listening to one
// does not receive the other.
inline constexpr FixedString CROUCH = "Crouch";
// Its payload is an int, whereas RELOADSPECIALCLIP carries a bool. The two values convert to each
// other in C++, but the channels remain different types, so pick the alias by its signature and
// not by what happens to convert.
inline constexpr FixedString RELOADCLIP = "ReloadClip";
inline constexpr FixedString RELOADSPECIALCLIP = "ReloadSpecialClip";
inline constexpr FixedString LEFTMOVE = "LeftMove";
inline constexpr FixedString RIGHTMOVE = "RightMove";
inline constexpr FixedString ENEMY_NAME_CREATE = "EnemyNameCreate";
inline constexpr FixedString ENEMY_SCAN_CREATE = "EnemyScanCreate";
// A Query that answers with a GameObject*, not with a type number as the constant might suggest.
// ENEMY_TYPE_COUNT is the one that deals in enemy type numbers.
inline constexpr FixedString SCANENEMYTYPE = "ScanEnemyType";
// The text is "EnemyBullet", not a form of the constant. Its payload (GameObject*, int) equals
// that of BULLET_LINE_ObjInt, so the text alone keeps those two channels apart.
inline constexpr FixedString CREATE_BULLET = "EnemyBullet";
// Sent in two shapes, (GameObject*, int) and (int). Neither is without payload, so there is no
// bare ev::BULLET_LINE; a listener that wants both shapes has to subscribe to BULLET_LINE_ObjInt
// and BULLET_LINE_Int.
inline constexpr FixedString BULLET_LINE = "BulletLine";
// ACTIONEVENT and UPACTIONEVENT take an ActionEvent, while ACTIONBYID and UPACTIONBYID take a
// RoleActionType. Each pair agrees in signature and is told apart by its text, and all four end in
// an int.
inline constexpr FixedString ACTIONEVENT = "ActEvent";
inline constexpr FixedString UPACTIONEVENT = "UpActEvent";
inline constexpr FixedString ACTIONBYID = "ActByID";
inline constexpr FixedString UPACTIONBYID = "UpActByID";
inline constexpr FixedString ROLEACTIONDIR = "RoleActionDir";
inline constexpr FixedString GRENADE_AIM = "GrenadeAim";
// Of the four GRENADE channels this is the one with a payload, a Vector3 passed by value. The aim,
// throw-out and give-up channels tell a listener only that they were sent.
inline constexpr FixedString GRENADE_FIRE = "GrenadeFire";
inline constexpr FixedString GRENADE_THROWOUT = "GrenadeThrowOut";
inline constexpr FixedString GRENADE_GIVEUP = "GrenadeGiveUp";
// MUSIC, MUSICSTOP and EFFECT all carry a bool, so a handler has to read the value as well as
// notice the arrival.
inline constexpr FixedString MUSIC = "Music";
inline constexpr FixedString MUSICSTOP = "MusicStop";
inline constexpr FixedString EFFECT = "Effect";
// One text, two channels: ENEMYDEAD has no payload and ENEMYDEAD_Model carries the enemy. They are
// distinct types, so a listener on one is not a listener on the other, and a sender that must
// reach both kinds has to send twice.
inline constexpr FixedString ENEMYDEAD = "EnemyDead";
inline constexpr FixedString ENEMYDEAD_SHOW = "EnemyDeadShow";
// A text of its own, although it extends ENEMYDEAD_SHOW: that one carries (EnemyModel&, int) and
// this one adds a second int. SCORE_SHOW has a float in that third place.
inline constexpr FixedString ENEMYDEAD_SHOW2 = "EnemyDeadShow2";
inline constexpr FixedString SCORE_SHOW = "ScoreShow";
inline constexpr FixedString SIGHTENEMY = "SightEnemy";
// Shares its signature void(float) with ADDENEMYHP, and both go to one object's bus. Only the text
// distinguishes them, so the compiler cannot notice if one is used for the other.
inline constexpr FixedString CHANGEENEMYHP = "ChangeEnemyHP";
inline constexpr FixedString RPG_AIM = "RPGAim";
// The bare channel has no payload and RPG_FIRE_Vec carries a Vector3. Both are used globally and
// on single objects, which gives four routes for this one text; sender and listener have to agree
// on the signature and on the bus.
inline constexpr FixedString RPG_FIRE = "RPGFire";
inline constexpr FixedString RPG_GIVEUP = "RPGGiveUp";
inline constexpr FixedString SWAPWEAPON = "SwapWeapon";
// A Query answering an int, unlike SWAPWEAPON just above, which is an Event that delivers an int
// and returns nothing.
inline constexpr FixedString WEAPONTYPE = "WeaponType";
// A Query answering a bool, while the similarly named RUNSIDE is an Event carrying an int.
inline constexpr FixedString RUNSTATE = "RunState";
inline constexpr FixedString RUNSIDE = "RunSide";
inline constexpr FixedString SNIPERAIM = "SniperAim";
inline constexpr FixedString PLAYARRIVE = "PlayArrive";
inline constexpr FixedString ENEMYHITPLAYER = "EnemyHitPlayer";
// The text is "EnemyHurt", so a search for the constant's own wording does not find uses of the
// literal. The payload is (int, float, Vector3), sent to one object's bus. The int and the float
// convert to each other, so keep their order by hand.
inline constexpr FixedString PLAYERHITENEMY = "EnemyHurt";
inline constexpr FixedString PLAYER_GUN_ENEMY = "PlayerGunEnemy";
inline constexpr FixedString GAMEOVER = "GameOver";
// Two queries share this text and differ in the answer: GETPLAYERDATA_Camera gives a
// CameraRootController* and GETPLAYERDATA_Data a PlayerData*. Return types count as part of the
// channel type, so each needs its own answerer, and there is no bare alias.
inline constexpr FixedString GETPLAYERDATA = "GetPlayerData";
inline constexpr FixedString PLAYERDATACHANGE = "PlayerDataChange";
// The text is "Projected". The channel carries a Vector3 and goes to a single object's bus.
inline constexpr FixedString PROJECTEND = "Projected";
inline constexpr FixedString FIREOBJ = "FireObj";
// The identifier is GETCAMARE but the text is "GetCamera"; code uses the first spelling, and the
// channel is identified by the second.
inline constexpr FixedString GETCAMARE = "GetCamera";
inline constexpr FixedString MOVEDIR = "MoveDir";
inline constexpr FixedString GIVEUPFIRE = "GiveupFire";
inline constexpr FixedString BUTTONFIREUP = "ButtonFireUp";
inline constexpr FixedString UPDATEPROGRESS = "UpdateProgress";
inline constexpr FixedString CAMERAMOVE = "CameraMove";
inline constexpr FixedString SKILLADDHP = "SkillAddHP";
// Carries no value, like SKILLADDHP above it, so a handler has to get the hit points from
// somewhere other than the event. ADDENEMYHP, by contrast, delivers its amount as a float.
inline constexpr FixedString SETPLAYERHP = "SetPlayerHp";
inline constexpr FixedString ADDENEMYHP = "AddEnemyHp";
inline constexpr FixedString OPENSNIPEGLASS = "OpenSnipeGlass";
// GETCROSSHAIRDISTANCE, GETSIGHTPOINT, ISFLOOR and GETCURRENTBULLET are queries without arguments,
// answering float, Vector3, bool and int. OPENSNIPEGLASS just before them is an Event and gives
// nothing back.
inline constexpr FixedString GETCROSSHAIRDISTANCE = "GetCrossHairDistance";
inline constexpr FixedString GETSIGHTPOINT = "GetSightPoint";
inline constexpr FixedString ISFLOOR = "IsFloor";
inline constexpr FixedString GETCURRENTBULLET = "GetCurrentBullet";
inline constexpr FixedString WEAPONUIREFRESH = "WeaponUiRefresh";
// From here to WEAPONLEFTRIGHT the text repeats the constant letter for letter. Of this run,
// MAINMENUBACK and MAINMENUBACKFROMMAIN go to one object's bus, and only CHANGEBUTTONTOBACK has a
// payload, an int.
inline constexpr FixedString MAINMENUBACK = "MAINMENUBACK";
inline constexpr FixedString MAINMENUBACKFROMMAIN = "MAINMENUBACKFROMMAIN";
inline constexpr FixedString WEAPONEQUIPCHANGE = "WEAPONEQUIPCHANGE";
inline constexpr FixedString WEAPONTYPECHANGE = "WEAPONTYPECHANGE";
inline constexpr FixedString CHANGEWEAPONFINISH = "CHANGEWEAPONFINISH";
inline constexpr FixedString CHANGEBUTTONTOBACK = "CHANGEBUTTONTOBACK";
inline constexpr FixedString ITEMSHOWGET = "ITEMSHOWGET";
inline constexpr FixedString ITEMSHOWSELL = "ITEMSHOWSELL";
inline constexpr FixedString ITEMUPDATEUI = "ITEMUPDATEUI";
inline constexpr FixedString ITEMSELLUPDATE = "ITEMSELLUPDATE";
inline constexpr FixedString GOTOEQUIPUIMODEL = "GOTOEQUIPUIMODEL";
inline constexpr FixedString EXITEQUIPMODEL = "EXITEQUIPMODEL";
inline constexpr FixedString WEAPONLEFTRIGHT = "WEAPONLEFTRIGHT";
inline constexpr FixedString CURCHAPTER = "CurChapter";
inline constexpr FixedString SHOWPLAYER = "ShowPlayer";
// The text has a SHOP prefix that the constant lacks: SCOLLCLICK stands for "SHOPSCOLLCLICK".
inline constexpr FixedString SCOLLCLICK = "SHOPSCOLLCLICK";
inline constexpr FixedString CURRENTSHOPCONTENT = "CURRENTSHOPCONTENT";
inline constexpr FixedString ITEMSOURCEOFGETOPEN = "ITEMSOURCEOFGETOPEN";
// Goes to the bus of one object, not to the global one, so a listener has to be attached to the
// object whose damage it wants to hear about.
inline constexpr FixedString DAMAGE = "DAMAGE";
inline constexpr FixedString SLIDEBEGIN = "SlideBegin";
// The text is spelled "SilideEnd", unlike "SlideBegin". Using the constant avoids the difference;
// a literal typed as "SlideEnd" would name another channel.
inline constexpr FixedString SLIDEEND = "SilideEnd";
inline constexpr FixedString AGENTMOVE = "AgentMove";
// The payload order is (DamageType, ItemUseData&), the same as CREATE_RPG. ZOMBIEEXPLOSION_CREATE
// puts a Vector3 in front of these two and CREATE_AVATARBOMB puts it behind them. Order is part of
// the signature, so a handler cannot be moved between these channels unchanged.
inline constexpr FixedString EXPLOSION_CREATE = "EXPLOSION_CREATE";
inline constexpr FixedString GRENADERBOOM = "GrenaderBoom";
// A Query for a GameObject*, whose text is "Righrhand". Like the other pointer answers, its type
// allows null.
inline constexpr FixedString RIGHTHAND = "Righrhand";
inline constexpr FixedString ROLEEFFECT = "RoleEffect";
// Carries an E_EffectType just as ROLEEFFECT does, so closing names an effect instead of applying
// to whatever is shown.
inline constexpr FixedString ROLEEFFECTCLOSE = "RoleEffectClose";
inline constexpr FixedString GAMESUCESS = "GameSucess";
inline constexpr FixedString GAME_END = "GameEnd";
inline constexpr FixedString POPSUCESSBOARD = "PopSucessBoard";
inline constexpr FixedString GAMEFAIL_ROLEDEAD = "GameFail_RoleDead";
inline constexpr FixedString GAMEFAIL_NODEAD = "GameFail_NoDead";
// GAMESUCESS_MODE and GAMEFAIL_MODE require an EnemyModel&, so they can be sent only where an
// enemy is at hand. GAMESUCESS, GAMEFAIL_ROLEDEAD and GAMEFAIL_NODEAD have no payload.
inline constexpr FixedString GAMESUCESS_MODE = "GameSucess_Mode";
inline constexpr FixedString GAMEFAIL_MODE = "GameFail_Mode";
inline constexpr FixedString POPFAILBOARD = "PopFailBoard";
inline constexpr FixedString RESURGENCE = "Resurgence";
// A Query answering bool. Constant and text are spelled differently: ISLASTENMEY holds
// "ISLastEnemy".
inline constexpr FixedString ISLASTENMEY = "ISLastEnemy";
inline constexpr FixedString GETBEZIER = "GetBezier";
inline constexpr FixedString RPGALERT = "RpgAlert";
inline constexpr FixedString GRENDALERT = "GrendAlert";
inline constexpr FixedString LEVELUPMESSAGE = "LEVELUPMESSAGE";
// The text is "RfreshBulletNum"; code that compares or logs channel names sees that spelling.
inline constexpr FixedString REFRESHBULLETNUM = "RfreshBulletNum";
// Two payload shapes, one int or two, named SENDGUIDEAWARD_Int and SENDGUIDEAWARD_IntInt. The
// second int is not an optional argument: a listener for one shape does not match the other.
inline constexpr FixedString SENDGUIDEAWARD = "SendGuideAward";
inline constexpr FixedString SHAKECAMERA = "ShakeCamera";
inline constexpr FixedString LASTBULLET = "LastBullet";
// Carries a GameObject* and is used both globally and on single objects, whereas LASTBULLET has no
// payload and is global only.
inline constexpr FixedString LASTBULLETEND = "LastBulletEnd";
inline constexpr FixedString BULLETTARGET = "BulletTarget";
inline constexpr FixedString BULLETTARGETDIS = "BulletTargetDis";
// The text is just "Bullet", and the channel is a Query for a GameObject*. GETCURRENTBULLET is a
// separate Query that answers an int.
inline constexpr FixedString GETBULLET = "Bullet";
inline constexpr FixedString ENEMYTARGET = "EnemyTarget";
inline constexpr FixedString BULLETCLOSE = "BulletClose";
inline constexpr FixedString DROPITEM = "DROPITEM";
inline constexpr FixedString REACHTARGET = "ReachTarget";
inline constexpr FixedString BUYSTATE = "BUYSTATE";
inline constexpr FixedString MISSIONRECEIVEAWARD = "MISSIONRECEIVEAWARD";
// An Event in spite of the GET in its name, so the sender receives no return value.
// GETNETTIMERESULT is a separate channel, also void(bool); neither signature contains a time.
inline constexpr FixedString GETNETTIME = "GETNETTIME";
inline constexpr FixedString GETNETTIMERESULT = "GETNETTIMERESULT";
inline constexpr FixedString BUYSPECIALBULLET = "BuySpecialBullet";
inline constexpr FixedString UNUSESPECIALBULLET = "UnUseSpecialBullet";
inline constexpr FixedString UPDATESPECIALBULLET = "UPDATESPECIALBULLET";
inline constexpr FixedString BUYITEMS = "BuyItems";
inline constexpr FixedString UPDATESKILL = "UPDATESKILL";
// The text "updatePlayerSkill" reverses the word order of the constant. UPDATESKILL above is a
// different channel with the same empty payload, so mixing them up would still compile.
inline constexpr FixedString PLAYSKILLUPDATE = "updatePlayerSkill";
inline constexpr FixedString SHOW_BIG_SKILL = "showBigSkill";
inline constexpr FixedString GETUISLIP = "GETUISLIP";
// The two SLIP channels carry a bool, while UILEFTMOVE and UIRIGHTMOVE below carry nothing.
inline constexpr FixedString UILEFTSLIP = "UILEFTSLIP";
inline constexpr FixedString UIRIGHTSLIP = "UIRIGHTSLIP";
inline constexpr FixedString UILEFTMOVE = "UILEFTMOVE";
inline constexpr FixedString UIRIGHTMOVE = "UIRIGHTMOVE";
inline constexpr FixedString UICHANGEWEAPON = "UICHANGEWEAPON";
inline constexpr FixedString UIADDBULLET = "UIADDBULLET";
inline constexpr FixedString UICROUCH = "UICROUCH";
inline constexpr FixedString UITAKERPG = "UITAKERPG";
inline constexpr FixedString UITHROWRPG = "UITHROWRPG";
inline constexpr FixedString UITAKEGRENADE = "UITAKEGRENADE";
inline constexpr FixedString UITHROWGRENADE = "UITHROWGRENADE";
inline constexpr FixedString UIADDHP = "UIADDHP";
inline constexpr FixedString UIHPEFEECT = "UIHPEFEECT";
// The constant has an underscore that the text "NOREBORN" does not.
inline constexpr FixedString NO_REBORN = "NOREBORN";
inline constexpr FixedString NEWLEVEL = "NEWLEVEL";
// Has the same (EnemyModel&, int) payload as ENEMY_EFFECT_INVICCIBLE, and both go to one object's
// bus. SHOW_ZOMBIE_ATTACK also has this shape but is global.
inline constexpr FixedString WHOKIDNAP = "WHOKIDNAP";
inline constexpr FixedString PEOPLE_ARRIVED = "PEOPLE_ARRIVED";
inline constexpr FixedString ENERGYRECOVERTIME = "ENERGYRECOVERTIME";
inline constexpr FixedString ENERGYNETTIME = "ENERGYNETTIME";
inline constexpr FixedString RETURNENERGYTIME = "RETURNENERGYTIME";
inline constexpr FixedString DISABLE_BATTLEUI = "DISABLE_BATTLEUI";
// The only Query here that takes an argument: int(int) means type in, count out. Both are plain
// ints, so the compiler cannot tell them apart if a caller confuses them.
inline constexpr FixedString ENEMY_TYPE_COUNT = "ENEMY_TYPE_COUNT";
inline constexpr FixedString GET_ENERGY_TIME = "GET_ENERGY_TIME";
// Extends the payload of GET_ENERGY_TIME: (bool, GameObject*) there, (bool, DateTime, GameObject*)
// here, with the DateTime in the middle. Both are events, so neither returns anything to its
// sender.
inline constexpr FixedString CAN_GET_ENERGY = "CAN_GET_ENERGY";
inline constexpr FixedString ENEMY_EFFECT_INVICCIBLE = "ENEMY_EFFECT_INVICCIBLE";
inline constexpr FixedString CAMERA_FEATURE_BEGIN = "CAMERA_FEATURE_BEGIN";
inline constexpr FixedString CAMERA_FEATURE_END = "CAMERA_FEATURE_END";
inline constexpr FixedString ENDLESS_BOARD = "ENDLESS_BOARD";
inline constexpr FixedString MAINUI_ANIM = "MAINUI_ANIM";
inline constexpr FixedString BATTLEGROUNDCENTER = "BattleGroundCenter";
inline constexpr FixedString ROTATETOCENTER = "RotateToCenter";
inline constexpr FixedString PLAYER_FIRST_ARRIVED = "PlayerFirstArrived";
inline constexpr FixedString ENEMY_HIT_EFFECT = "EnemyHitEffect";
inline constexpr FixedString SHOW_BULLETEFFECT = "ShowBulletEffect";
inline constexpr FixedString CREATE_RPG = "CreateRpg";
inline constexpr FixedString RELEASSKILL = "ReleasSkill";
inline constexpr FixedString CREATE_AVATARBOMB = "CreateAvatarBomb";
inline constexpr FixedString SETSCORE = "SetScore";
inline constexpr FixedString SENDPOP = "SendPop";
// The payload is a std::string by value, the only text payload among the channels.
inline constexpr FixedString GUIDSKILL = "GuidSkill";
inline constexpr FixedString PLAYER_HURT = "PlayerHurt";
inline constexpr FixedString ZOMBIEEXPLOSION_CREATE = "ZOMBIEEXPLOSION_CREATE";
// DEBUFF_CREATE_Damage carries the DamageInfo alone and DEBUFF_CREATE_DamageItem adds the
// ItemUseData. Both go to one object's bus, and an object that should react to either form needs a
// handler for each.
inline constexpr FixedString DEBUFF_CREATE = "DEBUFF_CREATE";
inline constexpr FixedString SHOW_ZOMBIE_ATTACK = "ShowZombieAttack";
// The callback arrives as a const reference, so a handler that calls it later, when the flight
// lands, has to keep its own copy. An empty std::function throws when called, so test it first if
// the sender may pass none.
inline constexpr FixedString DOPATHHANDLE = "DOPATHHANDLE";
// A Query whose answer is a RoleActionType, the same enum that ACTIONBYID and UPACTIONBYID
// deliver.
inline constexpr FixedString ROLESTATE = "ROLESTATE";
inline constexpr FixedString HAND_ATTACK = "HandAttack";
inline constexpr FixedString SDKPAYHANDLE = "SDKPAYHANDLE";
// The payload is (int, EN_KindType), with the kind second; SDKPAYHANDLE has the kind first.
inline constexpr FixedString LOCATIONGOODS = "LOCATIONGOODS";
inline constexpr FixedString LEVEL1_GUID_OVER = "level1GuideOver";
// Lower-case text, and a separate channel from NEWLEVEL. Both have no payload, so only the text
// distinguishes them.
inline constexpr FixedString NEXT_LEVEL = "next_level";
// A constant by itself cannot be sent: a new event needs its text here and an alias in ev that
// fixes its signature.
inline constexpr FixedString PLAYER_DOWN_ACTION = "player_down_action";
}  // namespace EventName

namespace ev {
using FIRE = Event<EventName::FIRE, void()>;
using FIREUP = Event<EventName::FIREUP, void()>;
using IDLE = Event<EventName::IDLE, void()>;
using CROUCH = Event<EventName::CROUCH, void(bool)>;
using RELOADCLIP = Event<EventName::RELOADCLIP, void(int)>;
using RELOADSPECIALCLIP = Event<EventName::RELOADSPECIALCLIP, void(bool)>;
using LEFTMOVE = Event<EventName::LEFTMOVE, void()>;
using RIGHTMOVE = Event<EventName::RIGHTMOVE, void()>;
using ENEMY_NAME_CREATE = Event<EventName::ENEMY_NAME_CREATE, void(EnemyModel&)>;  // target
using ENEMY_SCAN_CREATE = Event<EventName::ENEMY_SCAN_CREATE, void(EnemyModel&)>;  // target
using SCANENEMYTYPE = Query<EventName::SCANENEMYTYPE, GameObject*()>;
using CREATE_BULLET = Event<EventName::CREATE_BULLET, void(GameObject*, int)>;  // target
using BULLET_LINE_ObjInt = Event<EventName::BULLET_LINE, void(GameObject*, int)>;  // target
using BULLET_LINE_Int = Event<EventName::BULLET_LINE, void(int)>;  // target
using ACTIONEVENT = Event<EventName::ACTIONEVENT, void(ActionEvent, int)>;
using UPACTIONEVENT = Event<EventName::UPACTIONEVENT, void(ActionEvent, int)>;
using ACTIONBYID = Event<EventName::ACTIONBYID, void(RoleActionType, int)>;
using UPACTIONBYID = Event<EventName::UPACTIONBYID, void(RoleActionType, int)>;
using ROLEACTIONDIR = Event<EventName::ROLEACTIONDIR, void(float, int)>;
using GRENADE_AIM = Event<EventName::GRENADE_AIM, void()>;
using GRENADE_FIRE = Event<EventName::GRENADE_FIRE, void(Vector3)>;
using GRENADE_THROWOUT = Event<EventName::GRENADE_THROWOUT, void()>;
using GRENADE_GIVEUP = Event<EventName::GRENADE_GIVEUP, void()>;
using MUSIC = Event<EventName::MUSIC, void(bool)>;
using MUSICSTOP = Event<EventName::MUSICSTOP, void(bool)>;
using EFFECT = Event<EventName::EFFECT, void(bool)>;
using ENEMYDEAD = Event<EventName::ENEMYDEAD, void()>;  // global and target
using ENEMYDEAD_Model = Event<EventName::ENEMYDEAD, void(EnemyModel&)>;  // global and target
using ENEMYDEAD_SHOW = Event<EventName::ENEMYDEAD_SHOW, void(EnemyModel&, int)>;
using ENEMYDEAD_SHOW2 = Event<EventName::ENEMYDEAD_SHOW2, void(EnemyModel&, int, int)>;
using SCORE_SHOW = Event<EventName::SCORE_SHOW, void(EnemyModel&, int, float)>;
using SIGHTENEMY = Event<EventName::SIGHTENEMY, void(int)>;  // global and target
using CHANGEENEMYHP = Event<EventName::CHANGEENEMYHP, void(float)>;  // target
using RPG_AIM = Event<EventName::RPG_AIM, void()>;
using RPG_FIRE = Event<EventName::RPG_FIRE, void()>;  // global and target
using RPG_FIRE_Vec = Event<EventName::RPG_FIRE, void(Vector3)>;  // global and target
using RPG_GIVEUP = Event<EventName::RPG_GIVEUP, void()>;
using SWAPWEAPON = Event<EventName::SWAPWEAPON, void(int)>;
using WEAPONTYPE = Query<EventName::WEAPONTYPE, int()>;
using RUNSTATE = Query<EventName::RUNSTATE, bool()>;
using RUNSIDE = Event<EventName::RUNSIDE, void(int)>;
using SNIPERAIM = Event<EventName::SNIPERAIM, void(bool)>;
using PLAYARRIVE = Event<EventName::PLAYARRIVE, void()>;
using ENEMYHITPLAYER = Event<EventName::ENEMYHITPLAYER, void(GameObject*)>;
using PLAYERHITENEMY = Event<EventName::PLAYERHITENEMY, void(int, float, Vector3)>;  // target
using PLAYER_GUN_ENEMY = Event<EventName::PLAYER_GUN_ENEMY, void()>;
using GAMEOVER = Event<EventName::GAMEOVER, void()>;
using GETPLAYERDATA_Camera = Query<EventName::GETPLAYERDATA, CameraRootController*()>;
using GETPLAYERDATA_Data = Query<EventName::GETPLAYERDATA, PlayerData*()>;
using PLAYERDATACHANGE = Event<EventName::PLAYERDATACHANGE, void()>;
using PROJECTEND = Event<EventName::PROJECTEND, void(Vector3)>;  // target
using FIREOBJ = Query<EventName::FIREOBJ, GameObject*()>;
using GETCAMARE = Query<EventName::GETCAMARE, CameraRootController*()>;
using MOVEDIR = Event<EventName::MOVEDIR, void(int)>;
using GIVEUPFIRE = Event<EventName::GIVEUPFIRE, void()>;
using BUTTONFIREUP = Event<EventName::BUTTONFIREUP, void()>;
using UPDATEPROGRESS = Event<EventName::UPDATEPROGRESS, void(float)>;
using CAMERAMOVE = Event<EventName::CAMERAMOVE, void()>;
using SKILLADDHP = Event<EventName::SKILLADDHP, void()>;
using SETPLAYERHP = Event<EventName::SETPLAYERHP, void()>;
using ADDENEMYHP = Event<EventName::ADDENEMYHP, void(float)>;  // target
using OPENSNIPEGLASS = Event<EventName::OPENSNIPEGLASS, void(bool)>;
using GETCROSSHAIRDISTANCE = Query<EventName::GETCROSSHAIRDISTANCE, float()>;
using GETSIGHTPOINT = Query<EventName::GETSIGHTPOINT, Vector3()>;
using ISFLOOR = Query<EventName::ISFLOOR, bool()>;
using GETCURRENTBULLET = Query<EventName::GETCURRENTBULLET, int()>;
using WEAPONUIREFRESH = Event<EventName::WEAPONUIREFRESH, void()>;
using MAINMENUBACK = Event<EventName::MAINMENUBACK, void()>;  // target
using MAINMENUBACKFROMMAIN = Event<EventName::MAINMENUBACKFROMMAIN, void()>;  // target
using WEAPONEQUIPCHANGE = Event<EventName::WEAPONEQUIPCHANGE, void()>;
using WEAPONTYPECHANGE = Event<EventName::WEAPONTYPECHANGE, void()>;
using CHANGEWEAPONFINISH = Event<EventName::CHANGEWEAPONFINISH, void()>;
using CHANGEBUTTONTOBACK = Event<EventName::CHANGEBUTTONTOBACK, void(int)>;
using ITEMSHOWGET = Event<EventName::ITEMSHOWGET, void()>;
using ITEMSHOWSELL = Event<EventName::ITEMSHOWSELL, void()>;
using ITEMUPDATEUI = Event<EventName::ITEMUPDATEUI, void()>;
using ITEMSELLUPDATE = Event<EventName::ITEMSELLUPDATE, void()>;
using GOTOEQUIPUIMODEL = Event<EventName::GOTOEQUIPUIMODEL, void()>;
using EXITEQUIPMODEL = Event<EventName::EXITEQUIPMODEL, void()>;
using WEAPONLEFTRIGHT = Event<EventName::WEAPONLEFTRIGHT, void()>;
using CURCHAPTER = Event<EventName::CURCHAPTER, void(int)>;
using SHOWPLAYER = Event<EventName::SHOWPLAYER, void(bool)>;
using SCOLLCLICK = Event<EventName::SCOLLCLICK, void(int)>;
using CURRENTSHOPCONTENT = Event<EventName::CURRENTSHOPCONTENT, void(EN_GoodType)>;  // target
using ITEMSOURCEOFGETOPEN = Event<EventName::ITEMSOURCEOFGETOPEN, void(int)>;
using DAMAGE = Event<EventName::DAMAGE, void(DamageInfo&)>;  // target
using SLIDEBEGIN = Event<EventName::SLIDEBEGIN, void()>;
using SLIDEEND = Event<EventName::SLIDEEND, void()>;
using AGENTMOVE = Event<EventName::AGENTMOVE, void()>;
using EXPLOSION_CREATE = Event<EventName::EXPLOSION_CREATE, void(DamageType, ItemUseData&)>;  // target
using GRENADERBOOM = Event<EventName::GRENADERBOOM, void()>;
using RIGHTHAND = Query<EventName::RIGHTHAND, GameObject*()>;
using ROLEEFFECT = Event<EventName::ROLEEFFECT, void(E_EffectType)>;
using ROLEEFFECTCLOSE = Event<EventName::ROLEEFFECTCLOSE, void(E_EffectType)>;
using GAMESUCESS = Event<EventName::GAMESUCESS, void()>;
using GAME_END = Event<EventName::GAME_END, void()>;
using POPSUCESSBOARD = Event<EventName::POPSUCESSBOARD, void()>;
using GAMEFAIL_ROLEDEAD = Event<EventName::GAMEFAIL_ROLEDEAD, void()>;
using GAMEFAIL_NODEAD = Event<EventName::GAMEFAIL_NODEAD, void()>;
using GAMESUCESS_MODE = Event<EventName::GAMESUCESS_MODE, void(EnemyModel&)>;
using GAMEFAIL_MODE = Event<EventName::GAMEFAIL_MODE, void(EnemyModel&)>;
using POPFAILBOARD = Event<EventName::POPFAILBOARD, void()>;
using RESURGENCE = Event<EventName::RESURGENCE, void()>;  // global and target
using ISLASTENMEY = Query<EventName::ISLASTENMEY, bool()>;
using GETBEZIER = Query<EventName::GETBEZIER, BezierCurve*()>;
using RPGALERT = Event<EventName::RPGALERT, void()>;
using GRENDALERT = Event<EventName::GRENDALERT, void()>;
using LEVELUPMESSAGE = Event<EventName::LEVELUPMESSAGE, void()>;
using REFRESHBULLETNUM = Event<EventName::REFRESHBULLETNUM, void()>;
using SENDGUIDEAWARD_Int = Event<EventName::SENDGUIDEAWARD, void(int)>;
using SENDGUIDEAWARD_IntInt = Event<EventName::SENDGUIDEAWARD, void(int, int)>;
using SHAKECAMERA = Event<EventName::SHAKECAMERA, void(int, Vector3)>;
using LASTBULLET = Event<EventName::LASTBULLET, void()>;
using LASTBULLETEND = Event<EventName::LASTBULLETEND, void(GameObject*)>;  // global and target
using BULLETTARGET = Event<EventName::BULLETTARGET, void(GameObject*)>;
using BULLETTARGETDIS = Event<EventName::BULLETTARGETDIS, void(float)>;
using GETBULLET = Query<EventName::GETBULLET, GameObject*()>;
using ENEMYTARGET = Event<EventName::ENEMYTARGET, void(GameObject*)>;
using BULLETCLOSE = Event<EventName::BULLETCLOSE, void(float)>;
using DROPITEM = Event<EventName::DROPITEM, void(DropItem&)>;  // global and target
using REACHTARGET = Event<EventName::REACHTARGET, void()>;
using BUYSTATE = Event<EventName::BUYSTATE, void()>;
using MISSIONRECEIVEAWARD = Event<EventName::MISSIONRECEIVEAWARD, void(STR_MissionContent&)>;  // target
using GETNETTIME = Event<EventName::GETNETTIME, void(bool)>;
using GETNETTIMERESULT = Event<EventName::GETNETTIMERESULT, void(bool)>;
using BUYSPECIALBULLET = Event<EventName::BUYSPECIALBULLET, void()>;
using UNUSESPECIALBULLET = Event<EventName::UNUSESPECIALBULLET, void()>;
using UPDATESPECIALBULLET = Event<EventName::UPDATESPECIALBULLET, void()>;
using BUYITEMS = Event<EventName::BUYITEMS, void()>;
using UPDATESKILL = Event<EventName::UPDATESKILL, void()>;
using PLAYSKILLUPDATE = Event<EventName::PLAYSKILLUPDATE, void()>;
using SHOW_BIG_SKILL = Event<EventName::SHOW_BIG_SKILL, void()>;
using GETUISLIP = Query<EventName::GETUISLIP, GameObject*()>;
using UILEFTSLIP = Event<EventName::UILEFTSLIP, void(bool)>;
using UIRIGHTSLIP = Event<EventName::UIRIGHTSLIP, void(bool)>;
using UILEFTMOVE = Event<EventName::UILEFTMOVE, void()>;
using UIRIGHTMOVE = Event<EventName::UIRIGHTMOVE, void()>;
using UICHANGEWEAPON = Event<EventName::UICHANGEWEAPON, void()>;
using UIADDBULLET = Event<EventName::UIADDBULLET, void(int)>;
using UICROUCH = Event<EventName::UICROUCH, void()>;
using UITAKERPG = Event<EventName::UITAKERPG, void()>;
using UITHROWRPG = Event<EventName::UITHROWRPG, void()>;
using UITAKEGRENADE = Event<EventName::UITAKEGRENADE, void()>;
using UITHROWGRENADE = Event<EventName::UITHROWGRENADE, void()>;
using UIADDHP = Event<EventName::UIADDHP, void()>;
using UIHPEFEECT = Event<EventName::UIHPEFEECT, void(bool)>;
using NO_REBORN = Event<EventName::NO_REBORN, void()>;
using NEWLEVEL = Event<EventName::NEWLEVEL, void()>;
using WHOKIDNAP = Event<EventName::WHOKIDNAP, void(EnemyModel&, int)>;  // target
using PEOPLE_ARRIVED = Event<EventName::PEOPLE_ARRIVED, void()>;
using ENERGYRECOVERTIME = Event<EventName::ENERGYRECOVERTIME, void()>;
using ENERGYNETTIME = Event<EventName::ENERGYNETTIME, void(bool)>;
using RETURNENERGYTIME = Event<EventName::RETURNENERGYTIME, void(bool)>;
using DISABLE_BATTLEUI = Event<EventName::DISABLE_BATTLEUI, void(bool)>;
// Asked with an enemy type; answers how many of that type are alive.
using ENEMY_TYPE_COUNT = Query<EventName::ENEMY_TYPE_COUNT, int(int)>;
using GET_ENERGY_TIME = Event<EventName::GET_ENERGY_TIME, void(bool, GameObject*)>;
using CAN_GET_ENERGY = Event<EventName::CAN_GET_ENERGY, void(bool, DateTime, GameObject*)>;
using ENEMY_EFFECT_INVICCIBLE = Event<EventName::ENEMY_EFFECT_INVICCIBLE, void(EnemyModel&, int)>;  // target
using CAMERA_FEATURE_BEGIN = Event<EventName::CAMERA_FEATURE_BEGIN, void(Vector3)>;
using CAMERA_FEATURE_END = Event<EventName::CAMERA_FEATURE_END, void()>;
using ENDLESS_BOARD = Event<EventName::ENDLESS_BOARD, void()>;
using MAINUI_ANIM = Event<EventName::MAINUI_ANIM, void(EN_MODETYPE)>;
using BATTLEGROUNDCENTER = Query<EventName::BATTLEGROUNDCENTER, GameObject*()>;
using ROTATETOCENTER = Event<EventName::ROTATETOCENTER, void(int)>;
using PLAYER_FIRST_ARRIVED = Event<EventName::PLAYER_FIRST_ARRIVED, void()>;
using ENEMY_HIT_EFFECT = Event<EventName::ENEMY_HIT_EFFECT, void(GameObject*)>;  // target
using SHOW_BULLETEFFECT = Event<EventName::SHOW_BULLETEFFECT, void(DamageInfo&)>;  // target
using CREATE_RPG = Event<EventName::CREATE_RPG, void(DamageType, ItemUseData&)>;  // target
using RELEASSKILL = Event<EventName::RELEASSKILL, void()>;
using CREATE_AVATARBOMB = Event<EventName::CREATE_AVATARBOMB, void(DamageType, ItemUseData&, Vector3)>;  // target
using SETSCORE = Event<EventName::SETSCORE, void(int)>;
using SENDPOP = Event<EventName::SENDPOP, void()>;
using GUIDSKILL = Event<EventName::GUIDSKILL, void(std::string)>;
using PLAYER_HURT = Event<EventName::PLAYER_HURT, void()>;
using ZOMBIEEXPLOSION_CREATE = Event<EventName::ZOMBIEEXPLOSION_CREATE, void(Vector3, DamageType, ItemUseData&)>;  // target
using DEBUFF_CREATE_Damage = Event<EventName::DEBUFF_CREATE, void(DamageInfo&)>;  // target
using DEBUFF_CREATE_DamageItem = Event<EventName::DEBUFF_CREATE, void(DamageInfo&, ItemUseData&)>;  // target
using SHOW_ZOMBIE_ATTACK = Event<EventName::SHOW_ZOMBIE_ATTACK, void(EnemyModel&, int)>;
using DOPATHHANDLE = Event<EventName::DOPATHHANDLE, void(PathHandleinfo&, const PathCallback&, GameObject*)>;  // target
using ROLESTATE = Query<EventName::ROLESTATE, RoleActionType()>;
using HAND_ATTACK = Event<EventName::HAND_ATTACK, void(GameObject*)>;  // target
using SDKPAYHANDLE = Event<EventName::SDKPAYHANDLE, void(EN_KindType, EN_PAYSTATE)>;
using LOCATIONGOODS = Event<EventName::LOCATIONGOODS, void(int, EN_KindType)>;
using LEVEL1_GUID_OVER = Event<EventName::LEVEL1_GUID_OVER, void()>;
using NEXT_LEVEL = Event<EventName::NEXT_LEVEL, void()>;
using PLAYER_DOWN_ACTION = Event<EventName::PLAYER_DOWN_ACTION, void()>;

// Sent under their literal names.
using GUIDE_START = Event<"GUIDE_START", void(int)>;
using GUIDE_FINISH = Event<"GUIDE_FINISH", void(int)>;
using MessageType = Event<"MessageType", void(int)>;
using CreateBuyTips = Event<"CreateBuyTips", void(BuyTipsItem&)>;  // target
using CurAngle = Event<"CurAngle", void(Vector3)>;
using GetUIPlayer = Query<"GetUIPlayer", GameObject*()>;
using GetUIWeapon = Query<"GetUIWeapon", GameObject*()>;
using ChangeUIPlayerStateByID = Event<"ChangeUIPlayerStateByID", void(int)>;
using ChangeUIPlayerState = Event<"ChangeUIPlayerState", void()>;
using SkillAct = Event<"SkillAct", void()>;
using IsFirst = Event<"IsFirst", void(bool)>;
using PlayerGun = Query<"PlayerGun", GameObject*()>;
using GUIDE_STATE = Event<"GUIDE_STATE", void(int)>;
using UICameraMoveFov = Event<"UICameraMoveFov", void(bool)>;
}  // namespace ev

// MessageType is declared from a literal, so nothing else ties it to GameDefine::MESSAGE. If
// either text changes alone, the build stops here; otherwise code using the constant and code
// using the alias would silently name different channels.
static_assert(ev::MessageType::name == GameDefine::MESSAGE);

}  // namespace hl
