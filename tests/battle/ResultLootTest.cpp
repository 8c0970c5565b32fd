// Loot collected during a battle: which counter a record belongs to, what reaches the per-item
// totals the boards grant, and the fresh start of every battle.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "StatsFixture.h"
#include "battle/result/DropItemHandle.h"

namespace hl::test {
namespace {

using Type = DropItemDataManger::EN_DropItemType;

// Sends drops over the event bus to counters like those of the battle interface. A counter takes
// the records of its own type, adds them to the shared store and shows the sum. The store outlives
// the counters, and creating new ones empties it.
class ResultLootTest : public StatsFixture {
protected:
    void SetUp() override {
        StatsFixture::SetUp();
        // Row 1234 has the same items_type as the parts in 2001 but must count as luck, so its id
        // has to be tested before the table's type.
        WriteTable("items", "items_ID,items_type,items_name",
                   {"401,1,grenade", "2001,2,parts", "3001,3,medal", "4101,4,clip", "1234,2,bag row"});
    }

    // The battle interface's counters, one per type.
    void MakeCounters(const std::vector<Type>& types) {
        for (Type t : types) {
            GameObject* go = GameObject::Create("counter" + std::to_string(static_cast<int>(t)));
            GameObject::Create(std::string(DropItemHandle::kCount), go)->AddComponent<Text>();
            GameObject::Create(std::string(DropItemHandle::kItemIcon), go)->AddComponent<Image>();
            // The handle gets its type before AddComponent takes ownership of it, and its text and
            // icon children already exist by then. A second counter of the same type would replace
            // only the map entry; the first object would live on and keep listening.
            auto handle = std::make_unique<DropItemHandle>();
            handle->type = t;
            handles_[t] = go;
            go->AddComponent(std::move(handle));
        }
    }
    static void Drop(int id, int count) {
        DropItem item(id, count);
        // Delivery is immediate, so the totals can be read right after a drop without running a
        // frame.
        EventBus::Global().send<ev::DROPITEM>(item);
    }
    std::string CountShown(Type t) { return TextAt(handles_[t], DropItemHandle::kCount); }

    std::map<Type, GameObject*> handles_;
};

TEST_F(ResultLootTest, EachRecordGoesToTheCounterOfItsTypeAndOnlyLootReachesTheItemTotals) {
    MakeCounters({Type::e_diamond, Type::e_luck, Type::e_equip, Type::e_kill, Type::e_head});
    struct Case {
        int id;
        int count;
        Type type;
    };
    // The rows cover ids known without a table row (8888, 5001, 5002), table types 2 and 4 as
    // equipment, types 1 and 3 and the unknown id 777 as e_null, and counts of zero and below.
    const Case cases[] = {
        {8888, 3, Type::e_diamond}, {1234, 1, Type::e_luck}, {2001, 2, Type::e_equip}, {4101, 1, Type::e_equip},
        {5001, 1, Type::e_kill},    {5002, 1, Type::e_head}, {401, 5, Type::e_null},   {3001, 1, Type::e_null},
        {777, 1, Type::e_null},     {2001, 0, Type::e_equip}, {2001, -4, Type::e_equip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(DropItemHandle::GetT(DropItem(c.id, c.count)), c.type);
        Drop(c.id, c.count);
    }
    DropItemDataManger& store = DropItemDataManger::Instance();
    EXPECT_EQ(store.GetDropItemNumByType(Type::e_diamond), 3);
    EXPECT_EQ(store.GetDropItemNumByType(Type::e_luck), 1);
    // 2 of item 2001 and 1 of 4101. The records of 0 and -4 are still classed as equipment but add
    // nothing; summed blindly they would give -1.
    EXPECT_EQ(store.GetDropItemNumByType(Type::e_equip), 3);
    EXPECT_EQ(store.GetDropItemNumByType(Type::e_kill), 1);
    EXPECT_EQ(store.GetDropItemNumByType(Type::e_null), 0);
    EXPECT_EQ(CountShown(Type::e_diamond), "3");
    EXPECT_EQ(CountShown(Type::e_equip), "3");

    // Diamonds, kills and head shots stay plain counts by type. Only bags and equipment appear by
    // item id, since these are what the boards grant.
    std::map<int, int> items;
    for (const auto& [id, item] : store.GetItems()) items[id] = item.itemCount;
    EXPECT_EQ(items, (std::map<int, int>{{1234, 1}, {2001, 2}, {4101, 1}}));
}

// Recording is done by the counter that receives the event, so with only a diamond counter the
// equipment and the bag leave no trace in the store.
TEST_F(ResultLootTest, ARecordWithNoCounterOnTheInterfaceIsNotRecorded) {
    MakeCounters({Type::e_diamond});
    Drop(2001, 2);
    Drop(1234, 1);
    EXPECT_TRUE(DropItemDataManger::Instance().GetItems().empty());
    EXPECT_EQ(DropItemDataManger::Instance().GetDropItemNumByType(Type::e_equip), 0);
}

TEST_F(ResultLootTest, TheNextBattlesCountersStartFromNothing) {
    MakeCounters({Type::e_diamond, Type::e_equip});
    Drop(8888, 2);
    Drop(2001, 1);
    for (auto& [t, go] : handles_) Destroy(go);
    // Destroy takes effect with the frame, so the old counters are gone before the store is read.
    Frames(1);
    // The last battle's loot is still there for its boards until the next battle begins.
    EXPECT_EQ(DropItemDataManger::Instance().GetDropItemNumByType(Type::e_diamond), 2);
    // The pointers refer to destroyed objects and must not be used by CountShown.
    handles_.clear();
    MakeCounters({Type::e_diamond});
    EXPECT_EQ(DropItemDataManger::Instance().GetDropItemNumByType(Type::e_diamond), 0);
    EXPECT_TRUE(DropItemDataManger::Instance().GetItems().empty());
    EXPECT_EQ(CountShown(Type::e_diamond), "0");
    // If an old diamond counter still received events, this one drop would be recorded more than
    // once.
    Drop(8888, 1);  // the destroyed counters no longer listen
    EXPECT_EQ(DropItemDataManger::Instance().GetDropItemNumByType(Type::e_diamond), 1);
}

}  // namespace
}  // namespace hl::test
