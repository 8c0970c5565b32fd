// The battle screen's controls in the shipped yard, pressed as a finger would: a touch through the
// platform input on the spot where each button shows. The player first reaches level 1's first
// cover; everything else comes out of the scene and interface files.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "arena/BattleEventMask.h"
#include "arena/BattlePool.h"
#include "battle/RegisterGameComponents.h"
#include "battle/spawner/EnemyBornManager.h"
#include "combat/camera/ShotCamera.h"
#include "combat/camera/SniperSway.h"
#include "combat/fire/AddBulletButtonPress.h"
#include "combat/fire/BattleUtil.h"
#include "combat/fire/BlindageDamage.h"
#include "combat/fire/ChangeWeapon.h"
#include "combat/fire/DamageInfo.h"
#include "combat/fire/HitScanBullet.h"
#include "combat/fire/Shooter.h"
#include "combat/fire/TracerLine.h"
#include "combat/items/PlaySkills.h"
#include "combat/items/RPGProjectile.h"
#include "combat/items/SpecialBulletButtonPress.h"
#include "combat/items/ThrowGrenades.h"
#include "combat/role/ActionManager.h"
#include "combat/role/PlayerData.h"
#include "data/EventName.h"
#include "data/GlobalData.h"
#include "data/Layers.h"
#include "enemies/model/EnemyModel.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderData.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"
#include "profile/ProfileFixture.h"
#include "profile/SaveManager.h"
#include "profile/items/ItemManager.h"
#include "profile/items/SpecialBulletItem.h"

namespace hl {
namespace {

// Plays the real yard scene by touch and reads the outcome from components, events and the
// profile. SetUp prepares the globals and the profile, Play loads the scene and waits for the
// player at the first cover, and Tap or DragAim then push touches while the engine steps. Waiting
// is done in simulated time through RunUntil, so a slow machine changes nothing. Weapons have to
// be in the package before Play; items added afterwards need an UPDATESPECIALBULLET event before
// the ammunition button counts them.
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kFinger = 4;
// Aiming has its own finger id, so a drag is never taken for the continuation of a button press.
constexpr int kAimFinger = 6;
// The id that goes into a package slot; the weapon it yields reports wpn_ID 1201.
constexpr int kSniper = 1201001;
// Level 1 starts at the cover tagged 2 and reads its barriers' hit points from its row.
constexpr const char* kFirstCover = "barrier/cover_2";
constexpr float kLevel1BarrierHp = 1200.0f;
constexpr float kTurnSeconds = 2.0f;

class BattleControlsTest : public test::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The asset root and the component registration have to be in place before Play loads the
        // scene.
        Resources::SetRoot(HOLDLINE_ASSETS_DIR);
        RegisterGameComponents();
        GlobalData::Instance().m_curModeType = EN_MODETYPE::E_Adventure;
        GlobalData::Instance().m_levelNum = 1;
        PlayerDataManager::GetInstance().LoadOrCreate();
        PlayerDataManager::GetInstance().Init();
        // Listening starts before the scene exists, so the arrival cannot be missed. Play waits on
        // the count, and the subscription is a member so that it lasts for the whole test.
        arrivals_ = EventBus::Global().listen<ev::PLAYER_FIRST_ARRIVED>([this] { ++arrived_; });
    }

    // The yard, played until the player stands at the first cover.
    void Play() {
        ASSERT_TRUE(SceneManager::LoadScene("PlayScene_Yard").ok());
        ASSERT_TRUE(RunUntil([&] { return arrived_ > 0; }, 20.0f)) << "the player never reached the first cover";
        // With nobody answering the question the result is null, which the next line catches.
        player_ = EventBus::Global().ask<ev::GETPLAYERDATA_Data>().value_or(nullptr);
        ASSERT_NE(player_, nullptr);
        // The view turns toward the battle-ground centre first.
        Wait(kTurnSeconds);
    }

