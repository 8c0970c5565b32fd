// The screen framework: the order screens and boards stand in, the road back, the top bar, and
// an answer that reaches its opener once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"
#include "FlowLayouts.h"
#include "battle/menus/FlowComponents.h"
#include "battle/menus/Screens.h"
#include "platform/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using namespace hl::test::layout;

namespace {

// Runs the screen framework on a small menu scene with a ScreenStack, a top bar and four tiny
// prefabs that differ in kind, in their wish for the top bar and in their back button. SetUp loads
// the scene first, so that the stack exists before a test calls Screens::Open. The tests then open
// and close through Screens and read sorting orders, the front screen and the top bar. Answers and
// arguments are collected in vectors, so a repeated delivery shows up as well as a wrong one.
json Info(const char* kind, bool topBar, const char* back = "") {
    return {{"type", "ScreenInfo"}, {"kind", kind}, {"topBar", topBar}, {"back", back}};
}
json CanvasOf(int order) { return {{"type", "Canvas"}, {"sortingOrder", order}}; }

class ScreensTest : public test::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // Must come before LoadScene, which has to create ScreenStack from its type name in the
        // scene file.
        RegisterFlowComponents();
        // Weapons and Levels are both written with order 5, so any difference between them in a
        // test comes from the stack and not from the prefabs.
        WritePrefab("ui/Weapons", Widget("Weapons", {CanvasOf(5), Info("screen", true, "BackBtn")},
                                         {ButtonNamed("BackBtn")}).dump());
        WritePrefab("ui/Levels", Widget("Levels", {CanvasOf(5), Info("screen", false, "BackBtn")},
                                        {ButtonNamed("BackBtn")}).dump());
        // The back button's path starts below the prefab's root, hence board/closeButton and not
        // Ask/board/closeButton.
        WritePrefab("ui/Ask", Widget("Ask", {CanvasOf(50), Info("board", true, "board/closeButton")},
                                     {Widget("board", {}, {ButtonNamed("closeButton")})}).dump());
        WritePrefab("ui/Plain", Widget("Plain").dump());
        // The top bar starts at order 0, below the screens' 5, so standing above them is also the
        // stack's work.
        WriteScene("Menu", SceneFile({Widget("menu", {{{"type", "ScreenStack"}}},
                                            {Widget("TopBar", {CanvasOf(0)})})}).dump());
        ASSERT_TRUE(SceneManager::LoadScene("Menu").ok());
        Frames(1);
    }
    // Passes true to find hidden objects too: the first test reads the top bar's order while it is
    // hidden.
    static int Order(const char* name) { return GameObject::Find(name, true)->GetComponent<Canvas>()->sortingOrder; }
    // Without that flag a hidden object is not found, which makes the search itself the visibility
    // check.
    static bool TopBarShows() { return GameObject::Find("menu/TopBar") != nullptr; }
    static void Click(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<Button>()->onClick.Invoke();
        Frames(1);
    }
};

TEST_F(ScreensTest, ScreensStackUnderBoardsAndTheTopBarFollowsTheFrontScreen) {
    EXPECT_TRUE(TopBarShows()) << "the bare menu shows the top bar";
    GameObject* weapons = Screens::Open("ui/Weapons");
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(weapons->name(), "Weapons");
    EXPECT_EQ(weapons->transform().parent(), &GameObject::Find("menu")->transform());
    Screens::Open("ui/Levels");
    EXPECT_FALSE(TopBarShows()) << "the level screen wants none";
    Screens::Open("ui/Ask");
    // Ask is written with topBar true and the bar still stays hidden, because the flag of the
    // screen below the board decides.
    EXPECT_FALSE(TopBarShows()) << "a board leaves the top bar as the screen under it has it";
    EXPECT_LT(Order("Weapons"), Order("Levels"));
    EXPECT_LT(Order("Levels"), Order("TopBar"));
    EXPECT_LT(Order("TopBar"), Order("Ask"));

    // Back, front first.
    std::vector<std::string> fronts;
    while (GameObject* front = Screens::Front()) {
        fronts.push_back(front->name());
        // An ASSERT, so that a Back that closes nothing ends the test instead of looping for ever.
        ASSERT_TRUE(Screens::Back());
        // Two closed means Ask and Levels are gone and Weapons, which wants the top bar, is in
        // front.
        if (fronts.size() == 2) {
            EXPECT_TRUE(TopBarShows()) << "back on the weapon screen";
        }
    }
    EXPECT_EQ(fronts, (std::vector<std::string>{"Ask", "Levels", "Weapons"}));
    EXPECT_FALSE(Screens::Back()) << "nothing left to close";
    EXPECT_TRUE(TopBarShows());

    // Opened again: the same object, in front again.
    Screens::Open("ui/Levels");
    EXPECT_EQ(Screens::Open("ui/Weapons"), weapons);
    EXPECT_GT(Order("Weapons"), Order("Levels"));
    EXPECT_TRUE(TopBarShows());
}

