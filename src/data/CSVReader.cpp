#include "data/CSVReader.h"

#include <charconv>
#include <cstring>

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
        const char* start = p;
        while (const void* hit = std::memchr(start, ',', static_cast<size_t>(end - start))) {
            const char* comma = static_cast<const char*>(hit);
            if (!fn(std::string_view(start, static_cast<size_t>(comma - start)))) return;
            start = comma + 1;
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

CSVReader::CSVReader(const std::string& fileName) { Load(fileName); }

void CSVReader::Load(const std::string& fileName) {
    m_fileName = fileName;
    Read(fileName);
    RefreshDataDic();
}

void CSVReader::Read(const std::string& fileName) {
    const std::optional<std::string> text = Resources::LoadTableText(fileName);
    if (!text) return;
    ReadText(*text);
}

void CSVReader::ReadText(std::string_view text) {
    int lineNo = 0;
    std::vector<std::string> keys;
    forEachLine(text, [&](std::string_view line) {
        const int index = lineNo++;
        if (index == 0) return;  // the authors' description line
        if (index == 1) {
            forEachField(line, [&](std::string_view f) {
                keys.emplace_back(f);
                return true;
            });
            m_keys = std::move(keys);
            return;
        }
        // Blank lines, lines opening with a splitting comma and the tail after a final break.
        if (line.empty()) return;
        const std::vector<std::string>& header = *m_keys;
        CsvRowPtr row;
        size_t column = 0;
        forEachField(line, [&](std::string_view f) {
            if (column == 0) {
                if (f.empty()) return false;
                row = std::make_shared<CsvRow>();
                row->reserve(header.size());
            }
            if (column >= header.size()) return false;  // pieces beyond the header are dropped
            auto [it, inserted] = row->try_emplace(header[column], f);
            if (!inserted) it->second.assign(f);  // a repeated column name: the later cell wins
            ++column;
            return true;
        });
        if (row) m_dataList.push_back(std::move(row));
    });
}

void CSVReader::RefreshDataDic() {
    m_datadic.clear();
    if (!m_keys || m_keys->empty()) return;
    const std::string& idColumn = m_keys->front();
    m_datadic.reserve(m_dataList.size());
    for (const CsvRowPtr& row : m_dataList) {
        if (!row) continue;
        const auto cell = row->find(idColumn);
        if (cell == row->end()) continue;  // a caller took the id out of the row
        const auto [it, inserted] = m_datadic.try_emplace(cell->second, row);
        if (!inserted) logError(m_fileName + " " + idColumn + "   " + cell->second + "  have added");
    }
}

const std::vector<std::string>& CSVReader::keys() const { return m_keys ? *m_keys : kNoKeys; }

std::optional<std::string> CSVReader::get(int dataIdx, std::string_view typeName) const {
    if (dataIdx < 0 || dataIdx >= num()) return std::string();
    const CsvRow& row = *m_dataList[static_cast<size_t>(dataIdx)];
    const auto it = row.find(typeName);
    if (it == row.end()) return std::nullopt;
    return it->second;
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

std::optional<int> CSVReader::getInt(int dataIdx, std::string_view typeName) const {
    const std::optional<std::string> text = cellAt(dataIdx, typeName);
    if (!text) return std::nullopt;
    const std::optional<int> value = ParseInt(*text);
    if (!value) logError(rowPlace(m_fileName, dataIdx, typeName) + ": \"" + *text + "\" is not an integer");
    return value;
}

std::optional<float> CSVReader::getFloat(int dataIdx, std::string_view typeName) const {
    const std::optional<std::string> text = cellAt(dataIdx, typeName);
    if (!text) return std::nullopt;
    const std::optional<float> value = ParseFloat(*text);
    if (!value) logError(rowPlace(m_fileName, dataIdx, typeName) + ": \"" + *text + "\" is not a number");
    return value;
}

std::optional<std::string_view> CSVReader::getViewById(std::string_view id, std::string_view typeName) const {
    if (!m_keys) return kMissing;
    const auto row = m_datadic.find(id);
    if (row == m_datadic.end()) return kMissing;
    const auto cell = row->second->find(typeName);
    if (cell == row->second->end()) return std::nullopt;
    if (cell->second.empty()) return kMissing;
    return std::string_view(cell->second);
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