    // Steps the engine until the condition holds or the simulated time runs out; 3 s is about 90
    // steps. The condition is tested before each step and once more after the last, so one met in
    // the final step still counts, and one that already holds costs no step at all.
    template <class Done>
    static bool RunUntil(Done done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Engine::Instance().Step(kFrame);
        }
        return done();
    }
    static void Wait(float seconds) {
        // The condition never holds, so the full time is stepped through.
        RunUntil([] { return false; }, seconds);
    }

    // Looks the widget up by name at any depth under sceneUI and gives null if either is missing.
    // A widget that is switched off can be found as well, which ScopeShown relies on.
    static GameObject* Widget(const std::string& name) {
        GameObject* ui = GameObject::Find("sceneUI", true);
        Transform* t = ui ? ui->transform().FindDeep(name) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    template <class T>
    static T* WidgetPart(const std::string& name) {
        GameObject* w = Widget(name);
        return w ? w->GetComponent<T>() : nullptr;
    }

    // Down and up on the button's spot, a frame apart.
    static void Tap(const std::string& name) {
        GameObject* w = Widget(name);
        ASSERT_NE(w, nullptr) << name;
        // The touch carries only a position in canvas pixels, so the interface itself has to find
        // the button there. The spot is worked out anew for each tap and stays right if the widget
        // has moved.
        const Vector2 spot = RectTransform::CanvasRectOf(*w).center();
        Input::Push(InputEvent::Down(kFinger, spot));
        Engine::Instance().Step(kFrame);
        Input::Push(InputEvent::Up(kFinger, spot));
        Engine::Instance().Step(kFrame);
    }

    // The battle screen's two ammunition buttons.
    static void AmmoButtons(SpecialBulletButtonPress*& special, AddBulletButtonPress*& reload) {
        // The parts come back through references because gtest's ASSERT macros need a function
        // that returns void.
        special = WidgetPart<SpecialBulletButtonPress>("ReloadSpecialBullet");
        reload = WidgetPart<AddBulletButtonPress>("addBulletButton");
        ASSERT_NE(special, nullptr);
        ASSERT_NE(reload, nullptr);
    }

    static IShotCamera* Camera() {
        GameObject* cam = GameObject::Find("Main Camera", true);
        return cam ? cam->GetComponent<IShotCamera>() : nullptr;
    }
    static bool ScopeShown() {
        GameObject* cross = Widget("SniperCrosshair");
        return cross && cross->activeSelf();
    }

    Subscription arrivals_;
    int arrived_ = 0;
    PlayerData* player_ = nullptr;
};

TEST_F(BattleControlsTest, TheSwitchButtonCyclesThroughTheCarriedWeapons) {
    // Rifle in slot 0, sniper rifle in slot 1, slot 2 empty.
    ASSERT_TRUE(PlayerDataManager::GetInstance().ChangeWeaponInPackage(1, kSniper));
    Play();
    auto* reload = WidgetPart<AddBulletButtonPress>("addBulletButton");
    auto* control = WidgetPart<ChangeWeapon>("wp_change_button_1");
    ASSERT_NE(reload, nullptr);
    ASSERT_NE(control, nullptr);
    const int rifleClip = reload->m_maxBullet;

    Tap("wp_change_button_1");
    // The slot alone is not enough: the next tap has to wait until the swap itself is over.
    ASSERT_TRUE(RunUntil([&] { return player_->CurWeaponSlot() == 1 && !control->swapping(); }, 3.0f));
    EXPECT_EQ(player_->GetCurWeapon().wpn_ID, 1201);
    EXPECT_EQ(reload->m_maxBullet, static_cast<int>(player_->GetWeapon(1).Weapon_magazine_size()))
        << "the clip counter follows the line in hand";
    // The two clips must differ in size, or the check above would pass even with a counter that
    // never changed.
    EXPECT_NE(reload->m_maxBullet, rifleClip);

    // The empty third slot is skipped: the next tap goes back to the rifle.
    Tap("wp_change_button_1");
    ASSERT_TRUE(RunUntil([&] { return player_->CurWeaponSlot() == 0 && !control->swapping(); }, 3.0f));
    EXPECT_EQ(reload->m_maxBullet, rifleClip);
}

TEST_F(BattleControlsTest, WithOneWeaponTheSwitchIsGreyAndDoesNothing) {
    Play();
    auto* button = WidgetPart<Button>("wp_change_button_1");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable());
    int swaps = 0;
    // Counts the swap events as well, since a swap from slot 0 to itself would leave the slot
    // number unchanged.
    const Subscription s = EventBus::Global().listen<ev::SWAPWEAPON>([&](int) { ++swaps; });
    Tap("wp_change_button_1");
    Wait(1.0f);
    EXPECT_EQ(swaps, 0);
    EXPECT_EQ(player_->CurWeaponSlot(), 0);
}

TEST_F(BattleControlsTest, TheAimSwitchTurnsTheAssistOffAndOn) {
    Play();
    // The setting is read and not assumed, so the test holds whichever way it stands at the start.
    const bool before = SaveManager::Instance().GetAssistAim();
    auto* label = Widget("aimSwitch")->transform().Find("Text")->GetComponent<Text>();
    Tap("aimSwitch");
    EXPECT_EQ(SaveManager::Instance().GetAssistAim(), !before);
    // The saved setting and the flag kept in the player data have to change together.
    EXPECT_EQ(PlayerDataManager::GetInstance().m_isAssistAnim, !before);
    // A copy, because the second tap replaces the label's text.
    const std::string shownAfterOne = label->text;
    Tap("aimSwitch");
    EXPECT_EQ(SaveManager::Instance().GetAssistAim(), before);
    EXPECT_NE(label->text, shownAfterOne) << "the button shows which way the setting stands";
}

