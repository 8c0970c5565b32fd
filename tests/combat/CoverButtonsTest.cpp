// The direction and crouch buttons of the cover runs.
#include <gtest/gtest.h>

#include <vector>

#include "combat/cover/CoverButtons.h"
#include "combat/cover/CoversManager.h"
#include "data/EventName.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"
#include "profile/ProfileFixture.h"

using namespace hl;
using namespace hl::test;

namespace {

// Checks when the cover buttons can be pressed and which messages they send. The fixture listens
// on the global EventBus and writes each message as a short word into sent_, so a test compares
// one list for content, order and absence. The tests play the role's part themselves: they send
// RUNSIDE, UIRIGHTMOVE, CROUCH or UICROUCH and then look at the button's state and alpha. Presses
// go through the Button widget, as a player's would, so a locked button is tested by what fails to
// arrive.
constexpr float kFrame = 1.0f / 60.0f;

class CoverButtonsTest : public ProfileFixture {
protected:
    // Guide messages keep their number in the text, so GUIDE_START with 42 becomes "start42" and
    // GUIDE_FINISH with 25 becomes "done25". The CROUCH listener also records messages a test
    // sends itself, which is why sent_ is cleared between steps.
    void SetUp() override {
        ProfileFixture::SetUp();
        WriteTable("BUILD_CONFIG", "ID,isGuide,sdk", {"0,0,0"});  // no tutorial locks
        auto& bus = EventBus::Global();
        subs_.push_back(bus.listen<ev::LEFTMOVE>([this] { sent_.push_back("left"); }));
        subs_.push_back(bus.listen<ev::RIGHTMOVE>([this] { sent_.push_back("right"); }));
        subs_.push_back(bus.listen<ev::CROUCH>([this](bool down) { sent_.push_back(down ? "down" : "up"); }));
        subs_.push_back(bus.listen<ev::GUIDE_START>([this](int n) { sent_.push_back("start" + std::to_string(n)); }));
        subs_.push_back(bus.listen<ev::GUIDE_FINISH>([this](int n) { sent_.push_back("done" + std::to_string(n)); }));
    }
    // Image and Button go on before the cover component, on the same object, where Alpha and Press
    // look them up.
    template <class T>
    static T* MakeButton(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Image>();
        go->AddComponent<Button>();
        return go->AddComponent<T>();
    }
    // The cover list is filled before the buttons are made, because the number of covers decides
    // whether they show. Only the right button has its side set; the left one relies on the
    // default. About 0.6 s of frames then pass before the test sends anything.
    void MakeDirections(int covers) {
        auto* manager = GameObject::Create("covers")->AddComponent<CoversManager>();
        for (int i = 0; i < covers; ++i) manager->AddByTag(CoverPointEntry{i, {}, {}, true});
        left_ = MakeButton<RunButtonPress>("left");
        right_ = MakeButton<RunButtonPress>("right");
        right_->side = RunButtonPress::Side::Right;
        Frames(static_cast<int>(0.6f / kFrame));
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Instance().Step(kFrame);
    }
    static float Alpha(Component* c) { return c->GetComponent<Image>()->alpha(); }
    static void Press(Component* c) {
        Button* b = c->GetComponent<Button>();
        // Press may refuse, as on a locked button; without an accepted press there is no release
        // either.
        if (b->Press()) b->Release(true);
    }

