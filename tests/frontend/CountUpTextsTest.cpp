#include <gtest/gtest.h>

#include "frontend/view/CountUpTexts.h"
#include "platform/EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/scene/PrefabCache.h"
#include "platform/ui/Widgets.h"

using namespace hl;
using hl::gfx::CountUpTexts;

namespace {

class CountUpTextsTest : public hl::test::EngineTest {
protected:
    // A label marked to count up.
    static Text* Label(const char* text) {
        Text* t = GameObject::Create("amount")->AddComponent<Text>();
        t->countUp = true;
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

// The shipped success board and its loot cell mark the amounts won to count, and nothing else;
// a marked label counts only while it holds a whole number.
TEST_F(CountUpTextsTest, TheShippedBoardsRewardAmountsCountAndNothingElse) {
    Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    GameObject* board = PrefabCache::Instantiate("actor/common/resultSucess");
    GameObject* cell = PrefabCache::Instantiate("common/SucDropItem");
    ASSERT_TRUE(board && cell);
    struct Case {
        GameObject* root;
        const char* path;
        const char* text;
        bool counts;
    };
    const Case cases[] = {
        {board, "resultSucessImage/passImg/goldImg/coin_value", "105", true},
        {board, "resultSucessImage/passImg/diamondImg/diamond_value", "3", true},
        {board, "resultSucessImage/expImg/expCount", "120", true},
        {cell, "num", "2", true},
        {board, "resultSucessImage/lvBG/lvNumber", "12", false},  // the level is no reward
        {board, "resultSucessImage/passImg/goldImg/goldPercent/vipValue", "10", false},
        {cell, "name", "7", false},
        {board, "resultSucessImage/passImg/goldImg/coin_value", "x2", false},
        {board, "resultSucessImage/passImg/goldImg/coin_value", "", false},
    };
    for (const Case& c : cases) {
        Transform* t = c.root->transform().Find(c.path);
        ASSERT_NE(t, nullptr) << c.path;
        Text* label = t->gameObject().GetComponent<Text>();
        ASSERT_NE(label, nullptr) << c.path;
        label->text = c.text;
        EXPECT_EQ(CountUpTexts::Counts(*label), c.counts) << c.path << " " << c.text;
        EXPECT_EQ(counts_.Shown(*label) != nullptr, c.counts) << c.path << " " << c.text;
    }
}

TEST_F(CountUpTextsTest, ANumberCountsUpFromNothingAndAChangeFromWhereItStands) {
    Text* coins = Label("100");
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
