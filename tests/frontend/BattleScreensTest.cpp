// The battle's own screens on the desktop, from the shipped assets: the battle interface over
// level 1, and the boards that end a battle, drawn frame by frame as the window draws them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameShotFixture.h"
#include "arena/GameStatistics.h"
#include "battle/result/DropItemDataManger.h"
#include "battle/result/ReBornManager.h"
#include "battle/result/SucessBoardManager.h"
#include "battle/spawner/EnemyBornManager.h"
#include "combat/items/Grenades.h"
#include "data/EventName.h"
#include "enemies/model/EnemyModel.h"
#include "frontend/view/BattleView.h"
#include "frontend/view/SceneView.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderData.h"
#include "profile/PlayerDataManager.h"
#include "profile/shop/AddObjectManager.h"
#include "profile/items/ItemManager.h"
#include "profile/shop/BuyItemTips.h"
#include "data/tables/Tables.h"
#include "platform/Time.h"
#include "platform/scene/SceneManager.h"

using namespace hl;
using namespace hl::gfx;
using hl::test::Pixel;

namespace {

constexpr int kLevel = 1;

bool Near(Pixel p, int r, int g, int b, int tolerance = 12) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

class BattleScreens : public hl::test::GameShotFixture {
protected:
    // Level 1 in the yard with its battle interface up; false without GL.
    bool StartBattle() {
        if (!Start("PlayScene_Yard", kLevel)) return false;
        EXPECT_TRUE(FramesUntil([] { return Showing("fireButton"); }, 1800)) << "no battle interface";
        return true;
    }
    static bool Showing(const char* nameOrPath) { return Lookup(nameOrPath) != nullptr; }
    static Button* ButtonOf(const char* nameOrPath) {
        GameObject* go = Lookup(nameOrPath, true);
        return go ? go->GetComponent<Button>() : nullptr;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // The first enemy the level sends, waited for in game time; null when none comes in a minute.
    static EnemyModel* FirstEnemy() {
        EnemyBornManager* spawner = EnemyBornManager::Instance();
        if (!spawner || !StepsUntil([spawner] { return !spawner->GetActiveEnemys().empty(); }, 60 * 60)) return nullptr;
        return spawner->GetActiveEnemys().front()->gameObject().GetComponent<EnemyModel>();
    }

    // The board a won level 1 opens, with its three tasks done and a grenade picked up.
    void OpenSuccessBoard() {
        GameStatistics::SetKillAllEnemy();
        GameStatistics::addHitHeadCount(1, 1);
        GameStatistics::setHpPercent(100);
        DropItemDataManger::Instance().AddDropRealItemNumByType(401, 2);
        GameObject* board = GameObject::Find(SucessBoardManager::kBoardName, true);
        ASSERT_NE(board, nullptr);
        board->SetActive(true);
    }
};

constexpr int kStar[] = {0xFF, 0xD2, 0x4A};   // the stars' own colour
constexpr int kBoard[] = {0x1E, 0x2A, 0x3A};  // the success board's

}  // namespace

TEST_F(BattleScreens, TheSuccessBoardRevealsItsStarsOneByOneOverItsLoot) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    OpenSuccessBoard();
    const char* stars[] = {"awardNode_1", "awardNode_2", "awardNode_3"};
    Frames(2);
    ASSERT_TRUE(Capture("success_open"));
    for (const char* star : stars) {
        EXPECT_FALSE(Showing(star)) << star;
        EXPECT_TRUE(Near(AtCentreOf(star, true), kBoard[0], kBoard[1], kBoard[2])) << star << " before its turn";
    }
    // The first star after a second, then one every 0.35 s.
    Seconds(1.1f);
    ASSERT_TRUE(Showing(stars[0]));
    EXPECT_FALSE(Showing(stars[1]));
    // A star, not the square it stands in (before its sparkle starts): between its two lower
    // points the board shows.
    ASSERT_TRUE(Capture("success_first_star"));
    const hl::Rect first = RectTransform::CanvasRectOf(*GameObject::Find(stars[0]));
    EXPECT_TRUE(Near(At({first.center().x, first.y + first.height - 4}), kBoard[0], kBoard[1], kBoard[2]));
    EXPECT_TRUE(Near(AtCentreOf(stars[0]), kStar[0], kStar[1], kStar[2]));
    Seconds(0.8f);
    ASSERT_TRUE(Capture("success_stars"));
    for (const char* star : stars) {
        ASSERT_TRUE(Showing(star)) << star;
        EXPECT_TRUE(Near(AtCentreOf(star), kStar[0], kStar[1], kStar[2])) << star;
    }
    // The grenades picked up in the battle have their cell in the loot list, icon and all.
    Transform* list = GameObject::Find(SucessBoardManager::kBoardName)->transform().Find(SucessBoardManager::kDropList);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 1);
    GameObject& cell = list->GetChild(0)->gameObject();
    // The grenade's own picture: its body at the icon's centre.
    Transform* icon = cell.transform().Find("icon/picture:item_grenade/body");
    ASSERT_NE(icon, nullptr);
    const hl::Color iconColor = icon->gameObject().GetComponent<hl::Image>()->color();
    const Vector2 at = RectTransform::CanvasRectOf(icon->gameObject()).center();
    EXPECT_TRUE(Near(At({at.x, at.y}), static_cast<int>(iconColor.r * 255), static_cast<int>(iconColor.g * 255),
                     static_cast<int>(iconColor.b * 255), 4));
}

