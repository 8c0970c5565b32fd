#pragma once
// The key-value preference store that holds all of the player's progress.
//
// Backed by one SQLite file in WAL mode. Every Set*/Delete* call is its own transaction and has
// reached the file when it returns, so a killed process loses at most the write in flight.
// One process at a time: while a store is open, opening its file again fails.
//
// Each key holds one value of the kind it was last written as. A getter only answers for its own
// kind: GetInt on a key written with SetFloat or SetString gives the caller's default, and so on.
// No silent conversions, so a wrongly typed read shows up as a default rather than a garbled number.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hl {

// The store's file could not be opened or created at all (permissions, locked, disk full...).
// A file that opens but holds no readable store is not an error: it is set aside (see LastRecovery).
class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Prefs {
public:
    // Opens (creating folders and file as needed) the store at `file`. Throws PrefsError.
    static Prefs Open(const std::filesystem::path& file);

    // The process-wide store at DefaultPath(), opened on first use, dropped by resetProcessState().
    // If the file cannot be opened it falls back to a store in memory and says so in LastRecovery().
    static Prefs& Instance();

    // Overrides the folder that holds the process-wide store (the executables' --data-dir); an empty
    // path restores the default. Closes an open Instance() so the next use opens the new place,
    // so call it at start-up, before anything holds on to Instance().
    static void SetDataDir(const std::filesystem::path& dir);
    // $XDG_DATA_HOME/holdline, else ~/.local/share/holdline, unless SetDataDir overrode it.
    static std::filesystem::path DataDir();
    static std::filesystem::path DefaultPath();  // DataDir() / "prefs.db"

    Prefs(Prefs&&) noexcept;
    Prefs& operator=(Prefs&&) noexcept;
    ~Prefs();

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Writes return false (and log an error) when the file refused the write; the old value stays.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Writes made while a Batch lives reach the file together when the outermost batch ends, or
    // not at all: a game killed in between keeps the old values of every key the batch wrote.
    // Batches nest; reads inside one see its writes.
    class Batch {
    public:
        explicit Batch(Prefs& prefs);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Prefs& prefs_;
    };

    // Writes are already safe from a process crash; Flush also checkpoints and syncs the file so
    // the writes so far survive a power cut or OS crash as well.
    bool Flush();

    // Set when opening had to set a broken file aside or could not open a file at all: a message
    // for the player. Empty after a normal open.
    const std::optional<std::string>& LastRecovery() const;
    // What that message is about, for a screen that says it in the player's words.
    enum class Recovery { None, StoreSetAside, JournalKept, InMemory };
    Recovery LastRecoveryKind() const;
    const std::filesystem::path& Path() const;

private:
    struct Impl;
    explicit Prefs(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace hl
