#include "platform/Prefs.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"

// Why WAL with synchronous=NORMAL is enough: a commit appends its pages to the -wal file with
// write() before the call returns, so the bytes sit in the OS page cache the moment a Set* returns.
// A killed or crashed process cannot take them back; the next open replays the WAL, and a frame
// torn mid-write fails its checksum and is dropped, so the file never ends up half-written.
// What this does not cover is power loss or an OS crash: the page cache may not have reached the
// disk, and the last few commits can be rolled back (the file stays consistent). Flush() checkpoints,
// which syncs, for the moments where that matters.

namespace hl {
namespace {

namespace fs = std::filesystem;
using LogSystem::Logger;

enum Kind : int { kInt = 1, kFloat = 2, kText = 3 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"  // no declared type: values keep the storage class they were bound with
    ") WITHOUT ROWID";

// Raised while opening; `broken` says the file itself is unreadable (as opposed to unreachable).
struct OpenFailure {
    bool broken;
    std::string reason;
};

bool isBrokenFileCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || rc == SQLITE_IOERR_SHORT_READ;
}

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    void prepare(sqlite3* db, const char* sql) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
        if (rc != SQLITE_OK) throw OpenFailure{isBrokenFileCode(rc), sqlite3_errmsg(db)};
    }
    void finalize() {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Binds parameters for one use of a cached statement and resets it afterwards, so no read
// transaction stays open between calls.
class Use {
public:
    explicit Use(const Statement& s) : stmt_(s.get()) {}
    ~Use() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    Use& text(int index, std::string_view v) {
        // An empty view may have a null data pointer, which SQLite would bind as NULL.
        return bound(sqlite3_bind_text64(stmt_, index, v.data() ? v.data() : "", v.size(), SQLITE_STATIC, SQLITE_UTF8));
    }
    Use& integer(int index, int64_t v) { return bound(sqlite3_bind_int64(stmt_, index, v)); }
    Use& real(int index, double v) {
        // SQLite stores NaN as NULL; reading NULL back under the float kind gives NaN again.
        return bound(std::isnan(v) ? sqlite3_bind_null(stmt_, index) : sqlite3_bind_double(stmt_, index, v));
    }
    // A failed bind leaves the parameter NULL: running the statement then would store the wrong value.
    int step() { return bindError_ != SQLITE_OK ? bindError_ : sqlite3_step(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

private:
    Use& bound(int rc) {
        if (bindError_ == SQLITE_OK) bindError_ = rc;
        return *this;
    }
    sqlite3_stmt* stmt_;
    int bindError_ = SQLITE_OK;
};

std::string timeStamp(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

// The check's report spans lines; the log wants one.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

bool anyExists(const fs::path& p) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(p, ec))) return true;
    for (auto suffix : kCompanions)
        if (fs::exists(fs::symlink_status(withSuffix(p, suffix), ec))) return true;
    return false;
}

// A fresh "<file>.broken-<time>" name for a store set aside.
fs::path asideName(const fs::path& file) {
    const fs::path base = withSuffix(file, ".broken-" + timeStamp(Clock::Current().Now()));
    fs::path target = base;
    for (int n = 2; anyExists(target); ++n) target = withSuffix(base, "-" + std::to_string(n));
    return target;
}

// Moves (or copies) the store and its journal files to a fresh aside name. The journals go
// along: they hold part of the old data, and beside a fresh file SQLite would discard them.
fs::path setAside(const fs::path& file, bool keepInPlace) {
    const fs::path target = asideName(file);
    const auto transfer = [&](const fs::path& from, const fs::path& to) {
        std::error_code ec;
        if (keepInPlace)
            fs::copy_file(from, to, ec);
        else
            fs::rename(from, to, ec);
        if (ec)
            throw PrefsError(std::string(keepInPlace ? "cannot keep a copy of " : "cannot move ") + from.string() +
                             " aside as " + to.string() + ": " + ec.message());
    };
    transfer(file, target);
    for (auto suffix : kCompanions) {
        const fs::path from = withSuffix(file, suffix);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(from, ec))) transfer(from, withSuffix(target, suffix));
    }
    return target;
}

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The journal's running checksum over `n` bytes (a multiple of 8), words read in the byte order
// its header names.
void walChecksum(bool bigEndianWords, const unsigned char* data, std::size_t n, uint32_t& s1, uint32_t& s2) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        uint32_t a, b;
        if (bigEndianWords) {
            a = bigEndian32(data + i);
            b = bigEndian32(data + i + 4);
        } else {
            a = uint32_t{data[i]} | (uint32_t{data[i + 1]} << 8) | (uint32_t{data[i + 2]} << 16) | (uint32_t{data[i + 3]} << 24);
            b = uint32_t{data[i + 4]} | (uint32_t{data[i + 5]} << 8) | (uint32_t{data[i + 6]} << 16) | (uint32_t{data[i + 7]} << 24);
        }
        s1 += a + s2;
        s2 += b + s1;
    }
}

