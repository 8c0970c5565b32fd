/*
 * Translates Chinese texts to English by table lookup and keeps the language chosen for the
 * process. Shown is the way in for displayed text: it hands back the text itself where nothing is
 * to be translated, otherwise it loads the table on first need and answers from a cache filled by
 * LocaleTable::Translate. Translate goes from strict to loose: the whole text, the text with its
 * numbers taken out, then the longest pieces from left to right. Language, table and cache live in
 * one State, and setting the language empties the cache.
 */
#include "data/locale/Locale.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"

namespace hl::locale {

namespace {

// The code point starting at `i` and its length in bytes; a broken sequence is one byte of
// U+FFFD so a scan always moves on.
char32_t Decode(std::string_view s, std::size_t i, std::size_t& length) {
    const auto b = static_cast<unsigned char>(s[i]);
    length = 1;
    if (b < 0x80) return b;
    int more = 0;
    char32_t cp = 0;
    if ((b & 0xE0) == 0xC0) more = 1, cp = b & 0x1F;
    else if ((b & 0xF0) == 0xE0) more = 2, cp = b & 0x0F;
    else if ((b & 0xF8) == 0xF0) more = 3, cp = b & 0x07;
    else return 0xFFFD;
    // The last byte of the sequence sits at i + more, so a text cut off inside a character is
    // caught before anything past its end is read.
    if (i + more >= s.size()) return 0xFFFD;
    for (int k = 1; k <= more; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0xFFFD;
        // Each continuation byte adds six bits. For "个" (E4 B8 AA) cp goes from 4 to 0x138 to
        // 0x4E2A.
        cp = (cp << 6) | (c & 0x3F);
    }
    length = static_cast<std::size_t>(more) + 1;
    return cp;
}

// U+FFFD, which Decode gives for a broken sequence, lies outside these ranges, so damaged bytes do
// not count as CJK.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool Ascii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
bool Digit(char c) { return c >= '0' && c <= '9'; }
// '%' counts as part of a word so that a translated piece after "50%" is set off with a space.
bool Word(char c) { return Digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '%'; }
bool Space(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && Space(s.front())) s.remove_prefix(1);
    while (!s.empty() && Space(s.back())) s.remove_suffix(1);
    return s;
}

// The text with each number (digits, maybe with a fraction) as {n}, and the numbers in order.
std::string Skeleton(std::string_view text, std::vector<std::string_view>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!Digit(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && Digit(text[j])) ++j;
        // A point belongs to the number only with a digit behind it: "3.5" is one number, "3."
        // becomes "{n}." and "1.2.3" becomes "{n}.{n}".
        if (j + 1 < text.size() && text[j] == '.' && Digit(text[j + 1])) {
            ++j;
            while (j < text.size() && Digit(text[j])) ++j;
        }
        // The numbers are views into `text` and last only as long as it does.
        numbers.push_back(text.substr(i, j - i));
        out += kNumber;
        i = j;
    }
    return out;
}

// `part` must not be empty, or the search would never move on.
std::size_t Count(std::string_view s, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = s.find(part); at != std::string_view::npos; at = s.find(part, at + part.size())) ++n;
    return n;
}

// Joins the pieces of a text put together from parts: a word never runs into the next word,
// and no space stands before closing punctuation or doubled.
void Append(std::string& out, std::string_view piece, bool translated, bool& lastTranslated) {
    if (piece.empty()) return;
    // Spaces are added only where a translated piece is involved, because untranslated text
    // arrives one character at a time: after a translated "Kills", the "1" of "12" gets a space
    // before it and the "2" does not.
    if (!out.empty() && (translated || lastTranslated)) {
        const char a = out.back(), b = piece.front();
        const bool gap = (Word(a) || a == ':' || a == ',' || a == '!' || a == '?' || a == ')') && (Word(b) || b == '(');
        if (gap) out += ' ';
    }
    out.append(piece);
    lastTranslated = translated;
}

// Drops doubled spaces and a space before closing punctuation, except before a colon that follows
// a digit: "Name :" becomes "Name:" but "3 : 2" keeps its form. Outer spaces survive only on a
// side where `source` has white space too.
std::string Tidy(std::string s, std::string_view source) {
    std::string out;
    for (char c : s) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        if ((c == ',' || c == '.' || c == '!' || c == '?' || c == ':' || c == ')') && !out.empty() && out.back() == ' ' &&
            !(out.size() >= 2 && Digit(out[out.size() - 2]) && c == ':'))
            out.pop_back();
        out += c;
    }
    if (source.empty() || !Space(source.front()))
        while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    if (source.empty() || !Space(source.back()))
        while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

