/*
 * Runs the Prefs store against real files in the fixture's folder: reading and writing three kinds
 * of value, recovery from damaged files, refusal of files that cannot be opened, and the
 * process-wide instance. A typical test opens a store on file_, acts, lets that object go out of
 * scope and opens the file again, since a second opener is refused while the first is alive. Some
 * helpers bypass the store, with raw SQL or plain file bytes, to set up states it would not write
 * itself. The broken-file tests also pin the clock, because the name of a file set aside carries
 * the time.
 */
#include "support/ScopedEnv.h"
#include "PrefsTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <variant>

#include "platform/Clock.h"
#include "platform/Log.h"

using namespace hl;
using hl::test::PrefsFixture;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {
using hl::test::ScopedEnv;

using Value = std::variant<int32_t, float, std::string>;

// Picks the setter by the kind the variant holds: get_if gives null for the other kinds, so one
// branch runs. The flag starts false, so a refused write shows up as a failure naming the key, and
// the test goes on.
void Write(Prefs& p, const std::string& key, const Value& v) {
    bool ok = false;
    if (auto* i = std::get_if<int32_t>(&v)) ok = p.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&v)) ok = p.SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&v)) ok = p.SetString(key, *s);
    EXPECT_TRUE(ok) << key;
}

// Reads the key back with the getter of the value's own kind, with a default that differs from it.
void ExpectStored(const Prefs& p, const std::string& key, const Value& v) {
    // Flipping the lowest bit gives a default that differs from any int without overflowing: 0
    // becomes 1, and the largest int becomes one less, where adding 1 would be undefined. A
    // missing key therefore cannot pass as a stored one.
    if (auto* i = std::get_if<int32_t>(&v)) {
        EXPECT_EQ(p.GetInt(key, *i ^ 1), *i) << key;
    }
    if (auto* f = std::get_if<float>(&v)) {
        const float got = p.GetFloat(key, 12345.0f);
        // NaN is unequal to itself, so a plain comparison would fail even when the value came back
        // right.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got)) << key;
        } else {
            EXPECT_EQ(got, *f) << key;
            // -0.0f == 0.0f holds, so a lost sign on negative zero is visible only through the
            // sign bit.
            EXPECT_EQ(std::signbit(got), std::signbit(*f)) << key;
        }
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        EXPECT_TRUE(p.GetString(key, "<default>") == *s) << key;  // no dump of 200k characters
    }
}

// Raw access to the file, for fixtures the store itself would never write.
void Exec(const fs::path& file, const char* sql) {
    // sqlite3_open creates the file if it is not there, which the foreign-layout cases need: they
    // start from an empty place.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // The message is allocated by SQLite and must be freed by it, after it has been streamed
    // above. On success it is null, which sqlite3_free accepts.
    sqlite3_free(err);
    sqlite3_close(db);
}

// Appends to the file name itself: += adds no separator, so prefs.db becomes prefs.db-wal, where /
// would name a child of it. The path is taken by value, so the caller's copy stays as it was.
fs::path withSuffix(fs::path p, const char* suffix) {
    p += suffix;
    return p;
}
// SQLite keeps the write-ahead log beside the database, under the same name plus this ending.
fs::path withWal(const fs::path& p) { return withSuffix(p, "-wal"); }


}  // namespace

using PrefsTest = PrefsFixture;

