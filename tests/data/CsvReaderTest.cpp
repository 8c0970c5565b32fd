/*
 * Follows CSVReader from raw text to typed reads. ReadText takes in a description line, a header
 * line and rows, RefreshDataDic indexes the rows by id, and values are then read by id or by row
 * number. Some tests feed text directly and call both steps themselves, while those on
 * CsvReaderFiles build a reader from a file in the fixture's folder. Read by id, an unknown id or
 * an empty cell gives "-1", whereas a column the row does not have gives no value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "data/CsvFixture.h"
#include "platform/Log.h"

namespace hl::data {
namespace {

using LogSystem::LogLevel;
using LogSystem::ScopedLogCapture;
using Cell = std::optional<std::string>;

// Has a suite name of its own because gtest does not allow TEST and TEST_F to share one.
class CsvReaderFiles : public test::CsvFixture {};

struct IdRead {
    std::string id;
    std::string column;
    // An empty optional means that the row exists but lacks the column; an unknown id is expected
    // as "-1" instead.
    Cell want;
};

struct ReaderCase {
    const char* what;
    std::string text;
    // Counts the rows kept, including one whose id repeats an earlier row's.
    int num;
    // Counts header fields, so a repeated name counts twice: ID,x,x gives 3. It is 0 when the text
    // has no second line.
    int keynum;
    std::vector<IdRead> reads;
};

TEST(CsvReader, ParsesTables) {
    const ReaderCase cases[] = {
        {"one line: no header", "only a description", 0, 0, {{"1", "x", "-1"}, {"only a description", "x", "-1"}}},
        {"empty text", "", 0, 0, {{"", "x", "-1"}}},
        {"two lines: header, no rows", "d\nID,x", 0, 2, {{"ID", "x", "-1"}}},
        {"two lines and a final break", "d\nID,x\n", 0, 2, {{"", "x", "-1"}}},
        {"full and short rows",
         "d\nID,x,y\n1,a,b\n2,a\n",
         2,
         3,
         {{"1", "x", "a"}, {"1", "y", "b"}, {"2", "x", "a"}, {"2", "y", std::nullopt}, {"3", "x", "-1"}}},
        {"unknown column of a row that exists", "d\nID,x\n1,a", 1, 2, {{"1", "nope", std::nullopt}}},
        {"quoted comma stays in one cell with its quotes",
         "d\nID,x,y\n1,\"p,q\",z",
         1,
         3,
         {{"1", "x", "\"p,q\""}, {"1", "y", "z"}}},
        {"blank line and comma-led line are skipped",
         "d\nID,x\n1,a\n\n,b\n2,c\n",
         2,
         2,
         {{"1", "x", "a"}, {"2", "x", "c"}, {"", "x", "-1"}}},
        {"a comma inside an open quote does not start the line", "d\nID,x\n,\"a", 1, 2, {{",\"a", "x", std::nullopt}}},
        {"CR LF", "d\r\nID,x\r\n1,a\r\n2,b\r\n", 2, 2, {{"1", "x", "a"}, {"2", "x", "b"}}},
        {"LF CR", "d\n\rID,x\n\r1,a\n\r2,b", 2, 2, {{"1", "x", "a"}, {"2", "x", "b"}}},
        {"CR alone", "d\rID,x\r1,a\r2,b\r", 2, 2, {{"1", "x", "a"}, {"2", "x", "b"}}},
        {"CR LF CR LF makes an empty line that is skipped",
         "d\r\nID,x\r\n1,a\r\n\r\n2,b",
         2,
         2,
         {{"1", "x", "a"}, {"2", "x", "b"}}},
        {"extra pieces beyond the header are dropped", "d\nID,x\n1,a,b,c", 1, 2, {{"1", "x", "a"}}},
        {"a repeated column name keeps the later cell", "d\nID,x,x\n1,a,b", 1, 3, {{"1", "x", "b"}}},
        {"an empty cell reads as -1", "d\nID,x,y\n1,,b", 1, 3, {{"1", "x", "-1"}, {"1", "y", "b"}}},
        {"ids compare exactly", "d\nID,x\n 1,a\nA,b", 2, 2, {{"1", "x", "-1"}, {" 1", "x", "a"}, {"a", "x", "-1"}}},
        {"cells keep their blanks", "d\nID,x\n1, a ", 1, 2, {{"1", "x", " a "}}},
        {"two rows with one id: the first wins, both count", "d\nID,x\n1,a\n1,b", 2, 2, {{"1", "x", "a"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes in the error line that the repeated id in the last case logs; its wording is
        // checked in a test of its own further down.
        ScopedLogCapture quiet;
        CSVReader table;
        table.ReadText(c.text);
        table.RefreshDataDic();
        EXPECT_EQ(table.num(), c.num);
        EXPECT_EQ(table.keynum(), c.keynum);
        EXPECT_EQ(table.hasHeader(), c.keynum > 0);
        for (const auto& r : c.reads) EXPECT_EQ(table.getById(r.id, r.column), r.want) << r.id << "/" << r.column;
    }
}

// The two optionals fail for different reasons: pieces is empty only for an absent column, vect
// also when one of exactly three pieces is no number.
struct ArrayCase {
    const char* cell;  // nullptr: the row has no such column
    std::optional<std::vector<std::string>> pieces;
    std::optional<Vector3> vect;
};

// The piece count is looked at before the numbers: 1|2 and 1|2|3|4 give the zero vector without a
// message, while a||b has three pieces and fails on converting them. A final bar adds an empty
// piece, so 3|4| counts as three.
TEST(CsvReader, ArraysAndVectors) {
    using V = std::vector<std::string>;
    const ArrayCase cases[] = {
        {"3|4|", V{"3", "4", ""}, std::nullopt},  // three pieces, the last not a number
        {"1|2", V{"1", "2"}, Vector3{}},
        {"1|2|3", V{"1", "2", "3"}, Vector3{1, 2, 3}},
        {"1.5| -2 |3e1", V{"1.5", " -2 ", "3e1"}, Vector3{1.5f, -2, 30}},
        {"a||b", V{"a", "", "b"}, std::nullopt},
        {"7", V{"7"}, Vector3{}},
        {"1|2|3|4", V{"1", "2", "3", "4"}, Vector3{}},
        {"", V{}, Vector3{}},
        {"-1", V{}, Vector3{}},
        {nullptr, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell ? c.cell : "(absent)");
        CSVReader table;
        // For nullptr the row is just "1" and has no cell for v. With "" it is "1,", where the
        // cell exists but is empty, and that reads as no pieces instead of a failure.
        table.ReadText(c.cell ? std::string("d\nID,v\n1,") + c.cell : std::string("d\nID,v\n1"));
        table.RefreshDataDic();
        // Opened after the table is loaded, so the counts below hold only what the two reads log.
        ScopedLogCapture log;
        EXPECT_EQ(table.getArrayById("1", "v"), c.pieces);
        const bool arrayFailed = log.records().size() == 1 && log.records()[0].level == LogLevel::Error;
        EXPECT_EQ(arrayFailed, !c.pieces.has_value()) << "one error line exactly when the cell is absent";
        // Without this the array read's error line would be counted against the vector read as
        // well.
        log.clear();
        EXPECT_EQ(table.GetVect3ById("1", "v"), c.vect);
        EXPECT_EQ(log.records().size(), c.vect ? 0u : 1u);
    }
}

// An unknown id acts like an empty cell and not like an absent column: an empty list and a zero
// vector, both with a value.
TEST(CsvReader, ArrayOfAMissingIdIsEmpty) {
    CSVReader table;
    table.ReadText("d\nID,v\n1,a|b");
    table.RefreshDataDic();
    EXPECT_EQ(table.getArrayById("2", "v"), std::vector<std::string>{});
    EXPECT_EQ(table.GetVect3ById("2", "v"), Vector3{});
}

// Reading by index has its own rule for a row that is not there: it gives "" on either side of the
// range, where reading by id gives "-1". The second row is short, so its n has no value at all.
TEST(CsvReader, ByIndex) {
    CSVReader table;
    table.ReadText("d\nID,x,n,f\n1,a,5,2.5\n2,b\n");
    table.RefreshDataDic();
    EXPECT_EQ(table.get(0, "x"), "a");
    EXPECT_EQ(table.get(1, "x"), "b");
    EXPECT_EQ(table.get(1, "n"), std::nullopt);
    EXPECT_EQ(table.get(table.num(), "x"), "");
    EXPECT_EQ(table.get(-1, "x"), "");
    EXPECT_EQ(table.getInt(0, "n"), 5);
    EXPECT_EQ(table.getFloat(0, "f"), 2.5f);
    EXPECT_EQ(table.getFloat(0, "n"), 5.0f);
}

// By index a failed conversion returns no value and logs one error naming the table, row and
// column, which the four reads below trigger in order.
TEST_F(CsvReaderFiles, ConversionFailuresAreLoggedNotThrown) {
    WriteTable("wpn", "d\nID,x,n\n1,abc,5\n2\n");
    const CSVReader table("wpn");
    ScopedLogCapture log;
    EXPECT_EQ(table.getInt(0, "x"), std::nullopt);
    EXPECT_EQ(table.getFloat(0, "x"), std::nullopt);
    EXPECT_EQ(table.getInt(1, "n"), std::nullopt);    // the row has no such column
    EXPECT_EQ(table.getFloat(5, "n"), std::nullopt);  // "" outside the rows
    ASSERT_EQ(log.records().size(), 4u);
    for (const auto& r : log.records()) {
        EXPECT_EQ(r.level, LogLevel::Error);
        EXPECT_NE(r.message.find("wpn"), std::string::npos) << r.message;
    }
    EXPECT_NE(log.records()[0].message.find("row 0"), std::string::npos);
    // The blank in front keeps the search from matching an x inside some other word.
    EXPECT_NE(log.records()[0].message.find(" x"), std::string::npos);
    EXPECT_NE(log.records()[2].message.find("row 1"), std::string::npos);
    EXPECT_NE(log.records()[2].message.find(" n"), std::string::npos);
    EXPECT_NE(log.records()[3].message.find("row 5"), std::string::npos);
}

// Reads by id return a plain number and fall back to -1, so a caller cannot tell a failed read
// from a stored -1. Integer reads fall back silently; float reads log one Info line when the text
// cannot be converted or the column is absent.
TEST_F(CsvReaderFiles, TypedReadsById) {
    WriteTable("wpnConfig", "d\nID,fire_rate,name,big\n1001,abc,rifle,99999999999\n1002,0.25,,12\n");
    const CSVReader table("wpnConfig");
    ScopedLogCapture log;

    EXPECT_EQ(table.getIntById("1001", "fire_rate"), -1);
    EXPECT_EQ(table.getIntById("1001", "big"), -1);  // out of range
    EXPECT_EQ(table.getIntById("1001", "absent"), -1);
    EXPECT_EQ(table.getIntById("9", "big"), -1);
    // The id may be given as a number too; 1002 finds the row stored under "1002".
    EXPECT_EQ(table.getIntById(1002, "big"), 12);
    EXPECT_TRUE(log.records().empty()) << "integer reads never log";

    EXPECT_EQ(table.getFloatById("1002", "fire_rate"), 0.25f);
    EXPECT_EQ(table.getFloatById("9", "fire_rate"), -1.0f);  // "-1" converts: no line
    EXPECT_EQ(table.getFloatById("1002", "name"), -1.0f);    // empty cell reads "-1"
    EXPECT_TRUE(log.records().empty());

    EXPECT_EQ(table.getFloatById(1001, "fire_rate"), -1.0f);
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records()[0].level, LogLevel::Info);
    EXPECT_EQ(log.records()[0].message, "1001 fire_rate -1");

    EXPECT_EQ(table.getFloatById("1001", "absent"), -1.0f);
    EXPECT_EQ(log.count("1001 absent -1"), 1);
}

TEST_F(CsvReaderFiles, DuplicateIdLogsOneLineAndKeepsTheFirstRow) {
    WriteTable("enemy", "d\nID,hp\n7,100\n7,200\n8,300\n");
    // Must be opened before the reader is built, because the constructor itself logs the repeated
    // id.
    ScopedLogCapture log;
    const CSVReader table("enemy");
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records()[0].level, LogLevel::Error);
    EXPECT_EQ(log.records()[0].message, "enemy ID   7  have added");
    EXPECT_EQ(table.num(), 3);
    EXPECT_EQ(table.getById("7", "hp"), "100");
    // The second row with id 7 cannot be reached by id but keeps its place in the list, so reading
    // by index still finds it.
    EXPECT_EQ(table.get(1, "hp"), "200");
    EXPECT_EQ(table.getById("8", "hp"), "300");
}

// A missing file gives the same answers as a table without rows and logs nothing, so a caller has
// to look at num() or keynum() to notice it.
TEST_F(CsvReaderFiles, MissingResourceIsAnEmptyTableWithoutMessages) {
    ScopedLogCapture log;
    const CSVReader table("not_there");
    EXPECT_EQ(table.fileName(), "not_there");
    EXPECT_EQ(table.num(), 0);
    EXPECT_EQ(table.keynum(), 0);
    EXPECT_EQ(table.get(0, "x"), "");
    EXPECT_EQ(table.getById("1", "x"), "-1");
    EXPECT_EQ(table.getIntById("1", "x"), -1);
    EXPECT_EQ(table.getFloatById("1", "x"), -1.0f);
    EXPECT_EQ(table.getArrayById("1", "x"), std::vector<std::string>{});
    EXPECT_TRUE(log.records().empty());
}

TEST(CsvReader, RowsAreSharedAndReindexedAfterChanges) {
    CSVReader table;
    table.ReadText("d\nID,x\n1,a\n2,b\n");
    table.RefreshDataDic();
    // The list and the index point at the same row object, so an edit through one is seen through
    // the other.
    EXPECT_EQ(table.DataList()[0].get(), table.Datadic().at("1").get());

    // Callers may rewrite rows in place and then reindex.
    table.DataList()[1]->Set("ID", "20");
    table.DataList().push_back(std::make_shared<CsvRow>(CsvRow{{"ID", "3"}, {"x", "c"}}));
    // Changing an ID cell does not move its index entry. This call drops the key 2, adds 20 for
    // the rewritten row and 3 for the pushed one.
    table.RefreshDataDic();
    EXPECT_EQ(table.getById("2", "x"), "-1");
    EXPECT_EQ(table.getById("20", "x"), "b");
    EXPECT_EQ(table.getById("3", "x"), "c");
    EXPECT_EQ(table.num(), 3);
}

TEST(CsvReader, RowsOutliveTheTableTheyCameFrom) {
    // The endless mode fills one table with rows taken from another.
    CSVReader target;
    target.ReadText("d\nID,wave\n");
    {
        // Destroyed at the end of the block, so from then on the target's shared pointers alone
        // keep the two rows alive, along with whatever their cells need.
        CSVReader source;
        source.ReadText("d\nID,wave\n1_1,1\n1_2,2\n2_1,3\n");
        source.RefreshDataDic();
        target.DataList().clear();
        // The order of the keys becomes the row order: 1_2 goes in first, so index 0 reads wave 2
        // afterwards.
        for (const char* key : {"1_2", "1_1"}) target.DataList().push_back(source.Datadic().at(key));
    }
    target.RefreshDataDic();
    EXPECT_EQ(target.num(), 2);
    EXPECT_EQ(target.get(0, "wave"), "2");
    EXPECT_EQ(target.getIntById("1_1", "wave"), 1);
    EXPECT_FALSE(target.hasId("2_1"));
}

TEST(CsvReader, RowCellsCanBeWrittenErasedAndListed) {
    CSVReader table;
    table.ReadText("d\nID,x,x,y\n1,a,b,c\n2,a\n");
    table.RefreshDataDic();
    // A reference to the shared row and not a copy, so the edits below show up in reads by id
    // without another RefreshDataDic.
    CsvRow& one = *table.DataList()[0];
    EXPECT_EQ(one.Find("x"), "b");
    EXPECT_EQ(table.DataList()[1]->Find("x"), "a");  // the second x is beyond that row's cells
    using Cells = std::vector<std::pair<std::string, std::string>>;
    // The repeated x is listed once, with the later cell's value.
    EXPECT_EQ(one.Cells(), (Cells{{"ID", "1"}, {"x", "b"}, {"y", "c"}}));

    one.Set("y", "changed");
    one.Set("z", "new");
    one.Erase("x");
    // An erased cell is absent, not empty: it gives no value instead of "-1", even though the
    // header still names the column.
    EXPECT_EQ(one.Find("x"), std::nullopt);
    EXPECT_EQ(table.getById("1", "y"), "changed");
    EXPECT_EQ(table.getById("1", "z"), "new");
    EXPECT_EQ(table.getById("1", "x"), std::nullopt);
    // A cell with a new name goes to the end, while a changed one keeps its place.
    EXPECT_EQ(one.Cells(), (Cells{{"ID", "1"}, {"y", "changed"}, {"z", "new"}}));
    EXPECT_EQ(one.Size(), 3u);

    // A copy is independent of its original.
    CsvRow copy = one;
    copy.Set("y", "copy");
    EXPECT_EQ(one.Find("y"), "changed");
    EXPECT_EQ(copy.Find("y"), "copy");
    EXPECT_EQ(copy.Find("ID"), "1");
}

TEST(CsvReader, ViewsPointIntoTheTable) {
    CSVReader table;
    table.ReadText("d\nID,x\n1,abc\n");
    table.RefreshDataDic();
    const auto view = table.getViewById("1", "x");
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(*view, "abc");
    // Equal addresses show that the view is no copy. It holds no text of its own, so it may be
    // used only while the row's storage lives.
    EXPECT_EQ(view->data(), table.Datadic().at("1")->Find("x")->data());
}

TEST(CsvReader, VeryLongLineSplitsWithoutRecursion) {
    // One row of a few MB with quoted stretches; a backtracking splitter would blow the stack.
    std::string line = "1";
    // Each round adds two fields, one quoted with a comma inside and a plain v. The quotes make
    // the comma count matter along the whole line.
    for (int i = 0; i < 200000; ++i) line += ",\"q,q\",v";
    CSVReader table;
    table.ReadText("d\nID,a,b\n" + line);
    table.RefreshDataDic();
    // The header has three columns, so only the first round's two fields reach the row; the rest
    // is split and then dropped.
    EXPECT_EQ(table.getById("1", "a"), "\"q,q\"");
    EXPECT_EQ(table.getById("1", "b"), "v");
    // The leading 1 plus two fields for each of 200000 rounds gives 400001.
    EXPECT_EQ(SplitFields(line).size(), 400001u);
}

}  // namespace
}  // namespace hl::data
