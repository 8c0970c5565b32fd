#pragma once
// The one reader for every data table: a description line, a header line, then rows.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Vector3.h"

namespace hl::data {

// A quick hash for the short texts of the tables (ids, column names).
inline uint64_t HashText(std::string_view s) {
    const auto mix = [](uint64_t a, uint64_t b) {
        const unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
        return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
    };
    const auto load = [](const char* p, size_t n) {
        uint64_t w = 0;
        std::memcpy(&w, p, n);
        return w;
    };
    const char* p = s.data();
    size_t n = s.size();
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    for (; n > 8; p += 8, n -= 8) h = mix(h ^ load(p, 8), 0xBF58476D1CE4E5B9ull);
    // The last 1 to 8 bytes: two overlapping 4-byte reads, or three single bytes.
    uint64_t tail = 0;
    if (n >= 4)
        tail = (load(p, 4) << 32) | load(p + n - 4, 4);
    else if (n > 0)
        tail = (uint64_t(uint8_t(p[0])) << 16) | (uint64_t(uint8_t(p[n / 2])) << 8) | uint8_t(p[n - 1]);
    return mix(h ^ tail, 0x94D049BB133111EBull);
}

// Transparent hashing so lookups by string_view allocate nothing. Not noexcept on purpose:
// the standard library then keeps each key's hash in its node and compares hashes first.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return static_cast<size_t>(HashText(s)); }
};
using StringMap = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

namespace detail {
struct CsvSheet;
struct ParsedSheet;
}

// One data row: column name -> raw cell text (no trimming, quotes kept). Loaded cells point
// into their table's text, which the row keeps alive, so a row may move to another table.
class CsvRow {
public:
    CsvRow() = default;
    // A row built by hand, e.g. to append to a table before RefreshDataDic.
    CsvRow(std::initializer_list<std::pair<std::string_view, std::string_view>> cells);
    CsvRow(const CsvRow& other);
    CsvRow& operator=(const CsvRow& other);
    CsvRow(CsvRow&&) noexcept = default;
    CsvRow& operator=(CsvRow&&) noexcept = default;
    ~CsvRow();

    // The cell of that column; nullopt when the row has none. Valid until the row changes.
    std::optional<std::string_view> Find(std::string_view column) const;
    bool Contains(std::string_view column) const { return Find(column).has_value(); }
    // Writes a cell, adding the column to this row when it lacks it.
    void Set(std::string_view column, std::string_view text);
    void Erase(std::string_view column);
    // Every cell as (column, text): loaded columns in header order, then added ones.
    std::vector<std::pair<std::string, std::string>> Cells() const;
    size_t Size() const { return Cells().size(); }

private:
    friend class CSVReader;
    using Edits = std::vector<std::pair<std::string, std::optional<std::string>>>;
    CsvRow(std::shared_ptr<const detail::CsvSheet> sheet, uint32_t rowStart, uint32_t firstCell, uint32_t cellCount);
    std::optional<std::string_view> loaded(std::string_view column) const;

    std::shared_ptr<const detail::CsvSheet> sheet_;
    uint32_t rowStart_ = 0;
    uint32_t firstCell_ = 0;
    uint32_t cellCount_ = 0;
    std::unique_ptr<Edits> edits_;  // cells written or erased after loading; rare
};
using CsvRowPtr = std::shared_ptr<CsvRow>;

// Splits text into lines at CR LF, LF CR, LF or CR (each pair counts as one break).
std::vector<std::string_view> SplitLines(std::string_view text);
// Splits one line at every comma outside a double-quoted stretch: a comma followed by an
// even number of double quotes up to the end of the line. Empty pieces are kept, a
// trailing empty field included. Linear in the length of the line.
std::vector<std::string_view> SplitFields(std::string_view line);

// Conversions as the accessors do them: blanks around the text allowed, optional sign;
// decimals also take a '.', an exponent and ',' group separators. Locale independent.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