TEST_F(BattleControlsTest, TheSkillButtonSpendsABombCallAndDropsTheBombs) {
    ItemManager::Instance().AddItem(PlaySkills::kItemId, 1);
    Play();
    int calls = 0;
    // In the scene the role sends SkillAct when it makes its call, so this count shows that the
    // action really ran and was not merely asked for.
    const Subscription s = EventBus::Global().listen<ev::SkillAct>([&] { ++calls; });
    auto* skill = WidgetPart<PlaySkills>("BigSkill");
    ASSERT_NE(skill, nullptr);

    Tap("BigSkill");
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }, 2.0f)) << "the role never made the call";
    EXPECT_EQ(ItemManager::Instance().getItemNumById(PlaySkills::kItemId), 0);
    EXPECT_EQ(skill->m_curNum, 0);
    // Index 5 is the last of the six. At 0.267 s apart it follows the first by about 1.3 s, well
    // within the limit.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(skill->m_AvatarBomb[5]); }, 3.0f))
        << "the sixth bomb never came";
    EXPECT_EQ(calls, 1);
    // The call's screen shock leaves the battle's touches free once it is over.
    Wait(3.5f);
    ASSERT_NE(BattleEventMask::Current(), nullptr);
    EXPECT_FALSE(BattleEventMask::Current()->shown());
}

TEST_F(BattleControlsTest, TheRocketButtonAimsAndFiresAtTheSightPoint) {
    constexpr int kRocket = 402;
    // One rocket for each of the three cases; every launch spends one, however it was set off.
    ItemManager::Instance().AddItem(kRocket, 3);
    Play();
    auto* button = WidgetPart<ThrowGrenades>("item_1");
    ASSERT_NE(button, nullptr);
    auto* roles = GameObject::Find("Player", true)->GetComponentInChildren<ActionManager>(true);
    ASSERT_NE(roles, nullptr);
    EventBus& bus = EventBus::Global();
    int giveUps = 0;
    const Subscription s1 = bus.listen<ev::RPG_GIVEUP>([&] { ++giveUps; });
    RPGProjectile* flying = nullptr;
    // Searches the whole scene for a projectile whose m_IsFire is set, so a rocket that exists but
    // has not been launched is passed over. The one found is left in `flying` for the checks that
    // follow.
    const auto launched = [&] {
        for (GameObject* root : Engine::Instance().scene().roots())
            for (RPGProjectile* p : root->GetComponentsInChildren<RPGProjectile>())
                if (p->m_IsFire) flying = p;
        return flying != nullptr;
    };
    Vector3 boomAt;
    int booms = 0;

    struct Case {
        const char* how;
        float secondTapAt;  // seconds after the first tap; below 0 held until it goes off by itself
    };
    // A second tap while the aim animation still plays comes too early to fire; the hold still does.
    for (const Case c : {Case{"second tap", 0.8f}, Case{"held 2 s", -1}, Case{"second tap too early", 0.2f}}) {
        SCOPED_TRACE(c.how);
        const int before = ItemManager::Instance().getItemNumById(kRocket);
        // These are shared with the lambdas above and have to be cleared, or the last case's
        // rocket and burst would satisfy this one.
        flying = nullptr;
        booms = 0;
        giveUps = 0;

        Tap("item_1");
        // The held case also waits 0.8 s here, so that the aiming state is looked at before the
        // hold runs out.
        Wait(c.secondTapAt >= 0 ? c.secondTapAt : 0.8f);
        // The button holds and the role keeps aiming.
        EXPECT_TRUE(button->GetIsCatchGrenades());
        EXPECT_TRUE(roles->IsRunning(RoleActionType::E_RPG_Aim));
        EXPECT_EQ(giveUps, 0);

        if (c.secondTapAt >= 0) Tap("item_1");
        // The short limit proves that the second tap fired the rocket: had it been ignored at 0.8
        // s, the 2 s hold would set the rocket off about 1.2 s later, past the 0.5 s allowed. The
        // hold and the early tap get 2 s, enough for the hold to end.
        ASSERT_TRUE(RunUntil(launched, c.secondTapAt >= 0.6f ? 0.5f : 2.0f)) << "no rocket left the launcher";
        const Vector3 sight = bus.ask<ev::GETSIGHTPOINT>().value_or(Vector3{});
        EXPECT_LT(Vector3::Distance(flying->m_target, sight), 0.5f) << "aimed at the sight point";
        EXPECT_FALSE(button->GetIsCatchGrenades());
        EXPECT_EQ(ItemManager::Instance().getItemNumById(kRocket), before - 1);
        // Listens on this rocket's own events, so it is subscribed anew in each case. The position
        // is noted inside the handler, at the moment of the burst.
        const Subscription burst = flying->gameObject().Events().listen<ev::EXPLOSION_CREATE>(
            [&](DamageType, ItemUseData&) {
                boomAt = flying->transform().position();
                ++booms;
            });

        ASSERT_TRUE(RunUntil([&] { return booms > 0; }, 4.0f)) << "the rocket never burst";
        EXPECT_LT(Vector3::Distance(boomAt, sight), 2.5f) << "it bursts at the sight point";
        EXPECT_EQ(giveUps, 0);
        // Back into cover, and the button ready again after its cooldown.
        ASSERT_TRUE(RunUntil([&] { return !button->m_isCoolingTime; }, 4.0f));
        // Once the cooldown is over neither rocket action may still run, as the next case begins
        // with a new aim.
        EXPECT_FALSE(roles->IsRunning(RoleActionType::E_RPG_Aim));
        EXPECT_FALSE(roles->IsRunning(RoleActionType::E_RPG_Fire));
    }
}