TEST_F(BattleScreens, ASkippedAdvertDoublesNothingAndOneWatchedToTheEndDoubles) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    OpenSuccessBoard();
    // The board pays at once; its buttons wake after 4.5 s.
    Seconds(4.7f);
    // The hero's first level-up board, over the success board, closed first.
    ASSERT_TRUE(Showing("MessageBoard")) << "the level-up board";
    Tap("okButton");
    Frames(2);
    PlayerDataManager& profile = PlayerDataManager::GetInstance();
    const int paid = profile.GoldMoney();
    Button* twice = ButtonOf("rewNext");
    ASSERT_NE(twice, nullptr);
    ASSERT_TRUE(twice->IsInteractable());

    Tap("rewNext");
    Frames(2);
    ASSERT_TRUE(Showing("ServiceCards/advert")) << "the advert card";
    ASSERT_TRUE(Capture("success_advert"));
    EXPECT_TRUE(Near(AtCentreOf("ServiceCards/advert/card"), 0x21, 0x29, 0x38, 6)) << "the card over the board";
    EXPECT_FALSE(twice->IsInteractable()) << "one video at a time";
    Tap("advertSkip");
    Frames(2);
    EXPECT_FALSE(Showing("ServiceCards/advert"));
    EXPECT_EQ(profile.GoldMoney(), paid) << "a skipped advert pays nothing";
    EXPECT_TRUE(twice->IsInteractable()) << "and leaves the doubled reward to be had";

    Tap("rewNext");
    Seconds(5.2f);
    EXPECT_FALSE(Showing("ServiceCards/advert"));
    EXPECT_GT(profile.GoldMoney(), paid) << "a watched advert pays the coins again";
    EXPECT_FALSE(twice->IsInteractable()) << "once";
    ASSERT_TRUE(Capture("success_doubled"));
}

TEST_F(BattleScreens, TheFailureBoardShowsWhichRoadsAreOpen) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    EventBus::Global().send<ev::POPFAILBOARD>();
    Frames(3);
    ASSERT_TRUE(Showing("resultFailImage"));
    ASSERT_TRUE(Capture("failure_board"));
    // Level 1 keeps the equipment road shut: its button is drawn dimmed beside the open ones.
    Button* equip = ButtonOf("resultFailImage/gotoEquipButton");
    ASSERT_NE(equip, nullptr);
    EXPECT_FALSE(equip->IsInteractable());
    const Pixel open = AtCentreOf("resultFailImage/gotoWeaponButton");
    const Pixel shut = AtCentreOf("resultFailImage/gotoEquipButton");
    EXPECT_TRUE(Near(open, 0x3A, 0x6E, 0xA5, 4));
    EXPECT_LT(shut[2] + 40, open[2]) << "the shut road stands out";
}

