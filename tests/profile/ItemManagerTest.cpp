// The item inventory: categories, loading and saving, counts, selection and selling.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemShopFixture.h"
#include "profile/SaveUtilty.h"

namespace hl::test {
namespace {

// Checks the item inventory both in memory and in the preference store, where each category keeps
// an entry count, a list of ids and a parallel list of amounts under its own prefix. Setup only
// writes the tables; tests that need the inventory loaded call initItems themselves, or StartShop
// when gold is involved, so a test can fill the store before it is read. Changes go through
// AddItem, setCurrentItemId and sell, and their effects are read back from the store, the slots
// and the event counters.
class ItemManagerTest : public ItemShopFixture {
protected:
    void SetUp() override {
        ItemShopFixture::SetUp();
        WriteShopTables();
    }
    std::string Stored(std::string_view prefix, std::string_view field) {
        return prefs().GetString(std::string(prefix) + std::string(field));
    }
    // The default of -1 tells a key that was never written from a stored count of 0.
    int StoredNum(std::string_view prefix) { return prefs().GetInt(std::string(prefix) + "Num", -1); }
};

// Stands in for the on-screen slot and keeps the calls in order, so a test can see both what was
// shown and how often.
class RecordingSlot : public ItemSlot {
public:
    void SetSelected(bool s) override { selected.push_back(s); }
    void ShowNum(int n) override { shown.push_back(n); }
    std::vector<bool> selected;
    std::vector<int> shown;
};

TEST_F(ItemManagerTest, LoadsInStoredOrderAndSavesAscending) {
    prefs().SetInt("tacticNum", 3);
    // The order is deliberately not ascending. The dictionary sorts by id, but the current item is
    // taken from the first stored entry, 402.
    SaveUtilty::SaveIntArray("tacticId", {402, 401, 403});
    SaveUtilty::SaveIntArray("tacticIdofNum", {2, 1, 5});
    items().initItems();

    std::vector<int> ids;
    for (const auto& [id, m] : items().m_dicTacticItems) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{401, 402, 403}));
    EXPECT_EQ(items().getCurrentItemId(), 402);  // the first id stored

    // AddItem saves at once and rewrites the lists in ascending order, amounts moving with their
    // ids: 401 goes from 1 to 2, giving 2|2|5 for 401, 402 and 403.
    items().AddItem(401, 1);
    EXPECT_EQ(StoredNum("tactic"), 3);
    EXPECT_EQ(Stored("tactic", "Id"), "401|402|403");
    EXPECT_EQ(Stored("tactic", "IdofNum"), "2|2|5");
}

// An entry needs both an id and an amount. Five are promised, two ids and one amount exist, so
// only 401 is loaded.
TEST_F(ItemManagerTest, LoadReadsOnlyTheEntriesTheArraysHold) {
    prefs().SetInt("tacticNum", 5);  // promises more than is stored
    SaveUtilty::SaveIntArray("tacticId", {401, 402});
    SaveUtilty::SaveIntArray("tacticIdofNum", {4});
    items().initItems();
    EXPECT_EQ(items().getItemNumById(401), 4);
    EXPECT_EQ(items().getItemNumById(402), 0);
}

TEST_F(ItemManagerTest, AddItemCases) {
    struct Case {
        const char* name;
        int held;  // 0: not held
        int id;
        int add;
        int count;     // afterwards
        int entries;   // stored entry count of the id's category afterwards (-1: nothing stored)
    };
    // Removal applies to ids already held: 1 held and -5 added drops the entry and reads as 0. A
    // new id is stored with whatever amount it is given, so -3 stays -3. The entry counts include
    // the extra 402.
    const Case cases[] = {
        {"GrowsAHeldItem", 2, 401, 3, 5, 2},
        {"UsingAllRemovesTheEntry", 2, 401, -2, 0, 1},
        {"UsingMoreThanHeldRemovesTheEntry", 1, 401, -5, 0, 1},
        {"NewIdWithNegativeAmountKeepsIt", 0, 401, -3, -3, 2},
        {"NewIdStartsAtItsAmount", 0, 401, 4, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        items().initItems();
        items().AddItem(402, 1);  // a second entry in the same category
        // Skipped when nothing is held, so that the add under test meets an id the inventory does
        // not know yet.
        if (c.held) items().AddItem(c.id, c.held);
        items().AddItem(c.id, c.add);
        EXPECT_EQ(items().getItemNumById(c.id), c.count);
        EXPECT_EQ(StoredNum("tactic"), c.entries);
    }
}

TEST_F(ItemManagerTest, EachCategoryKeepsItsOwnKeysAcrossARestart) {
    struct Case {
        int id;
        const char* prefix;
    };
    const Case cases[] = {{401, "tactic"}, {501, "weaponItem"}, {601, "warMedalItem"}, {4101, "specialClip"}, {901, "avatarBomb"}};
    items().initItems();
    for (const Case& c : cases) items().AddItem(c.id, 7);
    items().AddItem(777, 7);  // items_type 5: no category

    // Drops the state in memory, so the amounts checked below must have come from the store.
    Restart();
    items().initItems();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(Stored(c.prefix, "Id"), std::to_string(c.id));
        EXPECT_EQ(items().getItemNumById(c.id), 7);
        ASSERT_NE(items().getDicionaryById(c.id), nullptr);
        // One entry per dictionary shows that no category picked up another's ids.
        EXPECT_EQ(items().getDicionaryById(c.id)->size(), 1u);
    }
    EXPECT_EQ(items().getItemNumById(777), 0);
    EXPECT_EQ(items().getDicionaryById(777), nullptr);
    EXPECT_EQ(items().getDicionaryById(12345), nullptr);  // no items row at all
}

