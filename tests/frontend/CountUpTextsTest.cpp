#include <gtest/gtest.h>

#include "frontend/view/CountUpTexts.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::gfx::CountUpTexts;

namespace {

class CountUpTextsTest : public hl::test::EngineTest {
protected:
    // A label at `path` below a root called `root`.
    static Text* Label(const char* root, std::initializer_list<const char*> path, const char* text) {
        GameObject* go = GameObject::Create(root);
        for (const char* name : path) go = GameObject::Create(name, go);
        Text* t = go->AddComponent<Text>();
        t->text = text;
        return t;
    }
    // What the label shows after `seconds` more of frames.
    std::string After(Text& label, float seconds) {
        counts_.Advance(seconds);
        const std::string* shown = counts_.Shown(label);
        return shown ? *shown : label.text;
    }

    CountUpTexts counts_;
};

}  // namespace

TEST_F(CountUpTextsTest, OnlyTheBoardsRewardNumbersCount) {
    struct Case {
        const char* root;
        std::initializer_list<const char*> path;
        const char* text;
        bool counts;
    };
    const Case cases[] = {
        {"resultSucessImage", {"passImg", "goldImg", "coin_value"}, "105", true},
        {"resultSucessImage", {"expImg", "expCount"}, "120", true},
        {"resultSucessImage2", {"endCounts", "allCount"}, "4310", true},
        {"resultSucessImage", {"lvBG", "lvNumber"}, "12", false},  // the level is no reward
        {"resultSucessImage", {"passImg", "goldImg", "coin_value"}, "x2", false},
        {"resultSucessImage", {"passImg", "goldImg", "coin_value"}, "", false},
        {"sceneUI", {"Canvas", "coin_value"}, "105", false},  // not on a result board
    };
    for (const Case& c : cases) {
        Text* label = Label(c.root, c.path, c.text);
        EXPECT_EQ(CountUpTexts::Counts(*label), c.counts) << c.root << " " << c.text;
        EXPECT_EQ(counts_.Shown(*label) != nullptr, c.counts && std::string(c.text) != "0") << c.text;
    }
}

TEST_F(CountUpTextsTest, ANumberCountsUpFromNothingAndAChangeFromWhereItStands) {
    Text* coins = Label("resultSucessImage", {"passImg", "goldImg", "coin_value"}, "100");
    EXPECT_EQ(After(*coins, 0), "0");
    const int half = std::stoi(After(*coins, CountUpTexts::kSeconds / 2));
    EXPECT_GT(half, 50) << "fast at first";
    EXPECT_LT(half, 100);
    EXPECT_EQ(After(*coins, CountUpTexts::kSeconds / 2), "100");
    EXPECT_EQ(After(*coins, 5), "100");

    // The doubled reward: from 100 on to 200, not from nothing.
    coins->text = "200";
    EXPECT_EQ(After(*coins, 0), "100");
    EXPECT_EQ(After(*coins, CountUpTexts::kSeconds), "200");

    // A label not drawn for a frame is forgotten: shown again, it counts from nothing.
    counts_.Advance(0.1f);
    counts_.Advance(0.1f);
    EXPECT_EQ(After(*coins, 0), "0");
}
