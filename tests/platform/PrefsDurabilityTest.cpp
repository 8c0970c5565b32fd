// Kills a writing process at random moments and checks that every write it had been told
// was done is still in the file, and that the file is never damaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "PrefsTest.h"
#include "platform/Random.h"

using namespace hl;
namespace fs = std::filesystem;

namespace {

// Even indices are ints, odd ones texts of varying length, so records split and move pages.
std::string keyOf(int i) { return "k" + std::to_string(i); }
int32_t intOf(int i) { return i * 31 + 7; }
std::string textOf(int i) { return std::string(static_cast<size_t>(i * 37 % 700), static_cast<char>('a' + i % 26)); }

// The child: writes from index `first` on and reports each index once its writes returned.
[[noreturn]] void writeForever(const fs::path& file, int first, int ackFd) try {
    Prefs p = Prefs::Open(file);
    for (int i = first; i < first + 1000000; ++i) {
        const bool ok = (i % 2 == 0 ? p.SetInt(keyOf(i), intOf(i)) : p.SetString(keyOf(i), textOf(i))) &&
                        p.SetInt("last", i);  // an update in place of one row, every time
        if (!ok) _exit(3);
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
} catch (...) {
    _exit(5);  // never unwind into the test framework from the child
}

bool readAck(int fd, int& out) {
    char* p = reinterpret_cast<char*>(&out);
    size_t got = 0;
    while (got < sizeof out) {
        const ssize_t n = read(fd, p + got, sizeof out - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

std::string integrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

void expectWritten(const Prefs& p, int i) {
    if (i % 2 == 0)
        EXPECT_EQ(p.GetInt(keyOf(i), -1), intOf(i)) << keyOf(i);
    else
        EXPECT_EQ(p.GetString(keyOf(i), "<missing>"), textOf(i)) << keyOf(i);
}

}  // namespace

using PrefsDurabilityTest = hl::test::PrefsFixture;

TEST_F(PrefsDurabilityTest, KilledWriterLosesNoAcknowledgedWrite) {
    Random rng(20250314);
    int acked = 0;  // indices below this were acknowledged by some writer
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int start = acked;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeForever(file_, start, fds[1]);
        }
        close(fds[1]);

        // Some rounds run long enough for the WAL to be checkpointed into the main file.
        const int killAfter = rng.Range(1, 800);
        int got = 0, index = -1;
        while (got < killAfter && readAck(fds[0], index)) ++got;
        ASSERT_EQ(got, killAfter) << "the writer stopped by itself";
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        // Acks sent between our last read and the kill count too.
        while (readAck(fds[0], index)) ++got;
        close(fds[0]);
        ASSERT_EQ(index, start + got - 1) << "acks out of order";
        acked = start + got;

        ASSERT_EQ(integrityOf(file_), "ok");
        Prefs p = Prefs::Open(file_);
        ASSERT_FALSE(p.LastRecovery()) << *p.LastRecovery();
        EXPECT_GE(p.GetInt("last", -1), acked - 1);
        for (int i = start; i < acked; ++i) expectWritten(p, i);
    }
    // Later rounds must not have disturbed what earlier ones wrote.
    Prefs p = Prefs::Open(file_);
    for (int i = 0; i < acked; ++i) expectWritten(p, i);
}

// A writer killed inside a batch leaves none of the batch's writes; one that ended it leaves all.
TEST_F(PrefsDurabilityTest, BatchReachesTheFileWhole) {
    for (const bool endBatch : {false, true}) {
        SCOPED_TRACE(endBatch ? "batch ended" : "killed inside the batch");
        std::filesystem::remove(file_);
        {
            Prefs p = Prefs::Open(file_);
            ASSERT_TRUE(p.SetInt("stage", 1));
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                Prefs p = Prefs::Open(file_);
                auto* batch = new Prefs::Batch(p);
                const bool ok = p.SetInt("gold", 500) && p.SetInt("stage", 2) && p.GetInt("stage") == 2;
                if (endBatch) delete batch;
                _exit(ok ? 0 : 3);  // no destructors: the open batch dies with the process
            } catch (...) {
                _exit(5);
            }
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        Prefs p = Prefs::Open(file_);
        EXPECT_EQ(p.GetInt("gold", -1), endBatch ? 500 : -1);
        EXPECT_EQ(p.GetInt("stage", -1), endBatch ? 2 : 1);
    }
}