bool CleanText(std::string_view s) {
    return std::none_of(s.begin(), s.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && c != '\n') || b == 0x7F;
    });
}

// Counts the bytes that start a character: "个" is three bytes and counts as one.
std::size_t CharCount(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !Continuation(c); }));
}

// A text for a message: UTF-8 kept (the texts are Chinese), control bytes as \xNN, cut at 60.
std::string ForMessage(std::string_view s) {
    std::string out;
    std::size_t chars = 0;
    for (char c : s) {
        // The cut falls on the first byte of the 61st character, so no character is split in the
        // message.
        if (!Continuation(c) && ++chars > 60) return out + "...";
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            static const char* kHex = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<Language> LanguageFromCode(std::string_view code) {
    if (code == "zh") return Language::Chinese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "zh"; }

// The first variable that is set and not empty decides alone: LC_ALL "en_US.UTF-8" gives English
// even with LANG "zh_CN.UTF-8". A value such as "C.UTF-8" is treated like "C".
Language LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* v : {lcAll, lcMessages, lang}) {
        if (!v || !*v) continue;
        const std::string_view s(v);
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return Language::Chinese;
        return s.rfind("zh", 0) == 0 ? Language::Chinese : Language::English;
    }
    return Language::Chinese;
}

Language SystemLanguage() {
    return LanguageFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

bool HasCjk(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 1;
        if (IsCjk(Decode(text, i, n))) return true;
        i += n;
    }
    return false;
}

std::optional<LocaleTable> LocaleTable::Parse(std::string_view json, std::string_view source, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<LocaleTable> {
        if (error) *error = std::string(source) + ": " + why;
        return std::nullopt;
    };
    if (json.size() > kMaxLocaleBytes) return fail("larger than " + std::to_string(kMaxLocaleBytes) + " bytes");
    JsonLimits limits;
    limits.maxDepth = 4;
    std::string parseError;
    const auto doc = ParseJson(json, source, &parseError, limits);
    if (!doc) {
        // The parser was given the source name, so its message is passed on unchanged; `fail`
        // would put the name in front again.
        if (error) *error = parseError;
        return std::nullopt;
    }
    if (!doc->is_object()) return fail("must be an object of Chinese text -> English text");
    LocaleTable table;
    for (const auto& [rawKey, value] : doc->items()) {
        const std::string shown = ForMessage(rawKey);
        if (!value.is_string()) return fail("the English for \"" + shown + "\" is not a string");
        const std::string_view key = Trim(rawKey);
        const std::string_view english = Trim(value.get_ref<const std::string&>());
        if (key.empty()) return fail("an entry has no Chinese text");
        // A measure word ("个", "第") may go without: English says it with the number.
        if (english.empty() && CharCount(key) > 1) return fail("\"" + shown + "\" has an empty English text");
        if (!CleanText(key) || !CleanText(english)) return fail("\"" + shown + "\" holds control bytes");
        // Equal counts let Template give each placeholder one number of the text. "第{n}关" with the
        // English "Stage" is refused, as the number would be lost.
        if (Count(key, kNumber) != Count(english, kNumber))
            return fail("\"" + shown + "\" and its English hold different counts of " + std::string(kNumber));
        auto& into = Count(key, kNumber) > 0 ? table.templates_ : table.whole_;
        into[std::string(key)] = std::string(english);
        // Measured in bytes, like the lengths that Pieces tries; it bounds how far ahead Pieces
        // looks at each place.
        table.longestKey_ = std::max(table.longestKey_, key.size());
    }
    return table;
}

std::optional<std::string> LocaleTable::Whole(std::string_view text) const {
    if (auto it = whole_.find(std::string(text)); it != whole_.end()) return it->second;
    return std::nullopt;
}

std::optional<std::string> LocaleTable::Template(std::string_view text) const {
    if (templates_.empty()) return std::nullopt;
    std::vector<std::string_view> numbers;
    const std::string skeleton = Skeleton(text, numbers);
    if (numbers.empty()) return std::nullopt;
    const auto it = templates_.find(skeleton);
    if (it == templates_.end()) return std::nullopt;
    std::string out;
    std::size_t next = 0;
    const std::string& english = it->second;
    for (std::size_t i = 0; i < english.size();) {
        // Numbers go in by order of appearance. With "第 {n} 关 {n} 波" as "Stage {n}, wave {n}", the
        // text "第 2 关 5 波" gives "Stage 2, wave 5". The English therefore cannot swap its numbers
        // and has to be worded in the order of the Chinese.
        if (english.compare(i, kNumber.size(), kNumber) == 0 && next < numbers.size()) {
            out.append(numbers[next++]);
            i += kNumber.size();
        } else {
            out += english[i++];
        }
    }
    return out;
}

