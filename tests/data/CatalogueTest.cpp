/*
 * Checks which tables, columns and kinds the game's catalogue holds, and how Catalogue::Build
 * expands a compact column definition into them. The first tests look things up in
 * Catalogue::Game() by find and column, which return null for an unknown name. The later ones pass
 * small definitions to Build to fix the notation itself: name:kind entries, numbered families
 * inside a range, and merging of a name given twice. The last test expects malformed definitions
 * to throw std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/catalogue/Catalogue.h"
#include "data/tables/TableList.h"

namespace hl::data {
namespace {

const Catalogue& game() { return Catalogue::Game(); }

// Keeps the columns in catalogue order, so comparing two results also catches the same columns in
// a different order.
std::vector<std::string> names(const TableSpec& t) {
    std::vector<std::string> out;
    for (const auto& c : t.columns) out.push_back(c.name);
    return out;
}

TEST(Catalogue, HoldsEveryTableWithAReaderAndTheThreeOwnedOnes) {
    std::vector<std::string> expected = {"BUILD_CONFIG", "GAME_CONFIG", "PREFEB_CONFIG"};
// HL_DATA_TABLES applies the macro it is given to its table names, and #name turns each into a
// string. A table added to that list is therefore expected in the catalogue without a change here.
#define HL_CATALOGUE_TEST_NAME(name) expected.push_back(#name);
    HL_DATA_TABLES(HL_CATALOGUE_TEST_NAME)
#undef HL_CATALOGUE_TEST_NAME
    std::vector<std::string> actual;
    for (const auto& t : game().tables()) actual.push_back(t.name);
    // Listing order is not under test, so both sides are sorted. They stay vectors and not sets so
    // that a table listed twice still shows up.
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
    for (const char* unread : {"Factory_7", "guide_skip", "levelEnd"}) EXPECT_FALSE(game().find(unread)->hasReader);
    EXPECT_TRUE(game().find("enemy")->hasReader);
}

// Checks both ends of the numbered ranges, 1 to 80 for levels and 28 to 31 for sign-in months, and
// that the numbers just outside them find nothing. Level_1 finds nothing either, because names are
// matched with their case.
TEST(Catalogue, NumberedTablesShareTheirColumnSets) {
    const TableSpec* first = game().find("level_1");
    ASSERT_NE(first, nullptr);
    for (int n = 1; n <= 80; ++n) {
        const TableSpec* t = game().find("level_" + std::to_string(n));
        ASSERT_NE(t, nullptr) << n;
        EXPECT_EQ(names(*t), names(*first)) << n;
    }
    const TableSpec* month = game().find("sign_in_28");
    ASSERT_NE(month, nullptr);
    for (int days = 28; days <= 31; ++days) {
        const TableSpec* t = game().find("sign_in_" + std::to_string(days));
        ASSERT_NE(t, nullptr) << days;
        EXPECT_EQ(names(*t), names(*month));
        EXPECT_TRUE(t->sequentialIds);
    }
    for (const char* none : {"level_0", "level_81", "sign_in_27", "sign_in_32", "Level_1"})
        EXPECT_EQ(game().find(none), nullptr) << none;
    // The endless waves are copied into the wave data, so they carry the same columns.
    EXPECT_EQ(names(*game().find("endless_level_all")), names(*first));
    EXPECT_EQ(names(*game().find("endless_level_all2")), names(*first));
}

TEST(Catalogue, CurrentLevelColumnsBelongToBothSettingsTables) {
    for (const char* table : {"level", "endless_level"}) {
        const TableSpec* t = game().find(table);
        ASSERT_NE(t, nullptr);
        for (const char* col : {"BattleGroundCenter", "cannon_ID", "cannon_points", "enemy_blindageHP",
                                "items_multiply", "player_move_point", "reward_coin"})
            EXPECT_NE(t->column(col), nullptr) << table << " " << col;
    }
}

// The id column must be in front since the linter reports a table whose first column is a
// different one. Its name varies by table, so it is read from the spec and not assumed to be ID.
TEST(Catalogue, IdColumnLeadsEveryTable) {
    for (const auto& t : game().tables()) {
        ASSERT_FALSE(t.columns.empty()) << t.name;
        EXPECT_EQ(t.columns.front().name, t.idColumn) << t.name;
    }
    EXPECT_EQ(game().find("mission")->idColumn, "mission_ID");
    EXPECT_EQ(game().find("active_mission")->idColumn, "id");
    EXPECT_EQ(game().find("wpnConfig")->idColumn, "wpn_ID");
}

struct KindCase {
    const char* table;
    const char* column;
    ColumnKind kind;
};

// Covers kinds that no single entry states: numbered names such as drop_weight10 come from
// expanding a family, and obj_1_param is a whole decimal because an integer and a decimal entry
// meet in one column.
TEST(Catalogue, ColumnKindsAfterExpansionAndMerging) {
    const KindCase cases[] = {
        {"level", "obj_1_param", ColumnKind::WholeDecimal},  // decimal here, integer in the family
        {"level", "obj_3_param", ColumnKind::WholeDecimal},
        {"level", "obj_2_type", ColumnKind::Integer},
        {"level", "unlock_1_param", ColumnKind::Integer},
        {"level", "condition_4_param", ColumnKind::Integer},
        {"level", "cannon_points", ColumnKind::List},
        {"endless_level", "player_move_point", ColumnKind::List},
        {"effectConfig", "position", ColumnKind::Vector},
        {"effectConfig", "direction", ColumnKind::Vector},
        {"enemy", "item_ID", ColumnKind::Integer},  // integer/text: the integer reading must work
        {"boss_skill", "skill_type", ColumnKind::WholeDecimal},
        {"drop", "drop_weight10", ColumnKind::Decimal},
        {"drop", "drop_nub10", ColumnKind::Integer},
        {"wpnConfig", "wpn_parts_7", ColumnKind::Text},
        {"gifts", "ID", ColumnKind::Integer},  // an id column the game also reads by name
        {"hero", "hero_ID", ColumnKind::Decimal},
        {"initial_info", "equip_all_ID5", ColumnKind::Integer},
        {"sign_in_total", "items_name3", ColumnKind::Text},
        {"level_42", "attack_pos", ColumnKind::List},
        {"BUILD_CONFIG", "isGuide", ColumnKind::Integer},
        {"GAME_CONFIG", "gameversion", ColumnKind::Text},
        {"PREFEB_CONFIG", "count", ColumnKind::Integer},
    };
    for (const auto& c : cases) {
        const TableSpec* t = game().find(c.table);
        ASSERT_NE(t, nullptr) << c.table;
        const ColumnSpec* col = t->column(c.column);
        ASSERT_NE(col, nullptr) << c.table << " " << c.column;
        EXPECT_EQ(col->kind, c.kind) << c.table << " " << c.column << " is " << KindName(col->kind);
    }
    // Families stop at the end of their range.
    const std::pair<const char*, const char*> beyond[] = {
        {"drop", "drop_ID11"},       {"drop_bless", "drop_ID2"},    {"wpnConfig", "wpn_parts_8"},
        {"level", "condition_1_type"}, {"level", "condition_5_type"}, {"goods", "object_ID_6"},
        {"enemyAI", "skill_4"},
    };
    // Both ends of a family count: level has condition_4_param, yet neither condition_1_type nor
    // condition_5_type may exist. The table is dereferenced without a check, so names in this list
    // must be real tables.
    for (const auto& [table, column] : beyond) EXPECT_EQ(game().find(table)->column(column), nullptr) << column;
}

// In a pattern # stands for the number, so a cost_type of 2 covers obj_ID_1 and obj_ID_2. Numbered
// columns alone do not make a counted family: drop has them, but no count column.
TEST(Catalogue, CountedFamiliesNameTheirCountColumn) {
    const TableSpec* cost = game().find("cost");
    ASSERT_EQ(cost->counted.size(), 1u);
    EXPECT_EQ(cost->counted[0].countColumn, "cost_type");
    EXPECT_EQ(cost->counted[0].patterns, (std::vector<std::string>{"obj_ID_#", "obj_nub_#"}));
    EXPECT_EQ(game().find("reward")->counted.at(0).countColumn, "reward_nub");
    EXPECT_TRUE(game().find("drop")->counted.empty());
}

// A range repeats its whole group for each number, which gives x1,y1_z,x2,y2_z and not
// x1,x2,y1_z,y2_z. The # may stand inside a name, and the id column is put in front though the
// column text does not mention it.
TEST(Catalogue, HeaderLineInterleavesFamilyMembers) {
    const Catalogue cat = Catalogue::Build({{"t", "ID", "id", "g", "d", "a:i n=1..2 ( x#:i y#_z:f ) b:t"}});
    EXPECT_EQ(HeaderLine(cat.tables().at(0)), "ID,a,x1,y1_z,x2,y2_z,b");
}

// The narrower reading wins where two kinds can live together: integer with decimal becomes whole
// decimal, text with vector becomes vector. Seven entries leave four columns, because ID:i joins
// the id column already there instead of adding a second one.
TEST(Catalogue, MergesKindsOfAColumnNamedTwice) {
    const Catalogue cat = Catalogue::Build({{"t", "ID", "id", "g", "d", "a:i a:f b:t b:v c:w c:i ID:i"}});
    const TableSpec& t = cat.tables().at(0);
    EXPECT_EQ(t.column("a")->kind, ColumnKind::WholeDecimal);
    EXPECT_EQ(t.column("b")->kind, ColumnKind::Vector);
    EXPECT_EQ(t.column("c")->kind, ColumnKind::WholeDecimal);
    EXPECT_EQ(t.column("ID")->kind, ColumnKind::Integer);
    EXPECT_EQ(t.columns.size(), 4u);
}

// Each element is a full argument for Build, a list of definitions, so that the last one can give
// the same table twice.
TEST(Catalogue, MalformedDefinitionsAreRejected) {
    const std::vector<std::vector<Catalogue::Definition>> bad = {
        {{"t", "ID", "id", "g", "d", "a:x"}},                    // unknown kind
        {{"t", "ID", "id", "g", "d", "a"}},                      // no kind
        {{"t", "ID", "id", "g", "d", "a#:i"}},                   // family outside a range
        {{"t", "ID", "id", "g", "d", "n=1..2 ( a#:i"}},          // unclosed range
        {{"t", "ID", "id", "g", "d", "n=3..1 ( a#:i )"}},        // empty range
        {{"t", "ID", "id", "g", "d", "n=1..2 ( a:i )"}},         // member without a number
        {{"t", "ID", "id", "g", "d", "n=1..2/k ( a#:i )"}},      // count column missing
        {{"t", "ID", "id", "g", "d", "a:l a:i"}},                // a list cannot be an integer
        {{"t", "ID", "sometimes", "g", "d", "a:i"}},             // unknown read mode
        {{"t", "", "id", "g", "d", "a:i"}},                      // no id column
        {{"t", "ID", "id", "g", "two\nlines", "a:i"}},           // description must be one line
        {{"t", "ID", "id", "g", "d", "a:i"}, {"t", "ID", "id", "g", "d", "b:i"}},  // twice
    };
    for (const auto& defs : bad) {
        try {
            Catalogue::Build(defs);
            // Reached only when Build returned normally. The failure is not fatal, so the
            // remaining definitions are still tried.
            ADD_FAILURE() << "accepted: " << defs.back().columns;
        } catch (const std::invalid_argument& e) {
            // The message has to name the table, so that a bad entry can be found among the many
            // in the catalogue.
            EXPECT_NE(std::string(e.what()).find("table t"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace hl::data
