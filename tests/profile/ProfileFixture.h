#pragma once
// A throwaway world for profile tests: a preference store in a temporary folder, a temporary
// assets root for the tables a test writes, a manual clock and a reseeded random generator.
// Restart() drops every process-wide object, as quitting and starting the game again would,
// and the next use reopens the same store file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/Prefs.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace hl::test {

class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        std::string pattern = (std::filesystem::temp_directory_path() / "holdline-profile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "cannot make a temporary folder";
        root_ = pattern;
        std::filesystem::create_directories(AssetsRoot() / "tables");
        previousAssets_ = Resources::Root();
        Resources::SetRoot(AssetsRoot());
        Prefs::SetDataDir(root_ / "data");
        clock_ = std::make_shared<ManualClock>(DateTime{2026, 3, 10, 12, 0, 0, 0});
        Clock::Install(clock_);
        Random::Global().Reseed(kSeed);
    }

    void TearDown() override {
        resetProcessState();
        Prefs::SetDataDir({});
        Resources::SetRoot(previousAssets_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Writes assets/tables/<name>.csv: a description line, the header line, then the rows.
    // A table is read once per process: write it before its first use, or Restart() after.
    void WriteTable(std::string_view name, std::string_view header, std::initializer_list<std::string_view> rows) {
        std::ofstream out(AssetsRoot() / "tables" / (std::string(name) + ".csv"), std::ios::binary);
        out << "test table " << name << "\n" << header << "\n";
        for (std::string_view row : rows) out << row << "\n";
    }

    // A new start of the game over the same store, tables and clock.
    void Restart() {
        resetProcessState();
        Clock::Install(clock_);
        Random::Global().Reseed(kSeed);
    }

    Prefs& prefs() { return Prefs::Instance(); }
    ManualClock& clock() { return *clock_; }
    std::filesystem::path PrefsFile() const { return root_ / "data" / "prefs.db"; }
    std::filesystem::path AssetsRoot() const { return root_ / "assets"; }

    static constexpr uint64_t kSeed = 12345;

private:
    std::filesystem::path root_;
    std::filesystem::path previousAssets_;
    std::shared_ptr<ManualClock> clock_;
};

}  // namespace hl::test