TEST_F(PrefsTest, ValuesOfEachKindSurviveReopening) {
    using std::string_literals::operator""s;
    // The s suffix matters for the texts with NULs: "a\0b\0"s has length 4, while a plain literal
    // would end at the first NUL and test only "a".
    const std::vector<std::pair<std::string, Value>> values = {
        {"zero", int32_t{0}},
        {"minusOne", int32_t{-1}},
        {"intMin", std::numeric_limits<int32_t>::min()},
        {"intMax", std::numeric_limits<int32_t>::max()},
        {"half", 0.5f},
        {"negZero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"inf", std::numeric_limits<float>::infinity()},
        {"minusInf", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"third", 1.0f / 3.0f},  // not exact in decimal: must come back bit for bit
        {"empty", ""s},
        {"nul", "a\0b\0"s},
        {"utf8", "秒杀 — ünïcode"s},
        {"sql", "'); DROP TABLE prefs; --"s},
        {"array", "3|0|12"s},
        {"long", std::string(200000, 'x')},
    };
    {
        // The block closes this store before the file is opened again. The values are checked here
        // too, so a failure tells a bad write or read from a loss on reopening.
        Prefs p = Prefs::Open(file_);
        for (const auto& [key, v] : values) Write(p, key, v);
        for (const auto& [key, v] : values) ExpectStored(p, key, v);
    }
    Prefs reopened = Prefs::Open(file_);
    // No recovery note means the file was accepted as it stood; otherwise the reads below might be
    // looking at a fresh store.
    EXPECT_FALSE(reopened.LastRecovery());
    for (const auto& [key, v] : values) ExpectStored(reopened, key, v);
}

TEST_F(PrefsTest, GetterOfAnotherKindGivesTheDefault) {
    Prefs p = Prefs::Open(file_);
    p.SetInt("int", 7);
    p.SetFloat("float", 2.0f);
    p.SetString("text", "7");

    EXPECT_EQ(p.GetInt("float", -1), -1);  // 2.0 is not read as 2
    EXPECT_EQ(p.GetInt("text", -1), -1);   // nor "7" as 7
    EXPECT_EQ(p.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(p.GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(p.GetString("int", "d"), "d");
    EXPECT_EQ(p.GetString("float", "d"), "d");
    // HasKey asks only whether the key exists, so it holds even where a getter of the wrong kind
    // falls back to its default.
    for (const char* key : {"int", "float", "text"}) EXPECT_TRUE(p.HasKey(key)) << key;

    // A write of another kind replaces the kind along with the value.
    p.SetString("int", "now text");
    EXPECT_EQ(p.GetInt("int", -1), -1);
    EXPECT_EQ(p.GetString("int"), "now text");
    p.SetInt("text", 9);
    EXPECT_EQ(p.GetInt("text"), 9);
    EXPECT_EQ(p.GetString("text", "d"), "d");
}

TEST_F(PrefsTest, MissingAndDeletedKeysGiveTheCallersDefault) {
    {
        Prefs p = Prefs::Open(file_);
        EXPECT_FALSE(p.HasKey("gold"));
        EXPECT_EQ(p.GetInt("gold"), 0);
        EXPECT_EQ(p.GetInt("gold", 42), 42);
        EXPECT_EQ(p.GetFloat("gold", 1.5f), 1.5f);
        EXPECT_EQ(p.GetString("gold", "none"), "none");

        p.SetInt("gold", 100);
        p.SetInt("gems", 5);
        EXPECT_TRUE(p.DeleteKey("gold"));
        // The result tells whether the delete went through, not whether there was anything to
        // delete, so an absent key still gives true.
        EXPECT_TRUE(p.DeleteKey("never written"));
        EXPECT_FALSE(p.HasKey("gold"));
        EXPECT_EQ(p.GetInt("gold", 42), 42);
        EXPECT_EQ(p.GetInt("gems"), 5);
    }
    {
        Prefs p = Prefs::Open(file_);
        EXPECT_FALSE(p.HasKey("gold"));  // the delete was durable too
        p.SetString("name", "x");
        EXPECT_TRUE(p.DeleteAll());
        EXPECT_FALSE(p.HasKey("gems"));
        EXPECT_FALSE(p.HasKey("name"));
        EXPECT_TRUE(p.SetInt("after", 1));  // still usable after erasing everything
    }
    // A third opening shows that the erasure and the write made after it both reached the file.
    Prefs p = Prefs::Open(file_);
    EXPECT_FALSE(p.HasKey("gems"));
    EXPECT_EQ(p.GetInt("after"), 1);
}

TEST_F(PrefsTest, KeysAreExactTextNeverSql) {
    using std::string_literals::operator""s;
    // Keys that differ only in case, trailing space or after a NUL are different keys, and
    // quotes or placeholders in a key are just characters.
    const std::vector<std::string> keys = {
        "Mode0LevelStates1",
        "mode0levelstates1",
        "a",
        "a ",
        "a\0b"s,
        "",
        "x'); DROP TABLE prefs; --",
        "?1",
        "%",
        "_",
        "键",
    };
    {
        Prefs p = Prefs::Open(file_);
        // Values start at 1 because GetInt gives 0 for a missing key. Each key has its own number,
        // so two keys treated as one would show: if "a\0b" were cut at the NUL, its 5 would
        // overwrite the 3 stored under "a".
        for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(p.SetInt(keys[i], static_cast<int>(i) + 1));
    }
    Prefs p = Prefs::Open(file_);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(p.GetInt(keys[i]), static_cast<int>(i) + 1) << i;
    EXPECT_FALSE(p.HasKey("A"));
}

TEST_F(PrefsTest, FlushPutsTheWritesIntoTheMainFile) {
    Prefs p = Prefs::Open(file_);
    p.SetInt("level", 12);
    p.SetString("name", "ace");
    ASSERT_TRUE(p.Flush());
    // Flush has to empty the log, not just copy it back. The file must still exist as well, as
    // file_size throws on a missing one.
    EXPECT_EQ(fs::file_size(withWal(file_)), 0u);

    // The main file alone, without its WAL, now holds everything.
    const fs::path copy = dir_ / "copy" / "prefs.db";
    // The copy gets a folder of its own, so no log lies beside it that could supply the values.
    // The source store may stay open, since the copy is a separate file.
    fs::create_directories(copy.parent_path());
    fs::copy_file(file_, copy);
    Prefs c = Prefs::Open(copy);
    EXPECT_EQ(c.GetInt("level"), 12);
    EXPECT_EQ(c.GetString("name"), "ace");
}

// ---- broken files ----

namespace {

// One way to spoil a store. The bytes of a good store come by value, so a case can edit its own
// copy and the next case starts from undamaged ones.
struct BrokenCase {
    const char* name;
    std::function<void(const fs::path& file, std::string goodStore)> make;
};

}  // namespace

// Prepares what the damage cases share: the bytes of a healthy store of 2000 keys, and a clock
// standing still so that the name of a file set aside can be written out in the tests.
class PrefsBrokenTest : public PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        // This time becomes the ending 20250314-093005 in the names expected below.
        Clock::Install(std::make_shared<ManualClock>(DateTime{2025, 3, 14, 9, 30, 5, 0}));
        // A store with enough keys to span many pages, checkpointed into the main file.
        const fs::path scratch = dir_ / "scratch" / "prefs.db";
        Prefs p = Prefs::Open(scratch);
        // Lengths run from 0 to 149 characters, so the records differ in size and empty texts are
        // among them.
        for (int i = 0; i < 2000; ++i) p.SetString("key" + std::to_string(i), std::string(i % 150, 'v'));
        p.Flush();
        // The bytes are read while the store is still open, so they are complete only because
        // Flush has just moved the log into the main file.
        good_ = ReadFile(scratch);
    }
    std::string good_;
};

TEST_F(PrefsBrokenTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    const BrokenCase cases[] = {
        {"not a database",
         [](const fs::path& f, std::string) { WriteFile(f, "level=3\ngold=120\n" + std::string(5000, '#')); }},
        {"truncated", [](const fs::path& f, std::string s) { WriteFile(f, s.substr(0, s.size() / 2)); }},
        {"torn page",
         [](const fs::path& f, std::string s) { WriteFile(f, s.replace(s.size() / 2 + 100, 300, 300, 'Z')); }},
        {"other layout",
         [](const fs::path& f, std::string) {
             // A sound SQLite file whose prefs table has the wrong columns. It counts as
             // unreadable all the same, and its gold row must not turn up in the fresh store.
             Exec(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, v); INSERT INTO prefs VALUES('gold', 9)");
         }},
        {"other tables",
         [](const fs::path& f, std::string) {
             // Also a sound database, but without a prefs table: it is set aside whole instead of
             // getting the store's table added next to its own.
             Exec(f, "CREATE TABLE scores(name TEXT, gold INTEGER); INSERT INTO scores VALUES('gold', 9)");
         }},
    };
    const fs::path moved = dir_ / "prefs.db.broken-20250314-093005";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(file_, good_);
        // Taken before opening, because Open moves the file away and puts a new one in its place.
        const std::string before = ReadFile(file_);

        {
            // The capture has to exist before Open, as the error is logged during it.
            LogSystem::ScopedLogCapture log;
            Prefs p = Prefs::Open(file_);

            ASSERT_TRUE(fs::exists(moved));
            EXPECT_TRUE(ReadFile(moved) == before);  // set aside as it was, not repaired or trimmed
            ASSERT_TRUE(p.LastRecovery());
            EXPECT_THAT(*p.LastRecovery(), HasSubstr(moved.string()));
            // Other lines may be logged as well, so all records are searched, but a single one
            // must be an error and name both paths.
            bool logged = false;
            for (const auto& r : log.records())
                logged |= r.level == LogSystem::LogLevel::Error &&
                          r.message.find(file_.string()) != std::string::npos &&
                          r.message.find(moved.string()) != std::string::npos;
            EXPECT_TRUE(logged) << "no error line naming both paths";

            // key1 would come from the good store's bytes and gold from the foreign tables, so
            // neither kind of old content may leak in.
            EXPECT_FALSE(p.HasKey("key1"));
            EXPECT_FALSE(p.HasKey("gold"));
            EXPECT_TRUE(p.SetInt("gold", 1));
            EXPECT_EQ(p.GetInt("gold"), 1);
        }
        // The store is closed by now. Both names are cleared with their side files, or the next
        // case would find the moved name taken and get a "-2" ending. Removing a file that is not
        // there is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::remove(withSuffix(file_, suffix));
            fs::remove(withSuffix(moved, suffix));
        }
    }
}