TEST_F(BattleScreens, AGrenadeIsAimedThrownAndBurstsInTheView) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectItem, 401, 5});
    EventBus::Global().send<ev::PLAYERDATACHANGE>();
    Seconds(3);  // settled at the first cover
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto onCanvas = [cam](const Vector3& world) {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return Vec2{s.x, 720 - s.y};
    };
    // Anything of `pred` within two pixels of p.
    auto near = [this](Vec2 p, auto pred) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (pred(At({p.x + dx, p.y + dy}))) return true;
        return false;
    };

    Tap("item_2");
    Seconds(0.5f);
    ASSERT_TRUE(Capture("grenade_aim"));
    Grenades* inHand = nullptr;
    for (GameObject* root : Engine::Instance().scene().roots())
        for (Grenades* g : root->GetComponentsInChildren<Grenades>())
            if (!g->m_IsThrow) inHand = g;
    ASSERT_NE(inHand, nullptr) << "no grenade in the hand";
    const Vector3 from = inHand->m_core ? inHand->m_core->position() : inHand->transform().position();
    const Vector3 to = EventBus::Global().ask<ev::GETSIGHTPOINT>().value_or(Vector3{});
    for (float t : {0.3f, 0.5f, 0.7f}) {
        const Vec2 p = onCanvas(LobPoint(from, to, inHand->lobHeight, t));
        EXPECT_TRUE(near(p, [](Pixel c) { return c[1] > 180 && c[0] < 130 && c[2] < 150; }))
            << "the lob at " << t << " (" << p.x << "," << p.y << ")";
    }

    Tap("item_2");
    auto burst = [] {
        for (GameObject* root : Engine::Instance().scene().roots())
            for (ParticleEffect* fx : root->GetComponentsInChildren<ParticleEffect>())
                if (fx->isPlaying() && IsExplosion(fx->effect) && fx->time() > 0.15f) return fx;
        return static_cast<ParticleEffect*>(nullptr);
    };
    ASSERT_TRUE(FramesUntil(burst, 300)) << "no explosion";
    ASSERT_TRUE(Capture("grenade_burst"));
    const Vec2 fireball = onCanvas(burst()->transform().position() + Vector3{0, 0.5f, 0});
    EXPECT_TRUE(near(fireball, [](Pixel c) { return c[0] > c[1] + 50 && c[0] > c[2] + 60; }))
        << "a fireball at " << fireball.x << "," << fireball.y;
    // The button cools down: its dark cover drains from the top, so its foot is still dark.
    const hl::Rect button = RectTransform::CanvasRectOf(*GameObject::Find("item_2"));
    const Pixel top = At({button.x + 8, button.y + 5});
    const Pixel foot = At({button.x + 8, button.y + button.height - 5});
    EXPECT_LT(foot[0] + foot[1] + foot[2] + 60, top[0] + top[1] + top[2]);
}

TEST_F(BattleScreens, AKillShowsTheComboAndAKillBannerThatGrowsAndFades) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    EnemyModel* enemy = FirstEnemy();
    ASSERT_NE(enemy, nullptr) << "no enemy came";
    GameObject* banner = GameObject::Find("killBanner");
    ASSERT_NE(banner, nullptr);
    // Where the banner's background reaches only once it has grown to its full size (taken
    // before any kill, at its full size).
    const hl::Rect full = RectTransform::CanvasRectOf(banner->transform().Find("bg")->gameObject());
    const Vec2 rim{full.x + 12, full.center().y};

    EventBus::Global().send<ev::ENEMYDEAD_SHOW>(*enemy, 0);
    Frames(3);
    ASSERT_TRUE(Capture("kill_start"));
    const hl::Rect combo = RectTransform::CanvasRectOf(*GameObject::Find("combo"));
    EXPECT_TRUE(Near(At({combo.x + 4, combo.y + 4}), 0x1B, 0x28, 0x36, 6)) << "the combo shows at once";
    EXPECT_FALSE(Near(At(rim), 0, 0, 0, 6)) << "the banner starts small";
    Seconds(0.9f);
    ASSERT_TRUE(Capture("kill_full"));
    EXPECT_TRUE(Near(At(rim), 0, 0, 0, 20)) << "grown to its full size, its background all but opaque";
    // The first kill's plate, with its words on it in gold.
    const hl::Rect picture = RectTransform::CanvasRectOf(*Lookup("killBanner/Dead_1", true));
    const auto goldWords = [&] {
        int n = 0;
        for (float y = picture.y; y < picture.y + picture.height; y += 2)
            for (float x = picture.x; x < picture.x + picture.width; x += 2) n += Near(At({x, y}), 0xE0, 0xA0, 0x30, 40);
        return n;
    };
    EXPECT_TRUE(Near(At({picture.x + 6, picture.y + 6}), 0x5A, 0x3A, 0x10, 20)) << "the first kill's plate";
    EXPECT_GT(goldWords(), 40) << "the first kill's words";
    Seconds(0.8f);
    ASSERT_TRUE(Capture("kill_faded"));
    EXPECT_FALSE(Near(At({picture.x + 6, picture.y + 6}), 0x5A, 0x3A, 0x10, 40)) << "faded out";
    EXPECT_LT(goldWords(), 5) << "the words fade with it";
}