// Why the write-ahead journal beside a store is damaged, or nothing. Opening replays the journal's
// frames up to the first one that fails its checksum and drops the rest without a word; a torn
// last frame is a write the process never finished (a kill), but a bad frame followed by frames
// of the same journal means acknowledged writes would be lost.
std::optional<std::string> journalDamage(const fs::path& wal) {
    std::error_code ec;
    if (!fs::is_regular_file(wal, ec)) return std::nullopt;
    std::ifstream in(wal, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    constexpr std::size_t kHeader = 32, kFrameHeader = 24;
    if (bytes.size() < kHeader) return std::nullopt;  // a header never finished
    const uint32_t magic = bigEndian32(d);
    if (magic != 0x377f0682 && magic != 0x377f0683) return "its header is not a journal header";
    const bool bigEndianWords = (magic & 1) != 0;
    uint32_t pageSize = bigEndian32(d + 8);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return "its header gives a page size of " + std::to_string(pageSize);
    const std::size_t frameSize = kFrameHeader + pageSize;
    uint32_t s1 = 0, s2 = 0;
    walChecksum(bigEndianWords, d, 24, s1, s2);
    const bool headerSound = s1 == bigEndian32(d + 24) && s2 == bigEndian32(d + 28);
    const uint32_t salt1 = bigEndian32(d + 16), salt2 = bigEndian32(d + 20);
    if (!headerSound) {
        if (bytes.size() >= kHeader + frameSize) return "its header fails its checksum";
        return std::nullopt;
    }
    int frame = 0;
    bool chainBroken = false;
    for (std::size_t at = kHeader; at + frameSize <= bytes.size(); at += frameSize) {
        ++frame;
        const unsigned char* f = d + at;
        const bool ours = bigEndian32(f + 8) == salt1 && bigEndian32(f + 12) == salt2;
        if (chainBroken) {
            if (ours) return "frame " + std::to_string(frame) + " follows a damaged frame";
            continue;
        }
        if (!ours) {
            chainBroken = true;  // the end of this journal, or a frame whose salt was damaged
            continue;
        }
        walChecksum(bigEndianWords, f, 8, s1, s2);
        walChecksum(bigEndianWords, f + kFrameHeader, pageSize, s1, s2);
        if (s1 != bigEndian32(f + 16) || s2 != bigEndian32(f + 20)) {
            chainBroken = true;
            continue;
        }
    }
    (void)ec;
    return std::nullopt;
}

}  // namespace

struct Prefs::Impl {
    fs::path path;
    sqlite3* db = nullptr;
    mutable std::mutex mutex;
    std::optional<std::string> recovery;
    Recovery recoveryKind = Recovery::None;
    Statement get, set, erase, eraseAll;
    int batchDepth = 0;

    ~Impl() { close(); }

