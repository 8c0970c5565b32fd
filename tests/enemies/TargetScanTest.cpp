/*
 * Checks how a sniper scope held on an enemy tells the real target from a look-alike, and what the
 * scan display shows meanwhile. SetUp lays out two levels of different modes, a player with a
 * sniper rifle in first person, the display's parts and two enemies with an EnemyScan each. A test
 * sends an aim event to one enemy, steps frames of 0.1 s, then reads the scan's state and the
 * active parts. Both enemies share one display, so a test looks away from one before aiming at the
 * other.
 */
#include <gtest/gtest.h>

#include "AiFixture.h"
#include "enemies/targeting/ScanEnemyUI.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "profile/PlayerDataManager.h"

using namespace hl;
using hl::test::AiFixture;

namespace {

class TargetScanTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        WriteEnemies({{"real", 9}, {"fake", 1}});
        WriteLevelModes({{1, 4}, {2, 1}});
        // One row of the real target and two of the look-alike: the display's total counts only
        // the first, so it is 1 and not 3.
        WriteRows("level_1", "ID,enemy_ID", {"1,real", "2,fake", "3,fake"});
        WriteRows("level_2", "ID,enemy_ID", {"1,real"});
        WriteRows("enemyAI", "enemyAI_ID,aim_crouch", {"1,0"});
        PlayCampaign(1);
        MakePlayer();
        player->GetCurWeapon().wpn_type = 2;
        player->m_IsFirst = true;

        GameObject* screen = GameObject::Create("scan");
        GameObject* scaning = GameObject::Create("Scaning", screen);
        bar = GameObject::Create("progressBar", scaning)->AddComponent<RectTransform>();
        bar->sizeDelta = {200, 20};
        for (const char* name : {"NotTarget", "Target", "EscapeWarning", "TargetKillNum"}) GameObject::Create(name, screen);
        // Looked up while the part is still active: Find passes over hidden objects, so once the
        // display has hidden its parts this would give null.
        count = GameObject::Create("TextKillNum", GameObject::Find("scan/TargetKillNum"))->AddComponent<Text>();
        ui = screen->AddComponent<ScanEnemyUI>();
        // Answers how many enemies of a type still live; a test lowers alive to stand for a kill.
        living = EventBus::Global().listen<ev::ENEMY_TYPE_COUNT>([this](int type) { return type == 9 ? alive : 0; });
        Step(1, kFrame);

        real = Scanned("real");
        fake = Scanned("fake");
    }
    EnemyScan* Scanned(const std::string& id) {
        EnemyModel* e = MakeLoaded(id);
        e->GetBehaviorTree()->DisableBehavior();
        return e->gameObject().AddComponent<EnemyScan>();
    }
    // Null stands for hidden, but a misspelt path gives null too, so a check for false proves
    // little without one for true elsewhere.
    bool Shown(const char* path) const { return GameObject::Find(std::string("scan/") + path) != nullptr; }
    static void Sight(EnemyScan* s, int aimed) { s->gameObject().Events().send<ev::SIGHTENEMY>(aimed); }

    static constexpr float kFrame = 0.1f;
    ScanEnemyUI* ui = nullptr;
    RectTransform* bar = nullptr;
    Text* count = nullptr;
    EnemyScan* real = nullptr;
    EnemyScan* fake = nullptr;
    Subscription living;
    int alive = 1;
};

TEST_F(TargetScanTest, TheDisplayStartsHiddenWithTheCount) {
    for (const char* part : {"Scaning", "NotTarget", "Target", "EscapeWarning", "TargetKillNum"}) EXPECT_FALSE(Shown(part));
    EXPECT_EQ(ui->total(), 1);
    EXPECT_EQ(count->text, "0/1");
    // Lowered before the event because the text is read right after the send, with no frame
    // between.
    alive = 0;
    EventBus::Global().send<ev::ENEMYDEAD_Model>(*real->gameObject().GetComponent<EnemyModel>());
    EXPECT_EQ(count->text, "1/1");
}