TEST_F(BattleControlsTest, EnemyShotsShowTheirStreaksLevelToWhereTheyStopForAMoment) {
    Play();
    // Each new streak of any enemy: level from its gun towards the player, ending on the first
    // thing an enemy bullet stops at, or at its range.
    Ref<TracerLine> last;
    std::map<const TracerLine*, Vector3> ends;
    int streaks = 0;
    // Ends after eight streaks or 30 s of play, whichever comes first; the count is asserted after
    // the loop, so a quiet battle fails and does not pass unchecked.
    for (float t = 0; t < 30.0f && streaks < 8; t += kFrame) {
        Engine::Instance().Step(kFrame);
        for (const auto& enemy : EnemyBornManager::Instance()->GetActiveEnemys()) {
            Shooter* gun = enemy->gameObject().GetComponentInChildren<Shooter>(true);
            TracerLine* streak = gun ? gun->tracer() : nullptr;
            if (!streak || !streak->shown()) continue;
            // A new shot moves the streak's end.
            const Vector3 from = streak->from();
            const Vector3 end = streak->to();
            // A streak not met before starts from the zero vector in the map, so its first end
            // point counts as new. While the end stays the same it is the same shot still showing,
            // and is skipped.
            Vector3& before = ends[streak];
            if (end == before) continue;
            before = end;
            ++streaks;
            SCOPED_TRACE(streaks);
            EXPECT_LT(Vector3::Distance(from, gun->transform().position()), 1.0f) << "from the gun";
            const Vector3 dir = (end - from).Normalized();
            // 0.2 allows a slope of about 11.5 degrees up or down.
            EXPECT_LT(std::abs(dir.y), 0.2f) << "level, not into the sky";
            // Repeats the bullet's path from the streak's own start with the layers that stop
            // enemy fire. It is done in the frame the streak is first seen, before what it hit can
            // move on. With no hit the end has to lie at the full range.
            const auto stop = Physics::Raycast(from, dir, HitScanBullet::kDefaultRange, Layers::Get().EnemyBlockers);
            const Vector3 expected = stop ? stop->point : from + dir * HitScanBullet::kDefaultRange;
            EXPECT_LT(Vector3::Distance(end, expected), 0.05f) << end.x << "," << end.y << "," << end.z;
            last = Ref<TracerLine>(streak);
        }
    }
    ASSERT_GE(streaks, 8) << "the enemies hardly fired";
    // Gone a moment later, sooner than that gun fires again.
    Wait(TracerLine::kShowSeconds + 2 * kFrame);
    // Checked before it is used, so a streak destroyed during the wait fails here and is not read.
    ASSERT_TRUE(static_cast<bool>(last));
    EXPECT_FALSE(last->shown());
}

TEST_F(BattleControlsTest, TheZoomButtonTakesTheSniperScopeOffAndOn) {
    // Slot 0 is the weapon in hand at the start, so no swap is needed to reach the scope.
    ASSERT_TRUE(PlayerDataManager::GetInstance().ChangeWeaponInPackage(0, kSniper));
    Play();
    auto* zoom = WidgetPart<Button>("zoomButton");
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(Camera(), nullptr);
    EXPECT_FALSE(zoom->interactable()) << "from cover the fire button stands up";

    // The first tap of the fire button from cover stands the role up into the scope.
    Tap("fireButton");
    // Both are awaited together: the view has to be in the scope and the zoom button ready before
    // it is tapped.
    ASSERT_TRUE(RunUntil([&] { return Camera()->IsFirstPerson() && zoom->interactable(); }, 2.0f));
    EXPECT_TRUE(ScopeShown());

    Tap("zoomButton");
    Wait(0.5f);
    EXPECT_FALSE(Camera()->IsFirstPerson());
    EXPECT_FALSE(ScopeShown());

    Tap("zoomButton");
    Wait(0.5f);
    EXPECT_TRUE(Camera()->IsFirstPerson());
    EXPECT_TRUE(ScopeShown());
    auto* sway = GameObject::Find("Player", true)->GetComponent<SniperSway>();
    ASSERT_NE(sway, nullptr);
    EXPECT_TRUE(sway->m_IsShakeSnip) << "a scoped sniper rifle sways";

    // Back into cover the scope closes and the sway stops.
    Tap("crouchButton");
    Wait(0.5f);
    EXPECT_FALSE(ScopeShown());
    // The sway is checked apart from the crosshair, as each has its own state and one could stay
    // on without the other.
    EXPECT_FALSE(sway->m_IsShakeSnip);
    EXPECT_FALSE(zoom->interactable());
}

TEST_F(BattleControlsTest, TheZoomButtonShowsOnlyForASniperRifle) {
    Play();
    auto* image = WidgetPart<Image>("zoomButton");
    ASSERT_NE(image, nullptr);
    Wait(0.2f);
    // The button is hidden by its alpha while the object remains, so it also has to be closed to
    // touches, which the next check covers.
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_FALSE(WidgetPart<Button>("zoomButton")->interactable());
}