// SQLite takes a file of zero length as a new, empty database, so nothing needs to be set aside.
TEST_F(PrefsBrokenTest, EmptyFileIsAnEmptyStoreNotABrokenOne) {
    WriteFile(file_, "");
    Prefs p = Prefs::Open(file_);
    EXPECT_FALSE(p.LastRecovery());
    EXPECT_TRUE(p.SetInt("gold", 3));
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}

TEST_F(PrefsBrokenTest, SecondRecoveryInTheSameSecondKeepsTheFirstFile) {
    WriteFile(file_, "first garbage, long enough to not be a database header at all......................");
    { Prefs p = Prefs::Open(file_); }
    // Clears the fresh store left by the first recovery, so that the second garbage lies at the
    // same path. The clock has not moved, so both recoveries want the same name.
    fs::remove(file_);
    fs::remove(withWal(file_));
    fs::remove(withSuffix(file_, "-shm"));
    WriteFile(file_, "second garbage, also long enough to not be a database header.......................");
    Prefs p = Prefs::Open(file_);

    const fs::path first = dir_ / "prefs.db.broken-20250314-093005";
    EXPECT_THAT(ReadFile(first), HasSubstr("first garbage"));
    EXPECT_THAT(ReadFile(withSuffix(first, "-2")), HasSubstr("second garbage"));
    ASSERT_TRUE(p.LastRecovery());
    EXPECT_THAT(*p.LastRecovery(), HasSubstr("prefs.db.broken-20250314-093005-2"));
}