// Takes the longest entry that fits at each place and copies one character where none does. With
// just the entries "购买成功：" as "Bought:" and "枪" as "Rifle", the text "购买成功：枪" matches 15 bytes,
// then 3, and Append puts in the space: "Bought: Rifle".
std::string LocaleTable::Pieces(std::string_view text) const {
    std::string out;
    bool lastTranslated = false;
    for (std::size_t i = 0; i < text.size();) {
        bool matched = false;
        // Entries are Chinese: only a place with a non-ASCII byte ahead can start one.
        const std::size_t reach = std::min(longestKey_, text.size() - i);
        if (!Ascii(text.substr(i, reach))) {
            for (std::size_t len = reach; len > 0; --len) {
                // Lengths are in bytes, so one that would cut a character in two is passed over.
                if (i + len < text.size() && Continuation(text[i + len])) continue;
                const std::string_view piece = text.substr(i, len);
                // Keys are stored trimmed, so a piece with an outer space cannot match. The space
                // is copied by itself further down and so stays in the result.
                if (Ascii(piece) || Space(piece.front()) || Space(piece.back())) continue;
                auto found = Whole(piece);
                if (!found) found = Template(piece);
                if (!found) continue;
                Append(out, *found, true, lastTranslated);
                i += len;
                matched = true;
                break;
            }
        }
        if (matched) continue;
        std::size_t n = 1;
        if (static_cast<unsigned char>(text[i]) >= 0x80) Decode(text, i, n);
        Append(out, text.substr(i, n), false, lastTranslated);
        i += n;
    }
    return Tidy(std::move(out), text);
}

bool LocaleTable::Covers(std::string_view text) const {
    return Whole(Trim(text)).has_value() || !HasCjk(Translate(text));
}

std::string LocaleTable::Translate(std::string_view text) const {
    if (Ascii(text)) return std::string(text);
    // Lines are translated one by one and joined again, so line breaks survive and the steps below
    // see a single line.
    if (const std::size_t nl = text.find('\n'); nl != std::string_view::npos)
        return Translate(text.substr(0, nl)) + "\n" + Translate(text.substr(nl + 1));
    const std::string_view core = Trim(text);
    // Trim returns a view into `text`, so the distance between the two pointers is the length of
    // the leading spaces. Both ends are put back around a translation that was found.
    const std::string_view before = text.substr(0, static_cast<std::size_t>(core.data() - text.data()));
    const std::string_view after = text.substr(before.size() + core.size());
    auto found = Whole(core);
    if (!found) found = Template(core);
    if (found) return std::string(before) + *found + std::string(after);
    // Gets the untrimmed text, because Tidy looks at its ends to decide which outer spaces stay.
    return Pieces(text);
}

// ---------------------------------------------------------------- the process's language

namespace {

constexpr std::size_t kMaxCached = 8192;

struct State {
    Language language = Language::Chinese;
    std::optional<LocaleTable> table;
    bool tried = false;
    std::unordered_map<std::string, std::string> cache;

    const LocaleTable* English() {
        if (!tried) {
            // Set before the attempt, so a missing or broken file is tried and logged once and not
            // again for each text. The resource root must therefore be right before the first
            // non-ASCII text is shown in English.
            tried = true;
            const auto file = Resources::Root() / kEnglishFile;
            std::ifstream in(file, std::ios::binary);
            std::string error;
            if (!in) {
                error = file.string() + ": cannot read";
            } else {
                const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                table = LocaleTable::Parse(text, file.string(), &error);
            }
            if (!table) LogSystem::Logger::Warning("no English texts: " + error);
        }
        return table ? &*table : nullptr;
    }
};

State& Process() { return ProcessSingleton<State>::Instance(); }

}  // namespace

Language Current() { return Process().language; }

void SetCurrent(Language language) {
    State& s = Process();
    s.language = language;
    // Ends the life of the references that Shown gave out from the cache.
    s.cache.clear();
}

// The result can be `text` itself, so it must not outlive the caller's string; for a temporary
// argument it is gone at the end of the full expression. Otherwise it refers to a cache entry,
// which lasts until the cache is cleared.
const std::string& Shown(const std::string& text) {
    State& s = Process();
    if (s.language == Language::Chinese || Ascii(text)) return text;
    const LocaleTable* english = s.English();
    if (!english) return text;
    if (auto it = s.cache.find(text); it != s.cache.end()) return it->second;
    // Counters and clocks make new texts every second; the cache starts over instead of growing.
    if (s.cache.size() >= kMaxCached) s.cache.clear();
    return s.cache.emplace(text, english->Translate(text)).first->second;
}

}  // namespace hl::locale