TEST_F(BattleControlsTest, SpecialAmmunitionIsLoadedFiredAndPutBack) {
    Play();
    SpecialBulletButtonPress* special = nullptr;
    AddBulletButtonPress* reload = nullptr;
    // A failed ASSERT inside the helper leaves only the helper; this wrapper ends the test as
    // well, before the null pointers are used.
    ASSERT_NO_FATAL_FAILURE(AmmoButtons(special, reload));
    // Taken from the weapon in hand, so that the clips added are ones this weapon can load.
    const int clipItem = player_->GetCurWeapon().BulletItem()->item_ID;
    ItemManager::Instance().AddItem(clipItem, 2);
    // The items came in after the scene was loaded, so the button has to be told to count them
    // again.
    EventBus::Global().send<ev::UPDATESPECIALBULLET>();
    ASSERT_EQ(special->m_BulletClipnum, 2);

    Tap("ReloadSpecialBullet");
    // Bullets in the special clip are not enough; the reload must be over too, or the tap on the
    // fire button could fall within it.
    ASSERT_TRUE(RunUntil([&] { return special->m_CurBulletnum > 0 && !reload->getAddBulletStatus(); }, 6.0f))
        << "the special clip never came in";
    EXPECT_TRUE(special->IsLoadSpecialBullet());
    EXPECT_EQ(special->m_BulletClipnum, 1);
    const int specialBefore = special->m_CurBulletnum;
    const int normalBefore = reload->getCurrentBullet();

    Tap("fireButton");  // stands up
    Wait(0.5f);
    // The tap before only stood the role up, so this is the first that can spend a bullet.
    Tap("fireButton");
    Wait(0.3f);
    EXPECT_LT(special->m_CurBulletnum, specialBefore) << "special bullets are spent";
    EXPECT_EQ(reload->getCurrentBullet(), normalBefore) << "the normal clip is left alone";
    const auto counter = [] { return Widget("addBulletButton")->transform().Find("bulletNum")->GetComponent<Text>()->text; };
    const auto count = [](int n) { return std::to_string(n) + "/"; };
    // rfind from position 0 tests for a prefix. The slash belongs to it, so that a count of 2 does
    // not match a text starting with "29/".
    EXPECT_EQ(counter().rfind(count(special->m_CurBulletnum), 0), 0u) << counter();
    EXPECT_EQ(Widget("ReloadSpecialBullet")->transform().Find("bulletClipNum")->GetComponent<Text>()->text, "1");

    // The reload button takes the normal ammunition back, though its clip is full.
    Tap("addBulletButton");
    // Checked straight after the tap with no wait: going back to the normal clip takes no reload.
    EXPECT_FALSE(special->IsLoadSpecialBullet());
    EXPECT_EQ(counter().rfind(count(normalBefore), 0), 0u) << counter();
}

TEST_F(BattleControlsTest, EnemyFireWearsTheCoverWallDownAndBreaksIt) {
    Play();
    GameObject* cover = GameObject::Find(kFirstCover, true);
    ASSERT_NE(cover, nullptr);
    // The wall is six pieces; shots at its middle strike the lower middle one.
    Transform* wallT = cover->transform().FindDeep("break_3");
    ASSERT_NE(wallT, nullptr);
    auto* wall = wallT->GetComponent<BlindageDamage>();
    ASSERT_NE(wall, nullptr);
    EXPECT_FLOAT_EQ(wall->m_maxHp, kLevel1BarrierHp);

    // The level's first enemy lends its gun to shots fired straight at the wall.
    GameObject* enemy = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto& live = EnemyBornManager::Instance()->GetActiveEnemys();
            enemy = live.empty() ? nullptr : &live.front()->gameObject();
            return enemy != nullptr;
        },
        10.0f));
    ASSERT_NE(enemy->GetComponent<EnemyModel>(), nullptr);
    // Six units in front of the cover along +z and 0.6 up; the bullets fly back along -z.
    const Vector3 wallFront = cover->transform().position() + Vector3{0, 0.6f, 6.0f};
    int shots = 0;
    float firstHp = -1;
    // The cap ends the loop if the wall never wears down; the assertion after it then fails.
    while (!wall->broken() && shots < 2000) {
        GameObject* bullet = BattlePool::Spawn(Shooter::kEnemyBullet, wallFront,
                                                    Quaternion::LookRotation(Vector3{0, 0, -1}));
        ASSERT_NE(bullet, nullptr);
        bullet->Events().send<ev::CREATE_BULLET>(enemy, 1);
        // Read before any engine step, so the first bullet must already have struck while
        // CREATE_BULLET was being sent.
        if (++shots == 1) firstHp = wall->m_currentHp;
        // A frame after every fifth shot lets the engine carry on with what the shots have
        // started.
        if (shots % 5 == 0) Engine::Instance().Step(kFrame);
    }
    EXPECT_LT(firstHp, kLevel1BarrierHp) << "one shot wears the wall";
    ASSERT_TRUE(wall->broken());
    // The wall has to wear down over several shots and not break at the first.
    EXPECT_GT(shots, 1);
    EXPECT_FALSE(wallT->gameObject().activeSelf()) << "the broken piece goes away";
    EXPECT_FALSE(cover->transform().FindDeep("break_4")->gameObject().activeSelf()) << "with the piece above it";
    EXPECT_TRUE(cover->transform().FindDeep("break_1")->gameObject().activeSelf()) << "the others stand";
    EXPECT_TRUE(cover->activeInHierarchy()) << "the cover point stays";
}