    void close() {
        for (Statement* s : {&get, &set, &erase, &eraseAll}) s->finalize();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    void check(int rc, const char* what) const {
        if (rc == SQLITE_OK) return;
        throw OpenFailure{isBrokenFileCode(rc), std::string(what) + ": " + sqlite3_errmsg(db)};
    }

    // Runs a statement and returns its first column of its first row.
    std::string pragma(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), sql);
        const int rc = sqlite3_step(stmt);
        std::string first;
        if (rc == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            first = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) check(rc, sql);
        return first;
    }

    // Reads only: a file that turns out to be broken must be set aside exactly as it was found.
    void checkExisting() {
        const std::string integrity = pragma("PRAGMA integrity_check(1)");  // stop at the first fault
        if (integrity != "ok") throw OpenFailure{true, "integrity check failed: " + oneLine(integrity)};
        if (pragma("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name <> 'prefs'") != "0")
            throw OpenFailure{true, "the file holds other tables"};
        const std::string columns =
            pragma("SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)");
        if (!columns.empty() && columns != "key,kind,value")
            throw OpenFailure{true, "unexpected table layout (" + columns + ")"};
    }

    void attempt(bool inMemory) {
        const std::string name = inMemory ? ":memory:" : path.string();
        const int rc = sqlite3_open_v2(name.c_str(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) throw OpenFailure{false, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        sqlite3_extended_result_codes(db, 1);
        // Closing would otherwise checkpoint the WAL of a broken file into it before it is moved.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (!inMemory) {
            // One process owns the store: two copies of the game writing the same progress would
            // undo each other's changes. It also spares every statement its file-lock calls.
            pragma("PRAGMA locking_mode=EXCLUSIVE");
            checkExisting();
            const std::string mode = pragma("PRAGMA journal_mode=WAL");
            if (mode != "wal") throw OpenFailure{false, "the file system refused WAL mode (got '" + mode + "')"};
            pragma("PRAGMA synchronous=NORMAL");
        }
        check(sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr), "creating the table");
        get.prepare(db, "SELECT kind, value FROM prefs WHERE key = ?1");
        set.prepare(db,
                    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        erase.prepare(db, "DELETE FROM prefs WHERE key = ?1");
        eraseAll.prepare(db, "DELETE FROM prefs");
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }

    void open() {
        // Checked before SQLite opens the store: opening would replay the sound part and drop
        // the rest for good.
        if (const auto why = journalDamage(withSuffix(path, "-wal")); why && fs::exists(path)) {
            const fs::path kept = setAside(path, true);
            Logger::Error("Prefs: the journal " + withSuffix(path, "-wal").string() + " is damaged (" + *why +
                          "); kept it with its store as " + kept.string() + " and went on from what it still holds");
            recoveryKind = Recovery::JournalKept;
            recovery = "Part of your latest progress could not be read: its journal was damaged. The game goes on "
                       "from the last progress it could read; the damaged files were kept as " +
                       kept.string() + ".";
        }
        try {
            attempt(false);
            return;
        } catch (const OpenFailure& f) {
            close();
            if (!f.broken) throw PrefsError("cannot open the preference store " + path.string() + ": " + f.reason);
            const fs::path moved = setAside(path, false);
            Logger::Error("Prefs: " + path.string() + " is not a readable preference store (" + f.reason +
                          "); moved it to " + moved.string() + " and started a fresh store");
            recoveryKind = Recovery::StoreSetAside;
            recovery = "Your saved progress could not be read, so a fresh save was started. The old file was kept as " +
                       moved.string() + ".";
        }
        try {
            attempt(false);
        } catch (const OpenFailure& f) {
            close();
            throw PrefsError("cannot create a fresh preference store " + path.string() + ": " + f.reason);
        }
    }

    void openInMemory(const std::string& why) {
        try {
            attempt(true);
        } catch (const OpenFailure& f) {
            close();
            throw PrefsError("cannot open a store in memory: " + f.reason);
        }
        recoveryKind = Recovery::InMemory;
        recovery = "Your progress cannot be saved this time: " + why;
    }

    // Looks the key up; returns the kind, leaving the row in `use` when found.
    int lookup(Use& use, std::string_view key) const {
        const int rc = use.text(1, key).step();
        if (rc == SQLITE_ROW) return sqlite3_column_int(use.get(), 0);
        if (rc != SQLITE_DONE)
            Logger::Error("Prefs: cannot read '" + std::string(key) + "' from " + path.string() + ": " +
                          sqlite3_errmsg(db));
        return 0;
    }

    bool write(Use& use, std::string_view verb, std::string_view key = {}) {
        const int rc = use.step();
        if (rc == SQLITE_DONE) return true;
        Logger::Error("Prefs: cannot " + std::string(verb) + (key.empty() ? "" : " '" + std::string(key) + "'") +
                      " in " + path.string() + ": " + sqlite3_errstr(rc) + " (" + sqlite3_errmsg(db) + ")");
        return false;
    }
};

Prefs::Prefs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&&) noexcept = default;
Prefs::~Prefs() = default;

Prefs Prefs::Open(const fs::path& file) {
    auto impl = std::make_unique<Impl>();
    impl->path = file;
    if (file.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) throw PrefsError("cannot create the folder " + file.parent_path().string() + ": " + ec.message());
    }
    impl->open();
    return Prefs(std::move(impl));
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    Use use(impl_->get);
    if (impl_->lookup(use, key) != kInt || sqlite3_column_type(use.get(), 1) != SQLITE_INTEGER) return defaultValue;
    const int64_t v = sqlite3_column_int64(use.get(), 1);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return defaultValue;
    return static_cast<int32_t>(v);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    Use use(impl_->get);
    if (impl_->lookup(use, key) != kFloat) return defaultValue;
    switch (sqlite3_column_type(use.get(), 1)) {
        case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
        case SQLITE_FLOAT:
        case SQLITE_INTEGER: return static_cast<float>(sqlite3_column_double(use.get(), 1));
        default: return defaultValue;
    }
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    Use use(impl_->get);
    if (impl_->lookup(use, key) != kText || sqlite3_column_type(use.get(), 1) != SQLITE_TEXT)
        return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 1));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(use.get(), 1)));
}

bool Prefs::HasKey(std::string_view key) const {
    std::lock_guard lock(impl_->mutex);
    Use use(impl_->get);
    return impl_->lookup(use, key) != 0;
}

bool Prefs::SetInt(std::string_view key, int32_t value) {
    std::lock_guard lock(impl_->mutex);
    Use use(impl_->set);
    use.text(1, key).integer(2, kInt).integer(3, value);
    return impl_->write(use, "write", key);
}

