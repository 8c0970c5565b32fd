/*
 * Gives each test its own temporary copy of the tables folder and deletes it afterwards, so edits
 * never reach the shipped files. The helpers edit by reading a table as one string and writing the
 * whole file back.
 */
#pragma once
// A throwaway copy of the shipped tables that a test may break.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "data/CSVReader.h"

namespace hl::data::test {

class CatalogueAssets : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test processes apart, and the counter keeps apart the
        // folders made within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("holdline-catalogue-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
        std::filesystem::copy(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "tables", root_ / "tables",
                              std::filesystem::copy_options::recursive);
    }
    void TearDown() override {
        // With an error code, a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

public:
    std::filesystem::path TablePath(const std::string& table) const { return root_ / "tables" / (table + ".csv"); }
    std::string TableFile(const std::string& table) const { return TablePath(table).string(); }

    std::string Read(const std::string& table) const {
        std::ifstream in(TablePath(table), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void Write(const std::string& table, const std::string& text) const {
        std::ofstream out(TablePath(table), std::ios::binary);
        out << text;
    }
    // Appends a line and returns its 1-based line number.
    int AppendLine(const std::string& table, const std::string& line) const {
        std::string text = Read(table);
        // Without this, a last line lacking its line feed would merge with the new one. Three line
        // feeds in the file then make the new line number 4. A lone CR is not counted.
        if (!text.empty() && text.back() != '\n') text += '\n';
        const int number = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        Write(table, text + line + "\n");
        return number;
    }

    // Keeps the description, the header and the first `rows` data lines.
    void KeepRows(const std::string& table, int rows) const {
        std::istringstream in(Read(table));
        std::string line, text;
        // The 2 covers the description and the header, so 5 rows keep up to 7 lines. A shorter
        // file is kept whole.
        for (int n = 0; n < rows + 2 && std::getline(in, line); ++n) text += line + "\n";
        Write(table, text);
    }

    // A data line for the file's own header: the given cells, every other cell empty.
    std::string Row(const std::string& table, const std::map<std::string, std::string>& cells) const {
        const std::string text = Read(table);
        // The fields are views into text, which must therefore stay alive until the loop ends.
        const auto header = SplitFields(SplitLines(text).at(1));
        std::string line;
        for (size_t i = 0; i < header.size(); ++i) {
            if (i) line += ',';
            // A name that is not in the header is silently dropped. For the header ID,wave,x and
            // only wave set to one, the result is ",one,".
            if (auto it = cells.find(std::string(header[i])); it != cells.end()) line += it->second;
        }
        return line;
    }

    std::filesystem::path root_;
};

}  // namespace hl::data::test