TEST_F(BattleControlsTest, TheFirstArrivalTurnsThePlayerToTheLevelsCentre) {
    Play();
    GameObject* centre = EventBus::Global().ask<ev::BATTLEGROUNDCENTER>().value_or(nullptr);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->name(), "CenterPoint_1");
    GameObject* root = GameObject::Find("Player", true);
    ASSERT_NE(root, nullptr);
    const Vector3 to = centre->transform().position() - root->transform().position();
    const Vector3 facing = root->transform().forward();
    // Height is left out of both vectors, as the centre may lie higher or lower than the player.
    // Their dot product over the product of their lengths is the cosine of the angle between them,
    // and 3 degrees asks for more than about 0.9986.
    const float cosine = (to.x * facing.x + to.z * facing.z) /
                         (std::sqrt(to.x * to.x + to.z * to.z) * std::sqrt(facing.x * facing.x + facing.z * facing.z));
    EXPECT_GT(cosine, std::cos(3.0f * 3.14159265f / 180.0f)) << "the root looks at the centre";
}


// A finger on the free middle of the screen moved by `dy` canvas pixels (down positive).
void DragAim(float dy) {
    const Vector2 from{640, 260};
    Input::Push(InputEvent::Down(kAimFinger, from));
    // The finger's first frame only sets the base point, so the move needs a frame of its own.
    // Both events in one frame could leave the view where it was.
    Engine::Instance().Step(kFrame);
    Input::Push(InputEvent::Move(kAimFinger, {from.x, from.y + dy}));
    Engine::Instance().Step(kFrame);
    Input::Push(InputEvent::Up(kAimFinger, {from.x, from.y + dy}));
    Engine::Instance().Step(kFrame);
}

const Transform& View() { return Camera::main()->transform(); }

TEST_F(BattleControlsTest, ADragUpLooksUpAndADragDownLooksDown) {
    Play();
    // The pitch carries over from case to case. Measured from the start, the finger's sum goes 60
    // up, level, 60 down and 60 up again, so each drag is compared only with the view just before
    // it.
    const struct {
        float dy;
        bool up;
    } cases[] = {{-60, true}, {60, false}, {60, false}, {-120, true}};
    for (const auto& c : cases) {
        const float before = View().forward().y;
        DragAim(c.dy);
        const float after = View().forward().y;
        if (c.up) {
            EXPECT_GT(after, before + 0.02f) << "a drag of " << c.dy;
        } else {
            EXPECT_LT(after, before - 0.02f) << "a drag of " << c.dy;
        }
    }
}

// The flash plays at the front of the weapon in the role's hand, and the streak runs from there
// to where the view points, not from the eye.
TEST_F(BattleControlsTest, TheFlashAndTheStreakLeaveFromTheHeldWeapon) {
    Play();
    GameObject* gun = GameObject::Find("Player/Police/rightHand/playerGun", true);
    ASSERT_NE(gun, nullptr);
    Transform* muzzle = gun->transform().Find("muzzle");
    ASSERT_NE(muzzle, nullptr);
    const auto* model = gun->GetComponent<MeshRenderer>();
    ASSERT_NE(model, nullptr);
    // The middle of the model's front face: half its depth along local z from the box centre,
    // carried into world space.
    const Vector3 front = gun->transform().TransformPoint(model->center + Vector3{0, 0, 0.5f * model->size.z});
    EXPECT_LT(Vector3::Distance(muzzle->position(), front), 0.01f) << "at the front of the weapon held";

    Tap("fireButton");  // stands up
    Wait(0.5f);
    TracerLine& streak = TracerLine::Of(muzzle->gameObject(), "BulletLine");
    const Vector2 fire = RectTransform::CanvasRectOf(*Widget("fireButton")).center();
    // The finger stays down, so shots go on until a streak shows. RunUntil stops in that very
    // frame, and the eye, the muzzle and the streak are all read from it.
    Input::Push(InputEvent::Down(kFinger, fire));
    ASSERT_TRUE(RunUntil([&] { return streak.shown(); }, 2.0f)) << "no streak for a shot";
    const Vector3 eye = View().position();
    const Vector3 ahead = View().forward();
    EXPECT_LT(Vector3::Distance(streak.from(), muzzle->position()), 0.01f) << "the streak starts at the muzzle";
    EXPECT_GT(Vector3::Distance(streak.from(), eye), 1.0f) << "well away from the eye";
    const hl::Camera* cam = hl::Camera::main();
    const Vector3 seen = cam->WorldToScreenPoint(muzzle->position());
    // The depth is tested first because a point behind the camera can also give x and y that fall
    // inside the screen.
    EXPECT_GT(seen.z, 0.0f);
    EXPECT_TRUE(seen.x > 0 && seen.x < cam->pixelWidth() && seen.y > 0 && seen.y < cam->pixelHeight())
        << "the muzzle shows in the view, at " << seen.x << "," << seen.y;
    // It ends where the crosshair points: on the view's own line.
    const Vector3 toEnd = (streak.to() - eye).Normalized();
    // The end is measured from the eye, not along the streak, which starts to one side and so runs
    // at an angle to the view. 2 degrees asks for a cosine above about 0.9994.
    EXPECT_GT(Vector3::Dot(toEnd, ahead), std::cos(2.0f * 3.14159265f / 180.0f));
    GameObject* flash = muzzle->Find("MuzzleFlash") ? &muzzle->Find("MuzzleFlash")->gameObject() : nullptr;
    ASSERT_NE(flash, nullptr) << "the flash plays at the muzzle";
    EXPECT_TRUE(flash->GetComponent<ParticleEffect>()->isPlaying());
    Input::Push(InputEvent::Up(kFinger, fire));
    Wait(0.2f);
}