bool Prefs::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(impl_->mutex);
    Use use(impl_->set);
    use.text(1, key).integer(2, kFloat).real(3, value);
    return impl_->write(use, "write", key);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(impl_->mutex);
    Use use(impl_->set);
    use.text(1, key).integer(2, kText).text(3, value);
    return impl_->write(use, "write", key);
}

bool Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    Use use(impl_->erase);
    use.text(1, key);
    return impl_->write(use, "delete", key);
}

bool Prefs::DeleteAll() {
    std::lock_guard lock(impl_->mutex);
    Use use(impl_->eraseAll);
    return impl_->write(use, "delete all keys");
}

bool Prefs::Flush() {
    std::lock_guard lock(impl_->mutex);
    try {
        // The first column is 1 when the checkpoint could not finish.
        if (impl_->pragma("PRAGMA wal_checkpoint(TRUNCATE)") == "0") return true;
        Logger::Error("Prefs: cannot checkpoint " + impl_->path.string() + ": " + sqlite3_errmsg(impl_->db));
    } catch (const OpenFailure& f) {
        Logger::Error("Prefs: cannot checkpoint " + impl_->path.string() + ": " + f.reason);
    }
    return false;
}

Prefs::Batch::Batch(Prefs& prefs) : prefs_(prefs) {
    std::lock_guard lock(prefs_.impl_->mutex);
    Impl& impl = *prefs_.impl_;
    if (impl.batchDepth++ > 0) return;
    if (sqlite3_exec(impl.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        Logger::Error("Prefs: cannot begin a batch in " + impl.path.string() + ": " + sqlite3_errmsg(impl.db));
}

Prefs::Batch::~Batch() {
    std::lock_guard lock(prefs_.impl_->mutex);
    Impl& impl = *prefs_.impl_;
    if (--impl.batchDepth > 0 || sqlite3_get_autocommit(impl.db)) return;
    if (sqlite3_exec(impl.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    Logger::Error("Prefs: cannot write a batch to " + impl.path.string() + ": " + sqlite3_errmsg(impl.db));
    sqlite3_exec(impl.db, "ROLLBACK", nullptr, nullptr, nullptr);
}

const std::optional<std::string>& Prefs::LastRecovery() const { return impl_->recovery; }
Prefs::Recovery Prefs::LastRecoveryKind() const { return impl_->recoveryKind; }
const fs::path& Prefs::Path() const { return impl_->path; }

// ---- the process-wide store ----

namespace {
std::mutex g_instanceMutex;
std::unique_ptr<Prefs> g_instance;
bool g_resetRegistered = false;
std::optional<fs::path> g_dataDir;

fs::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir) return found->pw_dir;
    std::error_code ec;
    return fs::current_path(ec);
}

// Callers hold g_instanceMutex.
fs::path dataDirLocked() {
    if (g_dataDir) return *g_dataDir;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "holdline";
    return homeDir() / ".local" / "share" / "holdline";
}

constexpr const char* kFileName = "prefs.db";
}  // namespace

fs::path Prefs::DataDir() {
    std::lock_guard lock(g_instanceMutex);
    return dataDirLocked();
}

fs::path Prefs::DefaultPath() { return DataDir() / kFileName; }

void Prefs::SetDataDir(const fs::path& dir) {
    std::unique_ptr<Prefs> dropped;  // closed after the lock is released
    std::lock_guard lock(g_instanceMutex);
    std::error_code ec;
    if (dir.empty())
        g_dataDir.reset();
    else if (fs::path absolute = fs::absolute(dir, ec); !ec)
        g_dataDir = absolute;  // so a later change of working folder does not move the store
    else
        g_dataDir = dir;
    if (g_instance && g_instance->Path() != dataDirLocked() / kFileName) dropped = std::move(g_instance);
}

Prefs& Prefs::Instance() {
    std::lock_guard lock(g_instanceMutex);
    if (g_instance) return *g_instance;
    const fs::path path = dataDirLocked() / kFileName;
    try {
        g_instance = std::make_unique<Prefs>(Open(path));
    } catch (const PrefsError& e) {
        Logger::Error(std::string("Prefs: ") + e.what() + "; keeping progress in memory only");
        auto impl = std::make_unique<Impl>();
        impl->path = path;
        impl->openInMemory(e.what());
        g_instance = std::make_unique<Prefs>(Prefs(std::move(impl)));
    }
    if (!g_resetRegistered) {
        g_resetRegistered = true;
        registerProcessReset([] {
            std::unique_ptr<Prefs> dropped;
            std::lock_guard l(g_instanceMutex);
            dropped = std::move(g_instance);
            g_resetRegistered = false;
        });
    }
    return *g_instance;
}

}  // namespace hl