class CSVReader {
public:
    static const std::string SPLIT_RE;
    static const std::string LINE_SPLIT_RE;

    CSVReader() = default;
    explicit CSVReader(const std::string& fileName);
    virtual ~CSVReader() = default;

    // Read + RefreshDataDic on the resource of that name. Does not clear earlier rows.
    void Load(const std::string& fileName);
    // Fetches the table text by bare name and parses it; a missing resource changes nothing.
    void Read(const std::string& fileName);
    // Parses text as if it were the resource's content (tests and tools use this).
    void ReadText(std::string_view text);
    void RefreshDataDic();
    void PrintData() const {}

    const std::string& fileName() const { return m_fileName; }
    bool hasHeader() const { return m_keys.has_value(); }
    const std::vector<std::string>& keys() const;

    int num() const { return static_cast<int>(m_dataList.size()); }
    int keynum() const { return m_keys ? static_cast<int>(m_keys->size()) : 0; }

    // By row index: "" outside the rows, nullopt when the row lacks the column.
    std::optional<std::string> get(int dataIdx, std::string_view typeName) const;
    // Conversions of get(); nullopt where the game would have raised a conversion failure
    // (an error line is logged instead of throwing).
    std::optional<int> getInt(int dataIdx, std::string_view typeName) const;
    std::optional<float> getFloat(int dataIdx, std::string_view typeName) const;

    // By id: "-1" without header, id or value; nullopt when the row lacks the column.
    std::optional<std::string> getById(std::string_view id, std::string_view typeName) const;
    // The same as a view into the table, valid while the table lives; no copy.
    std::optional<std::string_view> getViewById(std::string_view id, std::string_view typeName) const;
    int getIntById(std::string_view id, std::string_view typeName) const;
    float getFloatById(std::string_view id, std::string_view typeName) const;
    // Pieces split at '|'; empty for "-1". nullopt (and an error line) for an absent cell.
    std::optional<std::vector<std::string>> getArrayById(std::string_view id, std::string_view typeName) const;
    // (p0, p1, p2) for exactly three pieces, else (0, 0, 0); nullopt (and an error line) where
    // the game would have raised a conversion failure.
    std::optional<Vector3> GetVect3ById(std::string_view id, std::string_view typeName) const;

    // Convenience overloads for integer ids.
    std::optional<std::string> getById(int id, std::string_view typeName) const {
        return getById(std::to_string(id), typeName);
    }
    int getIntById(int id, std::string_view typeName) const { return getIntById(std::to_string(id), typeName); }
    float getFloatById(int id, std::string_view typeName) const {
        return getFloatById(std::to_string(id), typeName);
    }

    bool hasId(std::string_view id) const { return m_datadic.find(id) != m_datadic.end(); }

    // The rows themselves; callers that change them call RefreshDataDic afterwards.
    std::vector<CsvRowPtr>& DataList() { return m_dataList; }
    const std::vector<CsvRowPtr>& DataList() const { return m_dataList; }
    using RowIndex = std::unordered_map<std::string, CsvRowPtr, StringHash, std::equal_to<>>;
    RowIndex& Datadic() { return m_datadic; }
    const RowIndex& Datadic() const { return m_datadic; }

protected:
    std::string m_fileName;
    std::optional<std::vector<std::string>> m_keys;
    std::vector<CsvRowPtr> m_dataList;
    RowIndex m_datadic;

private:
    std::optional<std::string> cellAt(int dataIdx, std::string_view typeName) const;
    void parse(std::string&& text);
    static std::optional<detail::ParsedSheet> parseSheet(std::string&& text);
    // The table's cells, read from its file once per process (tooLarge: refused for its size).
    static std::optional<detail::ParsedSheet> readSheet(const std::string& fileName, bool& tooLarge);
    void adopt(detail::ParsedSheet parsed);
};

}  // namespace hl::data
