#pragma once
// A shipped table file read as the game reads it, for tests of the shipped content.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/CSVReader.h"
#include "data/catalogue/TableLint.h"

namespace hl::data::test {

inline CSVReader Shipped(const std::string& table) {
    CSVReader r;
    const auto text = ReadWholeFile(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "tables" / (table + ".csv"));
    EXPECT_TRUE(text.has_value()) << table;
    if (text) {
        r.ReadText(*text);
        r.RefreshDataDic();
    }
    return r;
}

}  // namespace hl::data::test
