/*
 * Checks how Layers turns a layer table into layer numbers and ready-made bit masks, and how
 * LayerTable accepts or refuses what it is given. The first tests build small tables in memory, so
 * their results don't hang on the shipped numbers. A refusal arrives as LayerTableError, and the
 * tests look for the telling part of its message. Only the last test goes through Layers::Get(),
 * whose result is shared by the whole process, so it resets that state before and after.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "data/Layers.h"
#include "platform/LayerTable.h"
#include "platform/ProcessState.h"

using namespace hl;

namespace {

// Numbers unlike the shipped ones, with Debris on the top bit.
LayerTable Fixture() {
    return LayerTable::FromEntries({{"Default", 0},
                                    {"Police", 6},
                                    {"People", 7},
                                    {"Enemy", 20},
                                    {"Crate", 21},
                                    {"PlayerCover", 9},
                                    {"Sand", 10},
                                    {"Floor", 11},
                                    {"RPG", 12},
                                    {"Empty", 13},
                                    {"Debris", 31}});
}

TEST(Layers, MasksFollowTheTable) {
    const Layers l = Layers::From(Fixture());
    EXPECT_EQ(l.Enemy, 20);
    EXPECT_EQ(l.PlayerCover, 9);
    // The blocker masks are all 32 bits minus some layers: 0x7FFFFFFF lacks only bit 31, where
    // this table puts Debris. PlayerBlockers also loses bits 9 and 6 (PlayerCover, Police),
    // EnemyBlockers bits 20 and 21 (Enemy, Crate).
    EXPECT_EQ(l.BulletBlockers, 0x7FFFFFFFu);
    EXPECT_EQ(l.PlayerBlockers, 0x7FFFFFFFu & ~((1u << 9) | (1u << 6)));
    EXPECT_EQ(l.EnemyBlockers, 0x7FFFFFFFu & ~((1u << 20) | (1u << 21)));
    EXPECT_EQ(l.Players, (1u << 6) | (1u << 7));
}

TEST(Layers, UnknownLayerNameIsAClearError) {
    const auto table = LayerTable::FromEntries({{"Default", 0}, {"Enemy", 6}, {"Police", 7}}, "test layers");
    try {
        (void)Layers::From(table);
        FAIL() << "a table without People must be refused";
    } catch (const LayerTableError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("test layers"), std::string::npos) << what;
        EXPECT_NE(what.find("\"People\""), std::string::npos) << what;
    }
    // Looking up doesn't throw: an unknown name gives nullopt, and a number that is unused or
    // negative gives an empty string.
    EXPECT_EQ(table.Find("People"), std::nullopt);
    EXPECT_EQ(table.LayerToName(7), "Police");
    EXPECT_EQ(table.LayerToName(8), "");
    EXPECT_EQ(table.LayerToName(-1), "");
}

TEST(Layers, MaskIgnoresNumbersOutsideTheWord) {
    EXPECT_EQ(Layers::Mask({0, 31}), 0x80000001u);
    // Only 5 lands in the mask. Shifting a 32-bit value by -1 or 32 is undefined in C++, so such
    // numbers must be dropped before the shift.
    EXPECT_EQ(Layers::Mask({-1, 32, 5}), 1u << 5);
}

TEST(LayerTable, RefusesBrokenTables) {
    struct Case {
        const char* json;
        const char* expect;  // part of the message
    };
    const Case cases[] = {
        {"{", "layers.json:1:2: bad JSON"},
        {R"({"layer": []})", "\"layers\" array"},
        {R"({"layers": [{"name": "Default"}]})", "integer \"number\""},
        {R"({"layers": [{"name": "Default", "number": 0}, {"name": "Enemy", "number": 32}]})", "outside 0..31"},
        {R"({"layers": [{"name": "Default", "number": 0}, {"name": "Enemy", "number": -1}]})", "outside 0..31"},
        {R"({"layers": [{"name": "Default", "number": 0}, {"name": "Enemy", "number": 3}]})", "start at 6"},
        {R"({"layers": [{"name": "Default", "number": 6}]})", "must be 0"},
        {R"({"layers": [{"name": "Enemy", "number": 6}]})", "\"Default\" (0) is missing"},
        {R"({"layers": [{"name": "Default", "number": 0}, {"name": "A", "number": 6}, {"name": "A", "number": 7}]})",
         "listed twice"},
        {R"({"layers": [{"name": "Default", "number": 0}, {"name": "A", "number": 6}, {"name": "B", "number": 6}]})",
         "share number 6"},
        {R"({"layers": [{"name": "Default", "number": 0}, {"name": "", "number": 6}]})", "empty name"},
    };
    for (const auto& c : cases) {
        try {
            (void)LayerTable::Parse(c.json, "layers.json");
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const LayerTableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << c.json << " -> " << e.what();
        }
    }
}

TEST(Layers, ShippedTableHasEveryGameLayerOnItsOwnBit) {
    resetProcessState();
    const Layers& l = Layers::Get();
    const std::uint32_t all = Layers::Mask({l.Default, l.Enemy, l.Police, l.People, l.Debris, l.Empty, l.Crate,
                                            l.Sand, l.Floor, l.RPG, l.PlayerCover});
    // Eleven layers must give eleven set bits; two layers on one number, or a number outside
    // 0..31, would lower the count.
    EXPECT_EQ(std::popcount(all), 11);
    EXPECT_EQ(l.Default, 0);
    EXPECT_EQ(&Layers::Get(), &l) << "looked up once";
    resetProcessState();
}

}  // namespace