// Two seconds under the scope tell the real target from a look-alike.
TEST_F(TargetScanTest, HoldingTheScopeScansTheEnemy) {
    Sight(real, 1);
    EXPECT_EQ(real->state(), EN_ScanState::T_Scaning);
    EXPECT_TRUE(Shown("Scaning"));
    Step(10, kFrame);
    EXPECT_NEAR(ui->progress(), 0.5f, 0.06f);
    // Ten frames made 1.0 of the 2 s, hence 0.5; eleven more make 2.1 s, one frame past the limit
    // to leave room for rounding in the summed steps.
    Step(11, kFrame);
    EXPECT_TRUE(real->scanned());
    EXPECT_EQ(real->state(), EN_ScanState::T_Target);
    EXPECT_TRUE(Shown("Target"));
    EXPECT_FALSE(Shown("Scaning"));

    Sight(real, 0);
    EXPECT_FALSE(Shown("Target"));
    Sight(fake, 1);
    Step(21, kFrame);
    EXPECT_EQ(fake->state(), EN_ScanState::T_NotTarget);
    EXPECT_TRUE(Shown("NotTarget"));
    Sight(fake, 0);
    Sight(fake, 1);  // decided: no second scan
    EXPECT_EQ(fake->state(), EN_ScanState::T_NotTarget);
    EXPECT_TRUE(Shown("NotTarget"));
}

// Looking away 1.9 s into a scan cancels it; the next look starts the 2 s again.
TEST_F(TargetScanTest, LookingAwayCancelsTheScan) {
    Sight(real, 1);
    Step(19, kFrame);
    Sight(real, 0);
    EXPECT_EQ(real->state(), EN_ScanState::T_None);
    EXPECT_FALSE(Shown("Scaning"));
    EXPECT_EQ(ui->progress(), 0.0f);
    // A timer left running would reach 2.4 s here and decide.
    Step(5, kFrame);
    EXPECT_FALSE(real->scanned());
    Sight(real, 1);
    Step(19, kFrame);
    EXPECT_FALSE(real->scanned());
    // The new look had decided nothing at 1.9 s, so no time carried over from the cancelled one;
    // 2.1 s is enough.
    Step(2, kFrame);
    EXPECT_TRUE(real->scanned());
}

// Only a sniper rifle in first person scans; the aim then counts as none.
TEST_F(TargetScanTest, OnlyASniperScopeScans) {
    player->GetCurWeapon().wpn_type = 1;
    Sight(real, 1);
    EXPECT_EQ(real->aimValue(), 0);
    player->GetCurWeapon().wpn_type = 2;
    player->m_IsFirst = false;
    Sight(real, 1);
    EXPECT_EQ(real->aimValue(), 0);
    Step(25, kFrame);
    EXPECT_FALSE(real->scanned());
    EXPECT_FALSE(Shown("Scaning"));
}

TEST_F(TargetScanTest, OtherModesOnlyRecordTheAim) {
    // The scans were attached under level 1, so the mode must be taken from the level in play when
    // the aim comes.
    PlayCampaign(2);
    Sight(real, 1);
    EXPECT_EQ(real->aimValue(), 1);
    Step(25, kFrame);
    EXPECT_FALSE(real->scanned());
}

// The plate's refresh: hidden until scanned, the escape warning once the player has fired, the
// kill count hidden under the scope.
TEST_F(TargetScanTest, RefreshFollowsThePlayersView) {
    EXPECT_FALSE(real->Refresh());
    EXPECT_FALSE(Shown("TargetKillNum"));
    player->m_IsFirst = false;
    real->Refresh();
    EXPECT_TRUE(Shown("TargetKillNum"));
    EXPECT_FALSE(Shown("EscapeWarning"));
    PlayerDataManager::GetInstance().m_IsPlayerShoot = true;
    real->Refresh();
    EXPECT_TRUE(Shown("EscapeWarning"));

    player->m_IsFirst = true;
    Sight(real, 1);
    Step(21, kFrame);
    EXPECT_TRUE(real->Refresh());
    DamageInfo blow = Blow(DamageType::PlayerBullet);
    real->gameObject().GetComponent<EnemyModel>()->Dead(0, blow);
    // Death outweighs a finished scan: the same call gave true just before the blow.
    EXPECT_FALSE(real->Refresh());
    EXPECT_EQ(real->state(), EN_ScanState::T_Dead);
    EXPECT_FALSE(Shown("EscapeWarning"));
    EXPECT_FALSE(Shown("Target"));
}

}  // namespace
