#pragma once
// A table file as the game reads it, with the line each id sits on, for the asset checks.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/CSVReader.h"

namespace hl::data {

struct TableFile {
    std::string file;
    CSVReader reader;
    std::unordered_map<std::string, int> lines;
    bool present = false;

    int lineOf(const std::string& id) const {
        auto it = lines.find(id);
        return it == lines.end() ? 0 : it->second;
    }
    bool has(const std::string& id) const { return lines.count(id) > 0; }
    std::string cell(int row, std::string_view column) const { return reader.get(row, column).value_or(""); }
    std::string id(int row) const { return cell(row, reader.keys().empty() ? "ID" : reader.keys().front()); }
    int rows() const { return reader.num(); }
};

// assets/tables/<name>.csv; `present` false when there is no such file.
std::unique_ptr<TableFile> LoadTableFile(const std::filesystem::path& assets, const std::string& name);

}  // namespace hl::data
