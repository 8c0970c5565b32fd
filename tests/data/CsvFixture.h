#pragma once
// A throwaway assets root for table tests: write tables into it, and every process-wide
// table and switch is dropped on the way in and out so each test loads fresh files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/ProcessState.h"
#include "platform/Resources.h"

namespace hl::data::test {

class CsvFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        previousRoot_ = Resources::Root();
        root_ = std::filesystem::temp_directory_path() /
                ("holdline-tables-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_ / "tables");
        Resources::SetRoot(root_);
        resetProcessState();
    }
    void TearDown() override {
        resetProcessState();
        Resources::SetRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    void WriteTable(std::string_view name, std::string_view text) {
        std::ofstream out(root_ / "tables" / (std::string(name) + ".csv"), std::ios::binary);
        out << text;
    }

    std::filesystem::path root_;

private:
    std::filesystem::path previousRoot_;
};

}  // namespace hl::data::test