// A player bullet's attack with the weapon in hand, as the receivers reckon it.
float PlayerAttack(PlayerData& player) {
    // No bullet flies: a hit by the player is made up by hand and put through the attack
    // reckoning, which fills `stu`. The difference between two calls is then due to the ammunition
    // loaded between them.
    DamageInfo shot(&player.gameObject(), DamageType::PlayerBullet, nullptr, 0);
    AttackStu stu;
    BattleUtil::Instance().GetAttackStu(shot, stu);
    return stu.attack;
}

TEST_F(BattleControlsTest, TheSpecialClipAddsItsDamageOverTheNormalClips) {
    Play();
    SpecialBulletButtonPress* special = nullptr;
    AddBulletButtonPress* reload = nullptr;
    ASSERT_NO_FATAL_FAILURE(AmmoButtons(special, reload));
    HeroWeaponData& weapon = player_->GetCurWeapon();
    const SpecialBulletItem* clip = weapon.BulletItem();
    ASSERT_NE(clip, nullptr);
    // A clip with no fixed damage would leave the first part of the sum below untested.
    ASSERT_GT(clip->fixed_damage, 0);
    ItemManager::Instance().AddItem(clip->item_ID, 1);
    EventBus::Global().send<ev::UPDATESPECIALBULLET>();
    const float normal = PlayerAttack(*player_);

    Tap("ReloadSpecialBullet");
    ASSERT_TRUE(RunUntil([&] { return special->m_CurBulletnum > 0 && !reload->getAddBulletStatus(); }, 6.0f));
    const float loaded = PlayerAttack(*player_);
    // With a fixed damage of 10, a power of 100 and a share of 0.2, the clip would add 10 + 20 =
    // 30.
    EXPECT_NEAR(loaded - normal, clip->fixed_damage + weapon.Weapon_fire_power() * clip->Percent_damage, 0.01f)
        << "what the clip costs: its fixed and its share of the weapon's power";

    // The reload button takes the normal ammunition back, and with it the normal damage.
    Tap("addBulletButton");
    EXPECT_FLOAT_EQ(PlayerAttack(*player_), normal);
}

TEST_F(BattleControlsTest, TheReloadCountdownShowsOnlyWhileAReloadRuns) {
    Play();
    auto* reload = WidgetPart<AddBulletButtonPress>("addBulletButton");
    ASSERT_NE(reload, nullptr);
    Text* countdown = Widget("addBulletButton")->transform().Find("addbullet_text")->GetComponent<Text>();
    EXPECT_EQ(countdown->text, "");
    Tap("fireButton");  // stands up
    Wait(0.5f);
    const Vector2 fire = RectTransform::CanvasRectOf(*Widget("fireButton")).center();
    Input::Push(InputEvent::Down(kFinger, fire));
    Wait(0.5f);
    Input::Push(InputEvent::Up(kFinger, fire));
    Wait(0.2f);
    // The reload below needs a clip with room in it, so this has to hold before the button is
    // tapped.
    ASSERT_LT(reload->getCurrentBullet(), reload->m_maxBullet) << "shots were fired";

    Tap("addBulletButton");
    Wait(0.3f);
    ASSERT_TRUE(reload->getAddBulletStatus()) << "the reload runs";
    EXPECT_NE(countdown->text, "") << "its countdown shows";
    ASSERT_TRUE(RunUntil([&] { return !reload->getAddBulletStatus(); }, 6.0f));
    // Gives the text a few frames to follow the end of the reload.
    Wait(0.2f);
    EXPECT_EQ(reload->getCurrentBullet(), reload->m_maxBullet);
    EXPECT_EQ(countdown->text, "") << "no stale countdown once the clip is in";
}

// The box of a renderer, sampled through, as screen points the camera sees.
std::vector<Vector3> SeenPoints(const MeshRenderer& mesh) {
    // Takes 5 x 9 x 5 points through the box, more along its height. The factors run from -0.5 to
    // 0.5, so the faces and corners are among them.
    std::vector<Vector3> out;
    const hl::Camera* cam = hl::Camera::main();
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 8; ++j)
            for (int k = 0; k <= 4; ++k) {
                const Vector3 local = mesh.center + Vector3{mesh.size.x * (i / 4.0f - 0.5f), mesh.size.y * (j / 8.0f - 0.5f),
                                                            mesh.size.z * (k / 4.0f - 0.5f)};
                const Vector3 s = cam->WorldToScreenPoint(mesh.transform().TransformPoint(local));
                // Points behind the camera or above or below the screen are dropped. x is not
                // limited: a point past the left or right edge stays in the list and still counts
                // as out of the middle.
                if (s.z > 0 && s.y >= 0 && s.y <= cam->pixelHeight()) out.push_back(s);
            }
    return out;
}