TEST_F(PrefsBrokenTest, WalOfABrokenFileGoesAsideWithIt) {
    // A crash-time copy of a live store: most keys in the main file, the latest only in the WAL.
    const fs::path live = dir_ / "scratch" / "prefs.db";
    std::string wal;
    {
        Prefs p = Prefs::Open(live);
        p.SetInt("fromWal", 77);
        // Both files must be read while the store is open: when the last connection closes, SQLite
        // normally writes the log back and deletes it.
        wal = ReadFile(withWal(live));
        fs::copy_file(live, file_);
    }
    // With an empty log the checks below would prove nothing.
    ASSERT_FALSE(wal.empty());
    std::string main = ReadFile(file_);
    main.replace(main.size() / 2 + 100, 300, 300, 'Z');  // far from the pages the WAL holds
    WriteFile(file_, main);
    WriteFile(withWal(file_), wal);

    Prefs p = Prefs::Open(file_);
    ASSERT_TRUE(p.LastRecovery());
    const fs::path moved = dir_ / "prefs.db.broken-20250314-093005";
    EXPECT_TRUE(ReadFile(moved) == main);
    EXPECT_TRUE(ReadFile(withWal(moved)) == wal);  // kept whole for whoever rescues the file
    EXPECT_FALSE(p.HasKey("fromWal"));             // and not replayed into the fresh store
    // key5 was in the main file: even keys from the broken store are not carried over.
    EXPECT_FALSE(p.HasKey("key5"));
}

