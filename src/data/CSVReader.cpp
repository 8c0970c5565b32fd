#include "data/CSVReader.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace hl::data {

namespace {

// The blanks the number formats allow around a value.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// from_chars refuses a '+'; drop it, leaving "+-1" to fail on the second sign.
std::string_view dropPlus(std::string_view s) {
    if (s.size() >= 2 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

// Calls fn(piece) for each piece of the line, in order, until fn returns false.
// A comma splits when an even number of quotes follows it up to the end of the line.
template <class Fn>
void forEachField(std::string_view line, Fn&& fn) {
    const char* p = line.data();
    const char* const end = p + line.size();
    const char* const firstQuote = static_cast<const char*>(std::memchr(p, '"', line.size()));
    if (!firstQuote) {
        // The common case: no quotes, every comma splits.
        // Cells are short, so a plain loop beats a library search per comma.
        const char* start = p;
        for (const char* q = p; q < end; ++q) {
            if (*q != ',') continue;
            if (!fn(std::string_view(start, static_cast<size_t>(q - start)))) return;
            start = q + 1;
        }
        fn(std::string_view(start, static_cast<size_t>(end - start)));
        return;
    }
    size_t quotesAfter = 0;
    for (const char* q = firstQuote; q < end; ++q) quotesAfter += (*q == '"');
    const char* start = p;
    for (const char* q = p; q < end; ++q) {
        if (*q == '"') {
            --quotesAfter;
        } else if (*q == ',' && (quotesAfter & 1u) == 0) {
            if (!fn(std::string_view(start, static_cast<size_t>(q - start)))) return;
            start = q + 1;
        }
    }
    fn(std::string_view(start, static_cast<size_t>(end - start)));
}

// Calls fn(line) for each line as SplitLines would give them, without building the list.
template <class Fn>
void forEachLine(std::string_view text, Fn&& fn) {
    constexpr size_t npos = std::string_view::npos;
    // The next CR and the next LF are tracked separately so each is searched for only once.
    size_t nextR = text.find('\r');
    size_t nextN = text.find('\n');
    size_t start = 0;
    while (nextR != npos || nextN != npos) {
        const size_t i = nextR < nextN ? nextR : nextN;
        fn(text.substr(start, i - start));
        // A CR LF or LF CR pair is one break; CR CR and LF LF are two.
        const bool pair = nextR == i + 1 || nextN == i + 1;
        start = i + (pair ? 2 : 1);
        if (nextR != npos && nextR < start) nextR = text.find('\r', start);
        if (nextN != npos && nextN < start) nextN = text.find('\n', start);
    }
    fn(text.substr(start));
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    forEachLine(text, [&](std::string_view l) { lines.push_back(l); });
    return lines;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    forEachField(line, [&](std::string_view f) {
        fields.push_back(f);
        return true;
    });
    return fields;
}

std::optional<int> ParseInt(std::string_view text) {
    // Nearly every cell is a short run of digits: convert it without the general path.
    if (!text.empty() && text.size() <= 9) {
        int value = 0;
        size_t i = 0;
        for (; i < text.size() && isDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
        if (i == text.size()) return value;
    }
    std::string_view s = dropPlus(trimBlanks(text));
    // from_chars takes a '-' itself but must not see a second sign.
    const size_t firstDigit = (!s.empty() && s.front() == '-') ? 1 : 0;
    if (s.size() <= firstDigit || !isDigit(s[firstDigit])) return std::nullopt;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    std::string_view s = dropPlus(trimBlanks(text));
    const size_t first = (!s.empty() && s.front() == '-') ? 1 : 0;
    // Digits or a point must follow the sign: this keeps out "inf", "nan" and a second sign.
    if (s.size() <= first || !(isDigit(s[first]) || s[first] == '.')) return std::nullopt;

    // Group separators sit between digits of the integral part; drop them before converting.
    std::string stripped;
    if (s.find(',') != std::string_view::npos) {
        stripped.reserve(s.size());
        bool inIntegral = true;
        for (size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            if (c == ',') {
                const bool between = inIntegral && i > first && isDigit(s[i - 1]) && i + 1 < s.size() && isDigit(s[i + 1]);
                if (!between) return std::nullopt;
                continue;
            }
            if (!isDigit(c) && c != '-') inIntegral = false;
            stripped.push_back(c);
        }
        s = stripped;
    }
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

const std::string CSVReader::SPLIT_RE = R"re(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))re";
const std::string CSVReader::LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";

namespace {

const std::vector<std::string> kNoKeys;
constexpr std::string_view kMissing = "-1";

void logError(std::string text) { LogSystem::Logger::Error(text); }

std::string rowPlace(const std::string& fileName, int dataIdx, std::string_view typeName) {
    std::string s = fileName;
    s.append(" row ").append(std::to_string(dataIdx)).append(" column ").append(typeName);
    return s;
}

std::string idPlace(const std::string& fileName, std::string_view id, std::string_view typeName) {
    std::string s = fileName;
    s.append(" id ").append(id).append(" column ").append(typeName);
    return s;
}

}  // namespace

namespace detail {

// The parsed text of one table, shared by its rows.
struct CsvSheet {
    static constexpr uint32_t kNone = UINT32_MAX;

    std::string text;
    std::vector<std::string> columns;
    // nextSame chains the later positions of a repeated column name.
    std::vector<uint32_t> nextSame;
    // Where each cell ends, row after row. A row's cells sit side by side, one comma apart,
    // so a cell starts one past its neighbour's end (the first at the row's start).
    std::vector<uint32_t> cellEnds;

    std::string_view cell(uint32_t rowStart, uint32_t firstCell, uint32_t k) const {
        const uint32_t begin = k == 0 ? rowStart : cellEnds[firstCell + k - 1] + 1;
        return {text.data() + begin, cellEnds[firstCell + k] - begin};
    }

    // Column name -> its first position, or kNone. Open addressing over a power-of-two table:
    // every by-id read asks this, so it stays small and hot.
    uint32_t firstPosition(std::string_view column) const {
        const uint64_t h = HashText(column);
        for (size_t i = h & slotMask;; i = (i + 1) & slotMask) {
            const Slot& slot = slots[i];
            if (slot.position == kNone) return kNone;
            if (slot.hash == h && columns[slot.position] == column) return slot.position;
        }
    }

    void indexColumns() {
        size_t size = 4;
        while (size < columns.size() * 2) size *= 2;
        slots.assign(size, Slot{0, kNone});
        slotMask = size - 1;
        nextSame.assign(columns.size(), kNone);
        std::vector<uint32_t> lastPosition(columns.size(), kNone);
        for (uint32_t p = 0; p < columns.size(); ++p) {
            const uint32_t first = firstPosition(columns[p]);
            if (first == kNone) {
                const uint64_t h = HashText(columns[p]);
                size_t i = h & slotMask;
                while (slots[i].position != kNone) i = (i + 1) & slotMask;
                slots[i] = Slot{h, p};
                lastPosition[p] = p;
            } else {
                nextSame[lastPosition[first]] = p;
                lastPosition[first] = p;
            }
        }
    }

private:
    struct Slot {
        uint64_t hash;
        uint32_t position;
    };
    std::vector<Slot> slots;
    size_t slotMask = 0;
};

}  // namespace detail

using detail::CsvSheet;

CsvRow::CsvRow(std::shared_ptr<const CsvSheet> sheet, uint32_t rowStart, uint32_t firstCell, uint32_t cellCount)
    : sheet_(std::move(sheet)), rowStart_(rowStart), firstCell_(firstCell), cellCount_(cellCount) {}

CsvRow::CsvRow(std::initializer_list<std::pair<std::string_view, std::string_view>> cells) {
    for (const auto& [column, text] : cells) Set(column, text);
}

CsvRow::CsvRow(const CsvRow& other)
    : sheet_(other.sheet_),
      rowStart_(other.rowStart_),
      firstCell_(other.firstCell_),
      cellCount_(other.cellCount_),
      edits_(other.edits_ ? std::make_unique<Edits>(*other.edits_) : nullptr) {}

CsvRow& CsvRow::operator=(const CsvRow& other) {
    if (this != &other) *this = CsvRow(other);
    return *this;
}

CsvRow::~CsvRow() = default;

std::optional<std::string_view> CsvRow::loaded(std::string_view column) const {
    if (!sheet_) return std::nullopt;
    // A repeated column name holds the cell of its last position this row reaches.
    uint32_t found = CsvSheet::kNone;
    for (uint32_t p = sheet_->firstPosition(column); p != CsvSheet::kNone && p < cellCount_; p = sheet_->nextSame[p])
        found = p;
    if (found == CsvSheet::kNone) return std::nullopt;
    return sheet_->cell(rowStart_, firstCell_, found);
}

std::optional<std::string_view> CsvRow::Find(std::string_view column) const {
    if (edits_)
        for (const auto& [name, text] : *edits_)
            if (name == column) return text ? std::optional<std::string_view>(*text) : std::nullopt;
    return loaded(column);
}

void CsvRow::Set(std::string_view column, std::string_view text) {
    if (!edits_) edits_ = std::make_unique<Edits>();
    for (auto& [name, value] : *edits_)
        if (name == column) {
            value = std::string(text);
            return;
        }
    edits_->emplace_back(std::string(column), std::string(text));
}

void CsvRow::Erase(std::string_view column) {
    if (!edits_) edits_ = std::make_unique<Edits>();
    for (auto& [name, value] : *edits_)
        if (name == column) {
            value.reset();
            return;
        }
    edits_->emplace_back(std::string(column), std::nullopt);
}

std::vector<std::pair<std::string, std::string>> CsvRow::Cells() const {
    std::vector<std::pair<std::string, std::string>> out;
    const auto edited = [&](std::string_view column) {
        if (edits_)
            for (const auto& e : *edits_)
                if (e.first == column) return true;
        return false;
    };
    if (sheet_)
        for (uint32_t p = 0; p < cellCount_; ++p) {
            const std::string& column = sheet_->columns[p];
            if (sheet_->firstPosition(column) != p || edited(column)) continue;
            out.emplace_back(column, std::string(*loaded(column)));
        }
    if (edits_)
        for (const auto& [name, text] : *edits_)
            if (text) out.emplace_back(name, *text);
    return out;
}

CSVReader::CSVReader(const std::string& fileName) { Load(fileName); }

void CSVReader::Load(const std::string& fileName) {
    m_fileName = fileName;
    Read(fileName);
    RefreshDataDic();
}

namespace detail {
// A table's text split into its cells and rows, before a reader takes the rows.
struct ParsedSheet {
    std::shared_ptr<const CsvSheet> sheet;
    std::vector<CsvRow> rows;
};
}  // namespace detail
using detail::ParsedSheet;

// No header line: nullopt, and the table stays as it was.
std::optional<ParsedSheet> CSVReader::parseSheet(std::string&& source) {
    auto sheet = std::make_shared<CsvSheet>();
    sheet->text = std::move(source);
    const std::string_view text = sheet->text;
    const char* const base = text.data();
    const auto offset = [base](const char* p) { return static_cast<uint32_t>(p - base); };

    // Line breaks bound the row count; counted up front so nothing is copied while growing.
    const auto count = [&text](char c) {
        size_t n = 0;
        const char* end = text.data() + text.size();
        for (const char* p = text.data(); (p = static_cast<const char*>(std::memchr(p, c, static_cast<size_t>(end - p)))); ++p) ++n;
        return n;
    };
    size_t breaks = count('\n');
    if (breaks == 0) breaks = count('\r');

    std::vector<std::string> header;
    bool haveHeader = false;
    ParsedSheet out;
    int lineNo = 0;
    forEachLine(text, [&](std::string_view line) {
        const int index = lineNo++;
        if (index == 0) return;  // the authors' description line
        if (index == 1) {
            forEachField(line, [&](std::string_view f) {
                header.emplace_back(f);
                return true;
            });
            haveHeader = true;
            out.rows.reserve(breaks);
            // Full rows need exactly this many cells; a table never holds more cells than bytes.
            sheet->cellEnds.reserve(std::min(breaks * header.size(), text.size()));
            return;
        }
        // Blank lines, lines opening with a splitting comma and the tail after a final break.
        if (line.empty()) return;
        const size_t first = sheet->cellEnds.size();
        size_t column = 0;
        forEachField(line, [&](std::string_view f) {
            if (column == 0 && f.empty()) return false;
            if (column >= header.size()) return false;  // pieces beyond the header are dropped
            sheet->cellEnds.push_back(offset(f.data() + f.size()));
            ++column;
            return true;
        });
        if (column > 0)
            out.rows.push_back(CsvRow(nullptr, offset(line.data()), static_cast<uint32_t>(first),
                                      static_cast<uint32_t>(column)));
    });
    if (!haveHeader) return std::nullopt;
    // Blank lines took their share of the estimate; give a large unused part back.
    if (out.rows.capacity() > 2 * out.rows.size() + 64) out.rows.shrink_to_fit();
    if (sheet->cellEnds.capacity() > 2 * sheet->cellEnds.size() + 64) sheet->cellEnds.shrink_to_fit();
    sheet->columns = std::move(header);
    sheet->indexColumns();
    out.sheet = std::move(sheet);
    for (CsvRow& row : out.rows) row.sheet_ = out.sheet;
    return out;
}

namespace {

// Tables as read, once per process: a later load of an unchanged file takes its cells from here
// (the rows themselves are new, so what one reader edits another never sees). A file whose time
// was recent when it was read is compared by its bytes, since a rewrite within the clock's tick
// keeps the time.
struct SheetCache {
    struct Entry {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        bool timeTrusted = false;
        std::uint64_t textHash = 0;
        ParsedSheet parsed;
    };
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
};
SheetCache& sheetCache() {
    static SheetCache cache;
    return cache;
}

}  // namespace

std::optional<ParsedSheet> CSVReader::readSheet(const std::string& fileName, bool& tooLarge) {
    const auto path = Resources::TablePath(fileName);
    if (!path) return std::nullopt;
    std::error_code ec;
    const auto size = std::filesystem::file_size(*path, ec);
    const auto time = ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(*path, ec);
    const std::string key = path->string();
    SheetCache& cache = sheetCache();
    if (!ec) {
        std::lock_guard lock(cache.mutex);
        const auto it = cache.entries.find(key);
        if (it != cache.entries.end() && it->second.timeTrusted && it->second.size == size && it->second.time == time)
            return it->second.parsed;
    }
    std::optional<std::string> text = Resources::LoadTableText(fileName);
    if (!text) return std::nullopt;
    if (text->size() >= CsvSheet::kNone) {
        tooLarge = true;
        return std::nullopt;
    }
    const std::uint64_t hash = HashText(*text);
    const std::uintmax_t textSize = text->size();
    {
        std::lock_guard lock(cache.mutex);
        const auto it = cache.entries.find(key);
        if (it != cache.entries.end() && it->second.textHash == hash && it->second.size == textSize &&
            it->second.parsed.sheet->text == *text)
            return it->second.parsed;
    }
    std::optional<ParsedSheet> parsed = parseSheet(std::move(*text));
    if (!parsed || ec) return parsed;
    const bool old = std::filesystem::file_time_type::clock::now() - time > std::chrono::seconds(2);
    std::lock_guard lock(cache.mutex);
    cache.entries.insert_or_assign(key, SheetCache::Entry{textSize, time, old && textSize == size, hash, *parsed});
    return parsed;
}

void CSVReader::Read(const std::string& fileName) {
    bool tooLarge = false;
    if (std::optional<ParsedSheet> parsed = readSheet(fileName, tooLarge))
        adopt(std::move(*parsed));
    else if (tooLarge)
        logError(m_fileName + ": table text too large to read");
}

void CSVReader::ReadText(std::string_view text) { parse(std::string(text)); }

void CSVReader::parse(std::string&& source) {
    if (source.size() >= CsvSheet::kNone) {
        logError(m_fileName + ": table text too large to read");
        return;
    }
    if (std::optional<ParsedSheet> parsed = parseSheet(std::move(source))) adopt(std::move(*parsed));
}

void CSVReader::adopt(ParsedSheet parsed) {
    m_keys = parsed.sheet->columns;
    // All rows of one read live in one block; each row pointer shares the block's ownership.
    auto block = std::make_shared<std::vector<CsvRow>>(std::move(parsed.rows));
    m_dataList.reserve(m_dataList.size() + block->size());
    for (CsvRow& row : *block) m_dataList.emplace_back(block, &row);
}

void CSVReader::RefreshDataDic() {
    m_datadic.clear();
    if (!m_keys || m_keys->empty()) return;
    const std::string& idColumn = m_keys->front();
    m_datadic.reserve(m_dataList.size());
    for (const CsvRowPtr& row : m_dataList) {
        if (!row) continue;
        const std::optional<std::string_view> id = row->Find(idColumn);
        if (!id) continue;  // a caller took the id out of the row
        const auto [it, inserted] = m_datadic.try_emplace(std::string(*id), row);
        if (!inserted) logError(m_fileName + " " + idColumn + "   " + std::string(*id) + "  have added");
    }
}

const std::vector<std::string>& CSVReader::keys() const { return m_keys ? *m_keys : kNoKeys; }

std::optional<std::string> CSVReader::get(int dataIdx, std::string_view typeName) const {
    if (dataIdx < 0 || dataIdx >= num()) return std::string();
    const CsvRowPtr& row = m_dataList[static_cast<size_t>(dataIdx)];
    const std::optional<std::string_view> cell = row ? row->Find(typeName) : std::nullopt;
    if (!cell) return std::nullopt;
    return std::string(*cell);
}

// get() for the typed reads: a missing row or column is logged as the data error it is.
std::optional<std::string> CSVReader::cellAt(int dataIdx, std::string_view typeName) const {
    if (dataIdx < 0 || dataIdx >= num()) {
        logError(rowPlace(m_fileName, dataIdx, typeName) + ": no such row");
        return std::nullopt;
    }
    std::optional<std::string> text = get(dataIdx, typeName);
    if (!text) logError(rowPlace(m_fileName, dataIdx, typeName) + ": no such cell");
    return text;
}

namespace {

// A cell converted for the typed reads by index; a failure is logged where it happened.
template <class T>
std::optional<T> convertCell(const std::optional<std::string>& text, std::optional<T> (*parse)(std::string_view),
                             const std::string& fileName, int dataIdx, std::string_view typeName, const char* kind) {
    if (!text) return std::nullopt;
    const std::optional<T> value = parse(*text);
    if (!value) logError(rowPlace(fileName, dataIdx, typeName) + ": \"" + *text + "\" is not " + kind);
    return value;
}

}  // namespace

std::optional<int> CSVReader::getInt(int dataIdx, std::string_view typeName) const {
    return convertCell(cellAt(dataIdx, typeName), ParseInt, m_fileName, dataIdx, typeName, "an integer");
}

std::optional<float> CSVReader::getFloat(int dataIdx, std::string_view typeName) const {
    return convertCell(cellAt(dataIdx, typeName), ParseFloat, m_fileName, dataIdx, typeName, "a number");
}

std::optional<std::string_view> CSVReader::getViewById(std::string_view id, std::string_view typeName) const {
    if (!m_keys) return kMissing;
    const auto row = m_datadic.find(id);
    if (row == m_datadic.end() || !row->second) return kMissing;
    const std::optional<std::string_view> cell = row->second->Find(typeName);
    if (!cell) return std::nullopt;
    if (cell->empty()) return kMissing;
    return cell;
}

std::optional<std::string> CSVReader::getById(std::string_view id, std::string_view typeName) const {
    const std::optional<std::string_view> view = getViewById(id, typeName);
    if (!view) return std::nullopt;
    return std::string(*view);
}

int CSVReader::getIntById(std::string_view id, std::string_view typeName) const {
    const std::optional<std::string_view> view = getViewById(id, typeName);
    if (!view) return -1;
    return ParseInt(*view).value_or(-1);
}

float CSVReader::getFloatById(std::string_view id, std::string_view typeName) const {
    const std::optional<std::string_view> view = getViewById(id, typeName);
    if (view)
        if (const std::optional<float> value = ParseFloat(*view)) return *value;
    std::string line(id);
    line.append(" ").append(typeName).append(" -1");
    LogSystem::Logger::Info(line);
    return -1.0f;
}

std::optional<std::vector<std::string>> CSVReader::getArrayById(std::string_view id, std::string_view typeName) const {
    const std::optional<std::string_view> view = getViewById(id, typeName);
    if (!view) {
        logError(idPlace(m_fileName, id, typeName) + ": no such cell");
        return std::nullopt;
    }
    std::vector<std::string> pieces;
    if (*view == kMissing) return pieces;
    std::string_view rest = *view;
    for (size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1))
        pieces.emplace_back(rest.substr(0, bar));
    pieces.emplace_back(rest);
    return pieces;
}

std::optional<Vector3> CSVReader::GetVect3ById(std::string_view id, std::string_view typeName) const {
    const std::optional<std::vector<std::string>> pieces = getArrayById(id, typeName);
    if (!pieces) return std::nullopt;
    if (pieces->size() != 3) return Vector3{};
    float xyz[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<float> value = ParseFloat((*pieces)[i]);
        if (!value) {
            logError(idPlace(m_fileName, id, typeName) + ": \"" + (*pieces)[i] + "\" is not a number");
            return std::nullopt;
        }
        xyz[i] = *value;
    }
    return Vector3{xyz[0], xyz[1], xyz[2]};
}

}  // namespace hl::data