// Selecting an id first clears the look of the slot selected before it. Selecting 0 clears the
// last one and selects nothing, but is announced like the others, hence three updates.
TEST_F(ItemManagerTest, SelectionMovesTheSelectedLookAndAnnounces) {
    items().initItems();
    items().AddItem(401, 1);
    items().AddItem(402, 1);
    auto a = std::make_shared<RecordingSlot>();
    auto b = std::make_shared<RecordingSlot>();
    items().m_dicTacticItems.at(401).setControl(a);
    items().m_dicTacticItems.at(402).setControl(b);
    EventCount<ev::ITEMUPDATEUI> updates;

    items().setCurrentItemId(401);
    items().setCurrentItemId(402);
    items().setCurrentItemId(0);

    EXPECT_EQ(a->selected, (std::vector<bool>{true, false}));
    EXPECT_EQ(b->selected, (std::vector<bool>{true, false}));
    EXPECT_EQ(items().getCurrentItemId(), 0);
    EXPECT_EQ(updates.count, 3);
}

TEST_F(ItemManagerTest, SellCases) {
    struct Case {
        const char* name;
        int id;
        int held;
        int sell;
        int left;
        int goldGained;
        int currentAfter;
        int soldOutEvents;
        int updateEvents;
    };
    // Item 401 sells for 50 each, so selling 2 brings 100, and asking for 5 with 2 held also
    // brings 100. Item 601 has "none" as its sell price, so nothing is sold. A refused sale sends
    // no events, and the sold-out event comes only when the stack is emptied.
    const Case cases[] = {
        {"SomeOfTheStack", 401, 5, 2, 3, 100, 401, 0, 1},
        {"TheWholeStackClearsTheSelection", 401, 2, 2, 0, 100, 0, 1, 1},
        {"MoreThanHeldSellsWhatIsHeld", 401, 2, 5, 0, 100, 0, 1, 1},
        {"NothingToSell", 401, 2, 0, 2, 0, 401, 0, 0},
        {"NoSellPriceKeepsTheItems", 601, 2, 1, 2, 0, 601, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartShop(1000, 0);
        items().AddItem(c.id, c.held);
        items().setCurrentItemId(c.id);
        // The test keeps its own reference, so the slot can still be read after a sold-out entry
        // has left the dictionary.
        auto slot = std::make_shared<RecordingSlot>();
        items().getDicionaryById(c.id)->at(c.id).setControl(slot);
        EventCount<ev::ITEMSELLUPDATE> soldOut;
        // Created after the selection above, whose own announcement would otherwise be counted.
        EventCount<ev::ITEMUPDATEUI> updates;

        items().sell(c.sell);

        EXPECT_EQ(items().getItemNumById(c.id), c.left);
        EXPECT_EQ(profile().GoldMoney(), 1000 + c.goldGained);
        EXPECT_EQ(items().getCurrentItemId(), c.currentAfter);
        EXPECT_EQ(soldOut.count, c.soldOutEvents);
        EXPECT_EQ(updates.count, c.updateEvents);
        // A completed sale refreshes the slot exactly once, with 0 when the stack is gone.
        if (c.updateEvents) {
            EXPECT_EQ(slot->shown, std::vector<int>{c.left});
        }
        // Wipes the store so that the next case does not load this one's items and gold.
        NewGame();
    }
}

// The levels come from the items_get column: "5|x|8" loses its middle piece and gives 5 and 8. A
// column of -1 and an id without a row both give an empty list.
TEST_F(ItemManagerTest, ItemGetLevelsSkipUnreadablePieces) {
    EXPECT_EQ(items().getItemGetLevels(401), (std::vector<int>{2, 4, 7}));
    EXPECT_EQ(items().getItemGetLevels(402), (std::vector<int>{5, 8}));
    EXPECT_TRUE(items().getItemGetLevels(403).empty());
    EXPECT_TRUE(items().getItemGetLevels(12345).empty());
}

}  // namespace
}  // namespace hl::test