TEST_F(BattleScreens, TheReviveBoardOffersTheFirstReviveForAVideoAndCountsDown) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    ASSERT_NE(ReBornManager::Open(GameObject::Find("Canvas")), nullptr);
    Frames(3);
    ASSERT_TRUE(Capture("revive_board"));
    GameObject* board = GameObject::Find("ReBornPresent");
    ASSERT_NE(board, nullptr);
    auto centre = [&](std::string_view path) {
        Transform* t = board->transform().Find(path);
        return t ? RectTransform::CanvasRectOf(t->gameObject()).center() : Vector2{-1, -1};
    };
    const Vector2 first = centre(ReBornManager::kFirstRebornButton), paid = centre(ReBornManager::kRebornButton);
    EXPECT_TRUE(Near(At({first.x, first.y}), 0x3E, 0x9E, 0x5A, 4)) << "a new player's revive is had for a video";
    EXPECT_TRUE(Near(At({paid.x, paid.y}), 0x24, 0x34, 0x47, 4)) << "the paid one is not offered yet";

    // Its clock counts down on the board while the game stands still.
    auto clockShows = [](int seconds) {
        const std::string want = ReBornManager::ClockText(seconds);
        for (const WidgetLayer& layer : BuildWidgetFrame().layers)
            for (const TextRun& run : layer.texts)
                if (run.text == want) return true;
        return false;
    };
    EXPECT_TRUE(clockShows(9));
    Seconds(1.1f);
    EXPECT_TRUE(clockShows(8));
}

TEST_F(BattleScreens, TheSniperScopeNarrowsTheViewBehindARoundScope) {
    if (!Start("PlayScene_Yard", kLevel)) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    // A sniper rifle given before the battle goes into the second package slot.
    AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectWeapen, 1201, 1});
    ASSERT_TRUE(FramesUntil([] { return Showing("fireButton"); }, 1800)) << "no battle interface";
    Seconds(3);
    Tap("wp_change_button_1");
    Seconds(1.5f);
    Tap("fireButton");  // from cover the first tap stands up into the scope
    Seconds(1.0f);
    ASSERT_TRUE(Capture("sniper_scoped"));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_LT(cam->fieldOfView(), 30) << "the view narrows";
    // Outside the scope's circle and clear of the battle screen's buttons.
    const Vec2 outside[] = {{300, 250}, {1000, 150}, {200, 480}};
    auto dark = [](Pixel p) { return p[0] < 12 && p[1] < 12 && p[2] < 12; };
    for (Vec2 p : outside) EXPECT_TRUE(dark(At(p))) << p.x << "," << p.y;
    EXPECT_FALSE(dark(At({640 + 150, 360 + 100}))) << "the scene through the scope";

    Tap("zoomButton");  // scope off
    Seconds(1.0f);
    ASSERT_TRUE(Capture("sniper_unscoped"));
    EXPECT_GT(cam->fieldOfView(), 44);
    for (Vec2 p : outside) EXPECT_FALSE(dark(At(p))) << p.x << "," << p.y;
}