    RunButtonPress* left_ = nullptr;
    RunButtonPress* right_ = nullptr;
    std::vector<std::string> sent_;
    std::vector<Subscription> subs_;
};

// The side number sent with RUNSIDE, followed by which buttons it must leave open: 1 only right, 2
// only left, 3 both.
struct SideCase {
    int side;
    bool left, right;
};
class RunSideTest : public CoverButtonsTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(RunSideTest, AtAnEndOnlyTheWayBackIsOpen) {
    MakeDirections(3);
    EventBus::Global().send<ev::RUNSIDE>(GetParam().side);
    EXPECT_EQ(left_->usable(), GetParam().left);
    EXPECT_EQ(right_->usable(), GetParam().right);
    EXPECT_FLOAT_EQ(Alpha(left_), GetParam().left ? 1.0f : kGreyAlpha);
    Press(left_);
    // With side 3 both presses count, so pressing left does not by itself lock the right button.
    // Locking comes with the UI move message, as the run test below shows.
    Press(right_);
    std::vector<std::string> want;
    if (GetParam().left) want.push_back("left");
    if (GetParam().right) want.push_back("right");
    EXPECT_EQ(sent_, want);
}

INSTANTIATE_TEST_SUITE_P(Sides, RunSideTest,
                         ::testing::Values(SideCase{1, false, true}, SideCase{2, true, false}, SideCase{3, true, true}));

// UIRIGHTMOVE stands for the start of a run: both directions close, not just the one taken, and
// guide step 25 is reported as finished. The RUNSIDE sent on arrival opens them again.
TEST_F(CoverButtonsTest, ARunGreysBothWaysUntilTheArrival) {
    MakeDirections(3);
    EventBus::Global().send<ev::UIRIGHTMOVE>();
    EXPECT_FALSE(left_->usable());
    EXPECT_FALSE(right_->usable());
    EXPECT_EQ(sent_, std::vector<std::string>{"done25"});
    EventBus::Global().send<ev::RUNSIDE>(3);
    EXPECT_TRUE(left_->usable());
}

class FewCoversTest : public CoverButtonsTest, public ::testing::WithParamInterface<int> {};

TEST_P(FewCoversTest, WithAtMostOneCoverTheDirectionsGoAway) {
    MakeDirections(GetParam());
    // Side 3 would normally open both ways. With 0 or 1 covers there is nowhere to run, so the
    // buttons stay unusable and fully invisible, not merely grey.
    EventBus::Global().send<ev::RUNSIDE>(3);
    for (RunButtonPress* b : {left_, right_}) {
        EXPECT_FALSE(b->usable());
        EXPECT_FLOAT_EQ(Alpha(b), 0.0f);
    }
    Press(left_);
    EXPECT_TRUE(sent_.empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, FewCoversTest, ::testing::Values(0, 1));

// A press while crouched reports guide step 42 but sends no CROUCH. Once CROUCH(false) has stood
// the role up, the same press sends "start42" and then "down". UICROUCH finally marks the crouch
// as done, reports step 8 and swaps the fire crosshair for the crouch one.
TEST_F(CoverButtonsTest, TheCrouchButtonOnlyCrouchesAStandingRole) {
    GameObject* ui = GameObject::Create("sceneUI");
    GameObject* cross = GameObject::Create("Crosshair", GameObject::Create("Canvas", ui));
    GameObject* crouchCross = GameObject::Create("CrouchCrosshair", cross);
    GameObject* fireCross = GameObject::Create("FireCrosshair", cross);
    // Starts hidden, so that the swap at the end of the test can be seen.
    crouchCross->SetActive(false);
    auto* crouch = MakeButton<CrouchButtonPress>("crouch");
    Frames(1);
    EXPECT_TRUE(crouch->crouched()) << "a battle starts in cover";
    EXPECT_FLOAT_EQ(Alpha(crouch), kGreyAlpha);
    Press(crouch);
    EXPECT_EQ(sent_, std::vector<std::string>{"start42"});

    EventBus::Global().send<ev::CROUCH>(false);  // the fire button stands the role up
    EXPECT_FALSE(crouch->crouched());
    EXPECT_FLOAT_EQ(Alpha(crouch), 1.0f);
    // Drops the "up" caused by the test's own CROUCH(false), leaving only what the button sends.
    sent_.clear();
    Press(crouch);
    EXPECT_EQ(sent_, (std::vector<std::string>{"start42", "down"}));

    sent_.clear();
    EventBus::Global().send<ev::UICROUCH>();
    EXPECT_TRUE(crouch->crouched());
    EXPECT_EQ(sent_, std::vector<std::string>{"done8"});
    EXPECT_TRUE(crouchCross->activeSelf());
    EXPECT_FALSE(fireCross->activeSelf());
}

}  // namespace