// A kill leaves the store's journal behind; one flipped byte in it once dropped every later
// write without a word and the journal with it.
TEST_F(PrefsBrokenTest, ADamagedJournalIsKeptWithItsStoreAndThePlayerTold) {
    const fs::path live = dir_ / "scratch" / "prefs.db";
    std::string wal, main;
    {
        Prefs p = Prefs::Open(live);
        for (int i = 1; i <= 23; ++i) ASSERT_TRUE(p.SetInt("kills", i));  // one frame each
        wal = ReadFile(withWal(live));
        main = ReadFile(live);
    }
    // A log is a 32-byte header, then frames of a 24-byte header and a 4096-byte page each. More
    // than 20 frames, 82432 bytes, are required, so that frame 10 has many whole ones after it.
    ASSERT_GT(wal.size(), 32u + 20 * (24 + 4096));
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        bool kept;  // told and kept aside
    };
    const std::size_t frame = 24 + 4096;
    // Frame 10 starts at 32 + 9 * 4120 = 37112, so the first case hits byte 37236, inside its
    // page. Damage followed by more frames must be reported; a cut through the last frame is what
    // a kill leaves behind and passes silently.
    const Case cases[] = {
        {"a byte flipped in frame 10's page", [&](std::string& w) { w[32 + 9 * frame + 24 + 100] ^= 0x40; }, true},
        {"a byte flipped in frame 10's header", [&](std::string& w) { w[32 + 9 * frame + 2] ^= 0x01; }, true},
        {"a byte flipped in the journal's header", [&](std::string& w) { w[12] ^= 0x01; }, true},
        {"the last frame torn by the kill", [&](std::string& w) { w.resize(w.size() - 1000); }, false},
        {"the journal whole", [](std::string&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the name of the file set aside free, so it gets no "-2"
        // ending.
        fs::remove_all(dir_ / "store");
        fs::create_directories(dir_ / "store");
        const fs::path file = dir_ / "store" / "prefs.db";
        std::string damaged = wal;
        c.damage(damaged);
        WriteFile(file, main);
        WriteFile(withWal(file), damaged);

        Prefs p = Prefs::Open(file);
        const fs::path kept = dir_ / "store" / "prefs.db.broken-20250314-093005";
        // The note and the kept file go together: the player is told exactly when something was
        // put aside.
        EXPECT_EQ(p.LastRecovery().has_value(), c.kept);
        EXPECT_EQ(fs::exists(kept), c.kept);
        if (c.kept) {
            EXPECT_THAT(*p.LastRecovery(), HasSubstr("journal was damaged"));
            EXPECT_THAT(*p.LastRecovery(), HasSubstr(kept.string()));
            // The kept main file is the one from before opening, without anything replayed from
            // the log.
            EXPECT_TRUE(ReadFile(kept) == main);
            EXPECT_TRUE(ReadFile(withWal(kept)) == damaged) << "kept exactly as found";
        }
        // The store goes on from what the journal still holds, and takes writes.
        const int kills = p.GetInt("kills", -1);
        // SQLite's replay stops at the first frame that fails its checksum, so damage in the
        // middle can cost later writes too. Only the upper bound holds for all cases.
        EXPECT_LE(kills, 23);
        if (!c.kept) {
            // The torn frame held at most the last write, so 22 or 23 must remain.
            EXPECT_GE(kills, 22);
        }
        EXPECT_TRUE(p.SetInt("kills", 24));
        EXPECT_EQ(p.GetInt("kills"), 24);
    }
}

// ---- files that cannot be opened at all ----

TEST_F(PrefsTest, UnreachableFileThrowsAndIsLeftAlone) {
    WriteFile(dir_ / "plain", "a file where a folder should be");
    // The parent is a plain file, so no folder can be made there. Open throws instead of starting
    // a recovery.
    EXPECT_THROW(Prefs::Open(dir_ / "plain" / "prefs.db"), PrefsError);

    fs::create_directories(file_);  // a folder where the file should be
    EXPECT_THROW(Prefs::Open(file_), PrefsError);
    EXPECT_TRUE(fs::is_directory(file_));
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}

TEST_F(PrefsTest, SecondOpenerIsRefusedAndTheStoreLeftIntact) {
    Prefs first = Prefs::Open(file_);
    first.SetInt("gold", 5);
    EXPECT_THROW(Prefs::Open(file_), PrefsError);  // busy, which is not broken: nothing moves
    // The refused attempt must not have disturbed the store already open.
    EXPECT_TRUE(first.SetInt("gold", 6));
    EXPECT_EQ(first.GetInt("gold"), 6);
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}

TEST_F(PrefsTest, RefusedWriteReportsFailureAndKeepsTheOldValue) {
    // The temporary store closes at the end of this statement, which leaves the file free for the
    // raw access next.
    Prefs::Open(file_).SetInt("gold", 5);
    // One trigger refuses changes to existing rows and the other new rows, so the write to gold
    // and the write to name both fail inside SQLite.
    Exec(file_,
         "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;"
         "CREATE TRIGGER refuseNew BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Prefs p = Prefs::Open(file_);

    // Starts after Open, so the first record is the one from the refused write to gold.
    LogSystem::ScopedLogCapture log;
    EXPECT_FALSE(p.SetInt("gold", 6));
    EXPECT_FALSE(p.SetString("name", "x"));
    EXPECT_EQ(p.GetInt("gold"), 5);
    EXPECT_FALSE(p.HasKey("name"));
    ASSERT_FALSE(log.records().empty());
    EXPECT_EQ(log.records()[0].level, LogSystem::LogLevel::Error);
    EXPECT_THAT(log.records()[0].message, HasSubstr("'gold'"));
}

// ---- the process-wide store and its location ----

TEST_F(PrefsTest, DataDirFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/data", "/h", "/x/data/holdline"},
        {nullptr, "/h", "/h/.local/share/holdline"},
        {"", "/h", "/h/.local/share/holdline"},
        {"relative/data", "/h", "/h/.local/share/holdline"},  // relative values are ignored
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Prefs::DataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(Prefs::DefaultPath(), fs::path(c.expected) / "prefs.db");
    }
    ScopedEnv xdg("XDG_DATA_HOME", "/x/data");
    // A relative folder set by hand is resolved against the current directory, unlike a relative
    // XDG value, and it takes precedence over XDG.
    Prefs::SetDataDir("rel/dir");
    EXPECT_EQ(Prefs::DataDir(), fs::current_path() / "rel/dir");
    // An empty path takes the setting back, and the environment decides again.
    Prefs::SetDataDir({});
    EXPECT_EQ(Prefs::DataDir(), fs::path("/x/data/holdline"));
}

TEST_F(PrefsTest, InstanceOpensTheDataDirAndIsDroppedByProcessReset) {
    ScopedEnv xdg("XDG_DATA_HOME", (dir_ / "xdg").c_str());
    Prefs::Instance().SetInt("gold", 10);
    EXPECT_EQ(Prefs::Instance().Path(), dir_ / "xdg" / "holdline" / "prefs.db");
    EXPECT_TRUE(fs::exists(dir_ / "xdg" / "holdline" / "prefs.db"));

    Prefs::SetDataDir(dir_ / "a" / "b");  // moves the store: the next use opens the new place
    EXPECT_EQ(Prefs::Instance().Path(), dir_ / "a" / "b" / "prefs.db");
    // The new place starts empty: values are not carried over from the old store.
    EXPECT_FALSE(Prefs::Instance().HasKey("gold"));
    Prefs::Instance().SetInt("gold", 20);

    Prefs* before = &Prefs::Instance();
    Prefs::SetDataDir(dir_ / "a" / "b");  // same place: the open store stays
    EXPECT_EQ(&Prefs::Instance(), before);

    resetProcessState();  // like a restart: the store is reopened from the file
    // Reading 20 and not 10 shows that the folder set by hand outlives the reset.
    EXPECT_EQ(Prefs::Instance().GetInt("gold"), 20);
    Prefs::SetDataDir({});
    // The first store was only closed when the folder changed, so its value is still in its file.
    EXPECT_EQ(Prefs::Instance().GetInt("gold"), 10);
}

TEST_F(PrefsTest, InstanceFallsBackToMemoryWhenTheFileCannotBeOpened) {
    WriteFile(dir_ / "plain", "x");
    Prefs::SetDataDir(dir_ / "plain" / "holdline");
    LogSystem::ScopedLogCapture log;
    // Unlike Open, Instance does not throw here. It gives a working store and puts the reason in
    // its recovery note, where the caller can find it.
    Prefs& p = Prefs::Instance();
    ASSERT_TRUE(p.LastRecovery());
    EXPECT_THAT(*p.LastRecovery(), HasSubstr("cannot be saved"));
    ASSERT_FALSE(log.records().empty());
    EXPECT_EQ(log.records()[0].level, LogSystem::LogLevel::Error);
    EXPECT_TRUE(p.SetInt("gold", 3));  // the session still plays
    EXPECT_EQ(p.GetInt("gold"), 3);
    // Flush reports success although there is no file behind this store, so callers need no
    // special case.
    EXPECT_TRUE(p.Flush());
}
