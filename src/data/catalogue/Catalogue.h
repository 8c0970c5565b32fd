#pragma once
// Every table the game loads and the columns it reads from each, with the kind of value.
#include <string>
#include <string_view>
#include <vector>

namespace hl::data {

enum class ColumnKind {
    Integer,       // integer accessors; a missing id reads -1
    Decimal,       // float accessors; a missing id reads -1.0
    WholeDecimal,  // read both as integer and as float: must hold a whole number
    Text,          // string accessors; a missing id reads "-1"
    List,          // '|'-separated pieces
    Vector,        // exactly three '|'-separated decimals
};

std::string_view KindName(ColumnKind kind);

struct ColumnSpec {
    std::string name;
    ColumnKind kind = ColumnKind::Text;
};

// A numbered family whose extent a row chooses: the game reads entries 1..row[countColumn].
struct CountedFamily {
    std::string countColumn;
    std::vector<std::string> patterns;  // one per member, '#' standing for the number
};

struct TableSpec {
    std::string name;
    std::string idColumn;
    bool byId = false;
    bool byRow = false;
    bool hasReader = true;      // Factory_7, guide_skip, levelEnd load only when asked by name
    bool sequentialIds = false;  // the game reads ids 1..row count, so they must run without gaps
    std::string group;          // for summaries: "waves", "gear", ...
    std::string description;    // the table file's first line
    // Header order; the id column is first. Columns not read by name carry Text.
    std::vector<ColumnSpec> columns;
    std::vector<CountedFamily> counted;

    const ColumnSpec* column(std::string_view name) const;
};

class Catalogue {
public:
    // The game's catalogue, built once.
    static const Catalogue& Game();

    const std::vector<TableSpec>& tables() const { return tables_; }
    const TableSpec* find(std::string_view name) const;

    // Builds a catalogue from definitions in the compact column notation (see Catalogue.cpp);
    // a malformed definition throws std::invalid_argument naming the table.
    struct Definition {
        std::string_view name;
        std::string_view idColumn;
        std::string_view reads;  // "id", "rows", "id rows", plus "seq" and/or "noreader"
        std::string_view group;
        std::string_view description;
        std::string_view columns;
    };
    static Catalogue Build(const std::vector<Definition>& defs);

private:
    std::vector<TableSpec> tables_;
};

// A family member's column for number n: ("obj_ID_#", 2) -> "obj_ID_2".
std::string FamilyColumn(std::string_view pattern, int n);

// The header line a fresh table file gets: the columns in catalogue order.
std::string HeaderLine(const TableSpec& table);

}  // namespace hl::data
