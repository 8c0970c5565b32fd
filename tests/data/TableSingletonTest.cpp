/*
 * Checks how tables are loaded once, shared and found by name. A table type reads its CSV file at
 * the first Instance() call and keeps the result until resetProcessState(), while ConfigManager
 * maps a name to that same object and remembers the answer, even when there is none. The tests
 * write a file and then ask for the table, so the order of writing, asking and resetting decides
 * what is seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data/CsvFixture.h"
#include "data/tables/ConfigManager.h"
#include "data/tables/Tables.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"

namespace hl::data {
namespace {

using LogSystem::ScopedLogCapture;

class TableSingleton : public test::CsvFixture {};

TEST_F(TableSingleton, LoadsItsOwnResourceOnceAndAgainAfterAReset) {
    // The text is a leading line, the column names, then the data. num() is 1 for it, so the first
    // two lines are not counted as rows.
    WriteTable("enemy", "d\nID,hp\n1,100\n");
    // Asking whether the table is loaded must not load it.
    EXPECT_FALSE(enemy::IsLoaded());
    enemy& first = enemy::Instance();
    EXPECT_EQ(first.fileName(), "enemy");
    EXPECT_EQ(first.getIntById("1", "hp"), 100);

    // Later changes to the file are not seen: a table is loaded once.
    WriteTable("enemy", "d\nID,hp\n1,250\n");
    // Same object and still 100, though the file now says 250.
    EXPECT_EQ(&enemy::Instance(), &first);
    EXPECT_EQ(enemy::Instance().num(), 1);
    EXPECT_EQ(enemy::Instance().getIntById("1", "hp"), 100);

    // Ends the life of the loaded table, so `first` is not used after this. The next Instance()
    // call reads the file again and finds 250.
    resetProcessState();
    EXPECT_FALSE(enemy::IsLoaded());
    EXPECT_EQ(enemy::Instance().getIntById("1", "hp"), 250);
}

TEST_F(TableSingleton, ConcurrentFirstCallsLoadExactlyOnce) {
    std::string text = "d\nID,v\n";
    constexpr int kRows = 2000;
    for (int i = 0; i < kRows; ++i) text += std::to_string(i) + ",x" + std::to_string(i) + "\n";
    WriteTable("level_7", text);

    constexpr int kThreads = 8;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        resetProcessState();
        ScopedLogCapture log;
        // Holds all eight threads until the last has arrived, so that their first calls overlap.
        // The reset before it makes each of the ten rounds a first load again.
        std::latch start(kThreads);
        // Sized before the threads start. Each thread writes only its own slot and the slots are
        // read after the joins, so no lock is needed.
        std::vector<const level_7*> seen(kThreads, nullptr);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                seen[static_cast<size_t>(t)] = &level_7::Instance();
            });
        for (auto& th : threads) th.join();
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [&](const level_7* p) { return p == seen[0]; }));
        EXPECT_EQ(seen[0]->num(), kRows);
        EXPECT_TRUE(log.records().empty()) << "a second load would report every id as added twice";
    }
}

TEST_F(TableSingleton, EveryListedTableResolvesByItsName) {
    const auto& names = ConfigManager::TableNames();
    EXPECT_EQ(names.size(), 137u);
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
    for (int level = 1; level <= 80; ++level)
        EXPECT_TRUE(std::count(names.begin(), names.end(), "level_" + std::to_string(level))) << level;
    for (int days = 28; days <= 31; ++days)
        EXPECT_TRUE(std::count(names.begin(), names.end(), "sign_in_" + std::to_string(days))) << days;

    for (std::string_view name : names) {
        // Each file holds its own name as data, so a name tied to the wrong table shows up in the
        // cell read back below.
        WriteTable(name, std::string("d\nID,table\n1,") + std::string(name) + "\n");
        const CSVReader* table = ConfigManager::GetCsvData(name);
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(table->fileName(), name);
        EXPECT_EQ(table->getById("1", "table"), std::string(name));
    }
    EXPECT_EQ(ConfigManager::GetCsvData("enemy"), &enemy::Instance());
    EXPECT_EQ(ConfigManager::GetCsvData("sign_in_30"), &sign_in_30::Instance());
}

struct NoneCase {
    const char* name;
};

TEST_F(TableSingleton, NamesThatAreNoTableGiveACachedNone) {
    // The switch tables are read by their owners, not by name.
    const NoneCase cases[] = {{"level_81"}, {"level_0"}, {"level_07"}, {"Enemy"}, {""}, {"BUILD_CONFIG"}, {"sign_in_27"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is there, so the null below comes from the name and not from a missing file.
        WriteTable(c.name, "d\nID,x\n1,a\n");
        EXPECT_EQ(ConfigManager::CachedCsvData(c.name), std::nullopt);
        EXPECT_EQ(ConfigManager::GetCsvData(c.name), nullptr);
        // Two kinds of nothing: nullopt means the name was not asked for yet, an optional holding
        // nullptr that it was asked for and is no table.
        EXPECT_EQ(ConfigManager::CachedCsvData(c.name), std::optional<CSVReader*>(nullptr));
        EXPECT_EQ(ConfigManager::GetCsvData(c.name), nullptr);
    }
}

TEST_F(TableSingleton, ALevelWithoutAFileIsAnEmptyTableAndResetEmptiesTheCache) {
    // A listed name gives a table even without a file, with no rows. Null is kept for names that
    // are not listed.
    CSVReader* level = ConfigManager::GetCsvData("level_12");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->num(), 0);
    EXPECT_EQ(ConfigManager::CachedCsvData("level_12"), std::optional<CSVReader*>(&level_12::Instance()));

    resetProcessState();
    EXPECT_EQ(ConfigManager::CachedCsvData("level_12"), std::nullopt);
    WriteTable("level_12", "d\nID,enemy\n1,5\n");
    EXPECT_EQ(ConfigManager::GetCsvData("level_12")->getIntById("1", "enemy"), 5);
}

}  // namespace
}  // namespace hl::data