// Standing and crouched, looking straight, to the turning limits and up and down, the figure
// keeps out of the middle third of the view; crouching takes view and figure down.
TEST_F(BattleControlsTest, TheFigureKeepsToTheSideAndCrouchingLowersViewAndFigure) {
    Play();
    GameObject* body = GameObject::Find("Player/Police/ZJ001", true);
    ASSERT_NE(body, nullptr);
    const auto* mesh = body->GetComponent<MeshRenderer>();
    const auto top = [&] { return body->transform().TransformPoint(mesh->center + Vector3{0, 0.5f * mesh->size.y, 0}).y; };
    // The first seen point decides the side and the rest must stay on it: at a width of 1280, left
    // of about 427 or right of about 853. The side is chosen anew in each call, so the check holds
    // over either shoulder. With no point in view it passes, which is why the number of points is
    // tested separately.
    const auto keepsAside = [&](const char* when) {
        const float width = Camera::main()->pixelWidth();
        const std::vector<Vector3> seen = SeenPoints(*mesh);
        if (seen.empty()) return;
        // All of it on one side of the middle third.
        const bool left = seen.front().x < width / 2;
        for (const Vector3& s : seen) {
            if (left) {
                ASSERT_LT(s.x, width / 3) << when << ": the figure at " << s.x << "," << s.y;
            } else {
                ASSERT_GT(s.x, width * 2 / 3) << when << ": the figure at " << s.x << "," << s.y;
            }
        }
    };
    // The view swings round the root as it turns: its height is the root's.
    const Transform& pivot = GameObject::Find("CameraRoot", true)->transform();
    ASSERT_TRUE(player_->IsCrouched()) << "in cover after the run in";
    Wait(0.5f);
    // The heights in cover are the base for the comparisons after standing up and after crouching
    // again.
    const float crouchedEye = pivot.position().y;
    const float crouchedTop = top();
    keepsAside("crouched");

    Tap("fireButton");  // stands up
    Wait(0.6f);
    ASSERT_FALSE(player_->IsCrouched());
    // View and figure have to rise by the same amount; if only one moved, the figure would shift
    // up or down in the picture.
    EXPECT_NEAR(pivot.position().y - crouchedEye, PlayerData::kCrouchDrop, 0.01f) << "standing the view is higher";
    EXPECT_NEAR(top() - crouchedTop, PlayerData::kCrouchDrop, 0.05f) << "and so is the figure";
    keepsAside("standing");
    EXPECT_GT(SeenPoints(*mesh).size(), 20u) << "the figure shows, at the side";
    // To the turning limits and up and down (a long drag is clamped at the limit).
    for (float dx : {-900.0f, 1800.0f}) {
        Input::Push(InputEvent::Down(kAimFinger, {640, 260}));
        Engine::Instance().Step(kFrame);
        for (int i = 1; i <= 6; ++i) {
            // Six moves with a frame after each, so the view turns in stages as under a real
            // finger. The touch may run past the edge of the canvas, as the drag began inside it.
            Input::Push(InputEvent::Move(kAimFinger, {640 + dx * i / 6.0f, 260}));
            Engine::Instance().Step(kFrame);
        }
        Input::Push(InputEvent::Up(kAimFinger, {640 + dx, 260}));
        Engine::Instance().Step(kFrame);
        keepsAside("turned");
        for (float dy : {-400.0f, 800.0f}) {
            DragAim(dy);
            keepsAside("looking up or down");
        }
        // Brings the view up from its low end before the next turn sideways.
        DragAim(-400);
    }

    Tap("crouchButton");
    Wait(0.6f);
    ASSERT_TRUE(player_->IsCrouched());
    // The view is still turned here, yet the height must match the first one, because the pivot
    // does not move when the view swings round it.
    EXPECT_NEAR(pivot.position().y, crouchedEye, 0.01f) << "down again";
    EXPECT_NEAR(top(), crouchedTop, 0.01f);
    keepsAside("crouched again, turned");

    // At the next cover on the right, where the camera has gone over the other shoulder.
    const Vector3 from = player_->transform().position();
    Tap("rightDirection");
    // Three units away shows that the run has begun; the wait after it leaves time to arrive and
    // for the camera to settle.
    ASSERT_TRUE(RunUntil([&] { return Vector3::Distance(player_->transform().position(), from) > 3.0f; }, 5.0f));
    Wait(3.0f);
    keepsAside("crouched at the next cover");
    EXPECT_GT(SeenPoints(*mesh).size(), 20u) << "the figure shows there too";
    Tap("fireButton");
    Wait(0.6f);
    keepsAside("standing at the next cover");
}

}  // namespace
}  // namespace hl