TEST_F(BattleScreens, TheStandingCrosshairIsWhiteAndItsArmsOpenOutwardWhileFiring) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    Seconds(3);  // settled at the first cover
    Tap("fireButton");  // the first tap stands up out of cover
    Seconds(1);
    ASSERT_TRUE(Showing("FireCrosshair")) << "standing, the fire crosshair replaces the crouch one";
    // A drag up lifts the aim off the crates, into the open sky.
    Input::Push(InputEvent::Down(6, {640, 300}));
    Frames(1);
    Input::Push(InputEvent::Move(6, {640, 150}));
    Frames(1);
    Input::Push(InputEvent::Up(6, {640, 150}));
    Seconds(0.3f);
    const char* arms[] = {"crossFireLeft", "crossFireRight", "crossFireUp", "crossFireDown"};
    const Vec2 outward[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // on the screen
    auto rectOf = [](const char* name) { return RectTransform::CanvasRectOf(*GameObject::Find(name)); };
    auto white = [](Pixel p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; };
    hl::Rect rest[4];
    ASSERT_TRUE(Capture("crosshair_standing"));
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(GameObject::Find(arms[i]), nullptr) << arms[i];
        rest[i] = rectOf(arms[i]);
        EXPECT_TRUE(white(AtCentreOf(arms[i]))) << arms[i] << " while nothing is in the sight";
        // The arm stands on its own side of the centre.
        const Vector2 off = rest[i].center() - Vector2{640, 360};
        EXPECT_GT(off.x * outward[i].x + off.y * outward[i].y, 5.0f) << arms[i];
    }

    // Held down, the gun fires and the arms open; a bullet on an enemy flashes the ring round them.
    const Vector2 fire = RectTransform::CanvasRectOf(*GameObject::Find("fireButton")).center();
    Input::Push(InputEvent::Down(5, fire));
    Seconds(0.4f);
    // The marker lasts while the arms still widen from a shot: sent until a frame draws it.
    for (int i = 0; i < 10 && !Showing("CrossFireHit"); ++i) {
        EventBus::Global().send<ev::PLAYER_GUN_ENEMY>();
        Frames(1);
    }
    ASSERT_TRUE(Capture("crosshair_firing"));
    Input::Push(InputEvent::Up(5, fire));
    for (int i = 0; i < 4; ++i) {
        const Vector2 moved = rectOf(arms[i]).center() - rest[i].center();
        EXPECT_GT(moved.x * outward[i].x + moved.y * outward[i].y, 4.0f) << arms[i] << " opens outward";
        const hl::Color c = GameObject::Find(arms[i])->GetComponent<hl::Image>()->color();
        const Pixel p = AtCentreOf(arms[i]);
        EXPECT_TRUE(Near(p, static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255), 20))
            << arms[i] << " is drawn where it went";
    }
    ASSERT_TRUE(Showing("CrossFireHit"));
    const hl::Rect ring = RectTransform::CanvasRectOf(*GameObject::Find("CrossFireHit"));
    const float r = ring.width * 0.5f * 0.91f;  // the middle of the ring's band, between two arms
    EXPECT_TRUE(white(At({ring.center().x + r * 0.7071f, ring.center().y - r * 0.7071f}))) << "the hit marker";

    // Let go, the arms close to where they stood and the marker goes.
    Seconds(1.5f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(rectOf(arms[i]).center().x, rest[i].center().x, 0.5f) << arms[i];
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(rectOf(arms[i]).center().y, rest[i].center().y, 0.5f) << arms[i];
    EXPECT_FALSE(Showing("CrossFireHit"));
}

TEST_F(BattleScreens, TheComboNumberAndItsShrinkingBarStandOutOnTheirPlate) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    EnemyModel* enemy = FirstEnemy();
    ASSERT_NE(enemy, nullptr) << "no enemy came";
    EventBus::Global().send<ev::ENEMYDEAD_SHOW>(*enemy, 0);
    Frames(3);
    ASSERT_TRUE(Capture("combo_shown"));
    const hl::Rect plate = RectTransform::CanvasRectOf(*GameObject::Find("combo"));
    const Pixel back = At({plate.x + 4, plate.y + 4});
    auto contrast = [&back](Pixel p) {
        return std::abs(p[0] - back[0]) + std::abs(p[1] - back[1]) + std::abs(p[2] - back[2]);
    };

    // The number's strokes in its own colour on the plate.
    const hl::Rect number = RectTransform::CanvasRectOf(*GameObject::Find("comboText"));
    const hl::Color c = GameObject::Find("comboText")->GetComponent<Text>()->color();
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
    const Pixel ink{byte(c.r), byte(c.g), byte(c.b), 255};
    EXPECT_GT(contrast(ink), 200);
    int strokes = 0;
    for (float y = number.y; y < number.y + number.height; y += 2)
        for (float x = number.x; x < number.x + number.width; x += 2)
            strokes += Near(At({x, y}), ink[0], ink[1], ink[2], 40) ? 1 : 0;
    EXPECT_GT(strokes, 15) << "the combo count is legible";

    // The bar is full at the kill and shrinks from its right end as the 15 s window runs out.
    const hl::Rect bar = RectTransform::CanvasRectOf(*GameObject::Find("commboProgress"));
    auto along = [&](float f) { return At({bar.x + bar.width * f, bar.center().y}); };
    EXPECT_GT(contrast(along(0.95f)), 200) << "a full bar";
    Seconds(3);
    ASSERT_TRUE(Capture("combo_shrunk"));
    EXPECT_GT(contrast(along(0.7f)), 200) << "four fifths of the window left";
    EXPECT_LT(contrast(along(0.9f)), 12) << "the plate shows where the bar has gone";
}

