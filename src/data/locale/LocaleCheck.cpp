/*
 * Finds Chinese texts that the English table does not cover and returns them as problems.
 * CheckLocale loads the table first and stops with a single problem if it is missing or broken,
 * since there is then nothing to compare with. Otherwise a Checker sends table cells, JSON strings
 * and the listed code texts through its Text method, which filters them, drops repeats and gathers
 * the problems.
 */
#include "data/locale/LocaleCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "data/locale/Locale.h"
#include "platform/JsonText.h"

namespace hl::locale {

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One physical line's cells; a comma inside double quotes does not split.
std::vector<std::string> Cells(std::string_view line) {
    // Starting with one cell makes an empty line one empty cell. Quotes are dropped and only
    // switch the splitting on and off: a,"b,c" gives the cells a and b,c.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) out.emplace_back();
        else if (c != '\r') out.back() += c;
    }
    return out;
}

// Lines count from 1, for the first occurrence, which may be inside a longer string. 0 means the
// raw file does not hold the text, as with a JSON string written with escapes, which differs from
// its decoded form.
int LineOf(const std::string& text, const std::string& part) {
    const std::size_t at = text.find(part);
    if (at == std::string::npos) return 0;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Collects values at any depth. Iterating over a JSON object this way yields its values, so keys
// are not checked.
void Strings(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    else if (j.is_array() || j.is_object())
        for (const auto& v : j) Strings(v, out);
}

class Checker {
public:
    // The path is copied but the table is held by reference, so the table must outlive the
    // checker.
    Checker(const std::filesystem::path& assets, const LocaleTable& english) : assets_(assets), english_(english) {}

    void Text(const std::string& text, const std::string& file, int line) {
        if (!HasCjk(text) || english_.Covers(text)) return;
        // One report per text and file: a name used in many rows is one entry to write.
        if (!reported_.insert(file + "\n" + text).second) return;
        problems.push_back({file, line, "no English for \"" + text + "\" (" + kEnglishFile + ")"});
    }

    void Tables() {
        std::error_code ec;
        const auto dir = assets_ / "tables";
        if (!std::filesystem::is_directory(dir, ec)) return;
        // Directory iteration has no fixed order; the set sorts the paths so that problems come
        // out in the same order on each run.
        std::set<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.path().extension() == ".csv") files.insert(e.path());
        for (const auto& p : files) {
            const std::string text = ReadFile(p);
            const std::string file = Shown(p);
            int line = 0;
            std::size_t start = 0;
            while (start <= text.size()) {
                // With no newline left, find returns npos and min brings it down to the text's
                // size. `start` then lands one past the size, which ends the loop.
                const std::size_t end = std::min(text.find('\n', start), text.size());
                ++line;
                // The first line describes the table and the second names its columns.
                if (line > 2)
                    for (const std::string& cell : Cells(std::string_view(text).substr(start, end - start)))
                        Text(cell, file, line);
                start = end + 1;
            }
        }
    }

    void JsonFiles() {
        for (const char* folder : {"scenes", "resources", "settings"}) {
            std::error_code ec;
            const auto dir = assets_ / folder;
            if (!std::filesystem::is_directory(dir, ec)) continue;
            std::set<std::filesystem::path> files;
            // The iterator is stepped with increment(ec) because ++ would throw on an error; here
            // an error ends the walk of this folder.
            for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
                if (it->path().extension() == ".json") files.insert(it->path());
            for (const auto& p : files) {
                const std::string text = ReadFile(p);
                // A file the JSON check refuses has its own problem there.
                const auto doc = ParseJson(text, p.string(), nullptr);
                if (!doc) continue;
                std::vector<std::string> strings;
                Strings(*doc, strings);
                for (const std::string& s : strings) Text(s, Shown(p), LineOf(text, s));
            }
        }
    }

    void CodeTexts() {
        const auto p = assets_ / kCodeTextsFile;
        std::error_code ec;
        if (!std::filesystem::exists(p, ec)) {
            problems.push_back({Shown(p), 0, "missing: run tools/extract_texts.py"});
            return;
        }
        std::string error;
        const std::string text = ReadFile(p);
        const auto doc = ParseJson(text, Shown(p), &error);
        if (!doc || !doc->is_array()) {
            problems.push_back({Shown(p), 0, doc ? "must be an array of {text, at}" : error});
            return;
        }
        for (const auto& row : *doc) {
            const auto t = row.is_object() ? row.find("text") : row.end();
            if (!row.is_object() || t == row.end() || !t->is_string()) {
                problems.push_back({Shown(p), 0, "an entry without a text string"});
                continue;
            }
            const auto at = row.find("at");
            // `at` stands in for the file name in the report, so the same text at two places gives
            // two problems. An entry without it is reported under the listing file.
            const std::string where = at != row.end() && at->is_string() ? at->get<std::string>() : Shown(p);
            Text(t->get<std::string>(), where, 0);
        }
    }

    std::vector<data::LintProblem> problems;

private:
    // Paths start with the assets folder's own name: below "/x/assets", a table shows as
    // "assets/tables/a.csv". Inside this class the name hides the Shown that translates texts.
    std::string Shown(const std::filesystem::path& p) const { return p.lexically_relative(assets_.parent_path()).string(); }

    std::filesystem::path assets_;
    const LocaleTable& english_;
    std::set<std::string> reported_;
};

}  // namespace

std::vector<data::LintProblem> CheckLocale(const std::filesystem::path& assetsDir) {
    const auto file = assetsDir / kEnglishFile;
    const std::string shown = file.lexically_relative(assetsDir.parent_path()).string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{shown, 0, "missing: the English texts"}};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto english = LocaleTable::Parse(text, shown, &error);
    if (!english) {
        // The reader names the file itself; the problem carries it once.
        if (error.rfind(shown + ":", 0) == 0) error.erase(0, shown.size() + 1);
        while (!error.empty() && error.front() == ' ') error.erase(error.begin());
        return {{shown, 0, error}};
    }
    Checker c(assetsDir, *english);
    c.Tables();
    c.JsonFiles();
    c.CodeTexts();
    // A plain return would copy the list, since a member of a local object is not moved
    // implicitly.
    return std::move(c.problems);
}

}  // namespace hl::locale
