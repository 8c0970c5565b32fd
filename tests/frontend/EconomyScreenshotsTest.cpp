// The weapon, gear and shop screens drawn offscreen after a player's taps: not blank, every
// plainly visible widget in its own colour, no two texts of a screen on top of each other, nothing
// off the canvas, and the numbers on them moved by the action just taken. The pictures are kept
// as holdline_<Screen>.png in the test folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameShotFixture.h"
#include "platform/Transform.h"
#include "profile/PlayerDataManager.h"
#include "profile/shop/AddObjectManager.h"

using namespace hl;

namespace {

class EconomyScreenshots : public hl::test::GameShotFixture {
protected:
    // Into the menu through the title, as a player comes.
    bool ToMenu() {
        if (!Start("TitleScene")) return false;
        EXPECT_TRUE(FramesUntil([] { return GameObject::Find("startButton") != nullptr; }, 120));
        Tap("startButton");
        EXPECT_TRUE(FramesUntil([] { return GameObject::Find("Imagefuc1") != nullptr; }, 600));
        return true;
    }

    static std::string TextOf(const std::string& path) {
        GameObject* go = Lookup(path);
        EXPECT_NE(go, nullptr) << path;
        const Text* t = go ? go->GetComponentInChildren<Text>() : nullptr;
        return t ? t->text : std::string();
    }

    // Every showing text of the screen with something written, and no two of them share a spot;
    // no showing widget of the screen leaves the 1280 x 720 canvas.
    static void ExpectClearLayout(const std::string& screen) {
        GameObject* root = GameObject::Find(screen);
        ASSERT_NE(root, nullptr) << screen;
        struct Box {
            std::string name;
            hl::Rect r;
        };
        std::vector<Box> texts;
        for (RectTransform* rt : root->GetComponentsInChildren<RectTransform>()) {
            GameObject& go = rt->gameObject();
            const hl::Rect r = RectTransform::CanvasRectOf(go);
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= 1280.5f && r.y + r.height <= 720.5f)
                << go.name() << " leaves the canvas";
            if (const Text* t = go.GetComponent<Text>(); t && !t->text.empty())
                texts.push_back({go.transform().parent() ? go.transform().parent()->gameObject().name() + "/" + go.name()
                                                         : go.name(),
                                 r});
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const hl::Rect& a = texts[i].r;
                const hl::Rect& b = texts[j].r;
                const bool overlap = a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f &&
                                     a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
                EXPECT_FALSE(overlap) << texts[i].name << " and " << texts[j].name << " overlap on " << screen;
            }
        EXPECT_GE(texts.size(), 10u) << "a screen with this little text shows nothing";
    }

    void CheckShot(const std::string& screen, const std::string& file) {
        ASSERT_TRUE(Capture(file));
        ExpectVariety(10);
        EXPECT_GE(CheckVisibleWidgets(), 5);
        ExpectClearLayout(screen);
    }
};

TEST_F(EconomyScreenshots, TheWeaponScreenAfterAPartUpgrade) {
    if (!ToMenu()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    Tap("Imagefuc1");
    Tap("tab_1");
    Tap("weapon_1");
    Tap("part_2");
    const std::string gold = TextOf("goldCost");
    Tap("upgradeButton");
    Frames(2);
    EXPECT_EQ(TextOf("message"), "升级成功：弹夹 Lv.2");
    EXPECT_NE(TextOf("goldCost"), gold) << "the next level's price";
    EXPECT_EQ(TextOf("partName"), "弹夹 Lv.2");
    CheckShot("WeaponScreen", "WeaponScreen");
}

TEST_F(EconomyScreenshots, ALockedWeaponShowsItsPrice) {
    if (!ToMenu()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    Tap("Imagefuc1");
    Tap("tab_2");
    Tap("weapon_4");
    Frames(2);
    EXPECT_EQ(TextOf("buyButton"), "购买 400钻石");
    EXPECT_EQ(TextOf("lockedHint"), "购买后可改装配件");
    CheckShot("WeaponScreen", "WeaponScreenLocked");
}

TEST_F(EconomyScreenshots, TheGearScreenAfterAnUpgrade) {
    if (!ToMenu()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    Tap("Imagefuc2");
    Tap("equip_2");
    const std::string level = TextOf("equip_2/level");
    Tap("upgradeButton");
    Frames(2);
    EXPECT_EQ(level, "Lv.1");
    EXPECT_EQ(TextOf("equip_2/level"), "Lv.2");
    CheckShot("EquipScreen", "EquipScreen");
}

TEST_F(EconomyScreenshots, TheShopAfterAPurchaseAndItsSandboxCard) {
    if (!ToMenu()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    AddObjectManager::Instance().AddObjectByObjectInfo({EN_ObjectType::ObjectDiamond, 0, 100});
    const int gold = PlayerDataManager::GetInstance().GoldMoney();
    Tap("Imagefuc3");
    Tap("buyGood_1");  // 6000 gold for 60 diamonds
    Frames(2);
    EXPECT_EQ(TextOf("message"), "购买成功：一袋金币");
    EXPECT_EQ(PlayerDataManager::GetInstance().GoldMoney(), gold + 6000);
    // The success board over the shop, then the shop once it is answered.
    ASSERT_NE(Lookup("MessageBoard/board/okButton"), nullptr);
    ASSERT_TRUE(Capture("ShopScreenBought"));
    Tap("MessageBoard/board/okButton");
    Frames(2);
    CheckShot("ShopScreen", "ShopScreen");

    Tap("itemsTab");
    EXPECT_EQ(TextOf("pageText"), "1/2");
    Tap("nextPage");
    EXPECT_EQ(TextOf("pageText"), "2/2");
    CheckShot("ShopScreen", "ShopScreenItems");

    Tap("packsTab");
    CheckShot("ShopScreen", "ShopScreenPacks");
    Tap("buyGood_3");  // the VIP pack, for money
    Frames(2);
    ASSERT_NE(Lookup("purchaseConfirm"), nullptr);
    ASSERT_TRUE(Capture("ShopSandboxCard"));
    ExpectVariety(6);
}

}  // namespace