TEST_F(BattleScreens, NothingOnTheSuccessBoardOverlapsAnotherRow) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    DropItemDataManger::Instance().AddDropRealItemNumByType(403, 1);
    OpenSuccessBoard();
    Seconds(2.5f);  // stars, rewards and loot all out
    ASSERT_TRUE(Capture("success_rows"));
    GameObject* board = GameObject::Find(SucessBoardManager::kBoardName);
    ASSERT_NE(board, nullptr);
    // Every picture and text drawn on the board, by the row (the board's child) it belongs to.
    struct Drawn {
        const Transform* row;
        const GameObject* object;
        hl::Rect rect;
    };
    std::vector<Drawn> drawn;
    for (const UISystem::Item& item : UISystem::Instance().DrawList()) {
        if (!item.graphic || item.object == board) continue;
        const Transform* row = &item.object->transform();
        while (row->parent() && row->parent() != &board->transform()) row = row->parent();
        if (row->parent()) drawn.push_back({row, item.object, item.rect});
    }
    int loot = 0;
    for (const Drawn& d : drawn) loot += d.row->gameObject().name() == "sucess_ScrollP" ? 1 : 0;
    EXPECT_GE(loot, 2 * 4) << "two loot cells drawn";
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            if (drawn[i].row == drawn[j].row) continue;
            const hl::Rect& a = drawn[i].rect;
            const hl::Rect& b = drawn[j].rect;
            const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
            const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
            EXPECT_FALSE(w > 0.5f && h > 0.5f)
                << drawn[i].object->name() << " (" << drawn[i].row->gameObject().name() << ") over "
                << drawn[j].object->name() << " (" << drawn[j].row->gameObject().name() << ")";
        }
}

namespace {

// "下一关" on the success board opens level 2's board over the result, and its start goes on.
TEST_F(BattleScreens, TheNextLevelButtonOpensTheNextLevelsBoardOverTheResult) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    OpenSuccessBoard();
    Seconds(4.7f);
    ASSERT_TRUE(Showing("MessageBoard")) << "the level-up board";
    ASSERT_TRUE(Capture("levelup_board"));
    ExpectVariety(8);
    Tap("okButton");
    Tap("nextLevel");
    Frames(2);
    ASSERT_TRUE(Showing("NextLevelBoard/levelInfoBoard")) << "the next level's board";
    const Text* title = Lookup("NextLevelBoard/levelInfoBoard/board/title")->GetComponent<Text>();
    EXPECT_EQ(title->text, data::level::Instance().getById(2, "name").value_or("?"));
    ASSERT_TRUE(Capture("next_level_board"));
    ExpectVariety(8);
    Tap("battleStart");
    EXPECT_TRUE(FramesUntil([] { return SceneManager::GetActiveSceneName() != "PlayScene_Yard"; }, 120))
        << "level 2 starts from its board";
}

// With no avatar bomb left the skill button offers bombs, with the battle paused; the offer's
// cross lets the battle go on.
TEST_F(BattleScreens, ASkillThatRanOutOpensItsOfferAndPausesTheBattle) {
    if (!StartBattle()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    ASSERT_EQ(ItemManager::Instance().getItemNumById(BuyItemTips::kItemId), 0) << "a new player holds no bomb";
    Tap("BigSkill");
    Frames(2);
    ASSERT_TRUE(Showing("BuyItemTips")) << "the bomb offer";
    EXPECT_EQ(Time::timeScale(), 0) << "the battle waits";
    EXPECT_NE(Lookup("BuyItemTips/board/price")->GetComponent<Text>()->text.find("钻石"), std::string::npos);
    ASSERT_TRUE(Capture("bomb_offer"));
    ExpectVariety(8);
    Tap("closeButton");
    EXPECT_FALSE(Showing("BuyItemTips"));
    EXPECT_EQ(Time::timeScale(), 1) << "and goes on";
}

}  // namespace