TEST_F(ScreensTest, ABoardsAnswerReachesItsOpenerOnceHoweverItCloses) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> close;
        std::string answer;
    };
    // Each row closes the board in its own way, and the first one to take effect settles the
    // answer: the second "buy" is not delivered, and "late" comes after hiding has already
    // answered with an empty string.
    const std::vector<Case> cases = {
        {"closed twice with an answer", [](GameObject& b) { Screens::Close(b, "buy"); Screens::Close(b, "buy"); }, "buy"},
        {"its cross, then Back", [](GameObject&) { Click("menu/Ask/board/closeButton"); Screens::Back(); }, ""},
        {"hidden by other code, then closed", [](GameObject& b) { b.SetActive(false); Frames(1); Screens::Close(b, "late"); }, ""},
        {"destroyed", [](GameObject& b) { Destroy(&b); Frames(2); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> answers;
        // The callback writes to a vector local to this round, so the board has to be closed
        // before the round ends.
        GameObject* board = Screens::Open("ui/Ask", "", [&answers](const std::string& a) { answers.push_back(a); });
        ASSERT_NE(board, nullptr);
        c.close(*board);
        Frames(1);
        // Compares the whole vector, so no answer fails just as two do.
        EXPECT_EQ(answers, std::vector<std::string>{c.answer});
        EXPECT_EQ(Screens::Find("ui/Ask"), nullptr);
    }
    // Opened again while open: the first opener hears it closed, the second gets the answer.
    std::vector<std::string> first, second;
    // The board is still open at the second Open, so the first opener is answered with an empty
    // string before the board passes to the second.
    Screens::Open("ui/Ask", "", [&first](const std::string& a) { first.push_back(a); });
    GameObject* board = Screens::Open("ui/Ask", "", [&second](const std::string& a) { second.push_back(a); });
    Screens::Close(*board, "ok");
    EXPECT_EQ(first, std::vector<std::string>{""});
    EXPECT_EQ(second, std::vector<std::string>{"ok"});
}

TEST_F(ScreensTest, TheArgumentReachesTheScreenEachTimeItOpens) {
    std::vector<std::string> heard;
    GameObject* plain = Screens::Open("ui/Plain", "gold");
    ASSERT_NE(plain, nullptr);
    // Subscribed after the first Open, so "gold" is not heard and the vector holds "diamond"
    // alone.
    Subscription sub = plain->Events().listen<Screens::Opened>([&heard](const std::string& a) { heard.push_back(a); });
    Screens::Open("ui/Plain", "diamond");
    EXPECT_EQ(heard, std::vector<std::string>{"diamond"});
    EXPECT_TRUE(TopBarShows()) << "a prefab without ScreenInfo is a screen with the top bar";
    EXPECT_EQ(Screens::Open("ui/NoSuchScreen"), nullptr);
    EXPECT_EQ(Screens::Front(), plain) << "a screen that cannot be made leaves the stack as it was";
}

}  // namespace
