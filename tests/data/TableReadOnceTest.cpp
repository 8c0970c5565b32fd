// A table is read once per process: a later load of the unchanged file takes the cells already
// read, with rows of its own, and a file changed since (even within the clock's tick, at the
// same size) is read again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "CsvFixture.h"
#include "data/CSVReader.h"

namespace hl::data::test {
namespace {

using TableReadOnce = CsvFixture;

constexpr const char* kTable = "read-once test\nID,name,hp\n1,rifle,100\n2,sniper,80\n";

std::string nameOf(const char* id) {
    CSVReader t;
    t.Load("units");
    if (t.num() == 0) return "(none)";
    return t.getById(id, "name").value_or("(none)");
}

TEST_F(TableReadOnce, EditsToOneReadersRowsStayInIt) {
    WriteTable("units", kTable);
    CSVReader first;
    first.Load("units");
    first.Datadic().at("1")->Set("name", "changed");
    EXPECT_EQ(first.getById("1", "name"), "changed");
    EXPECT_EQ(nameOf("1"), "rifle");
}

TEST_F(TableReadOnce, AFileChangedSinceIsReadAgain) {
    const std::filesystem::path file = root_ / "tables" / "units.csv";
    struct Case {
        const char* what;
        const char* text;
        bool oldTime;  // the file's time set back an hour after each write
    };
    const Case cases[] = {
        {"same size, just written", "read-once test\nID,name,hp\n1,rocket,100\n2,sniper,80\n", false},
        {"same size, an hour old", "read-once test\nID,name,hp\n1,mortar,100\n2,sniper,80\n", true},
        {"longer, an hour old", "read-once test\nID,name,hp\n1,grenadier,100\n2,sniper,80\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTable("units", kTable);
        const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        if (c.oldTime) std::filesystem::last_write_time(file, hourAgo);
        ASSERT_EQ(nameOf("1"), "rifle");
        WriteTable("units", c.text);
        // An hour-old file that keeps its size must show another time to be read again.
        if (c.oldTime) std::filesystem::last_write_time(file, hourAgo + std::chrono::seconds(1));
        const std::string expected = std::string(c.text).substr(std::string(c.text).find("\n1,") + 3);
        EXPECT_EQ(nameOf("1"), expected.substr(0, expected.find(',')));
    }
    std::filesystem::remove(file);
    EXPECT_EQ(nameOf("1"), "(none)");
}

}  // namespace
}  // namespace hl::data::test
