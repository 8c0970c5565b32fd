#pragma once
// The game's texts in the player's language. The tables, scenes and code keep their Chinese
// text (the data stays as the game reads it); an English table maps each text to its English
// form, and the screen asks for the shown form where it draws or sets a text.
//
// A text is looked up whole first, then with its numbers taken out ("爆头 {n} 个敌人" matches
// "爆头 12 个敌人"), then piece by piece: code builds texts from pieces ("购买成功：" + a name),
// so the longest entry at each place is taken and what is left stays as it is.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hl::locale {

enum class Language { Chinese, English };

// "zh" / "en"; nullopt for anything else.
std::optional<Language> LanguageFromCode(std::string_view code);
const char* LanguageCode(Language language);

// The language a new player starts in, from the POSIX locale variables in their order of
// precedence (LC_ALL, LC_MESSAGES, LANG): Chinese for a "zh..." locale, English for any other
// set one, Chinese (the game's own) when none is set or it is "C"/"POSIX".
Language LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
Language SystemLanguage();

// True when the text holds a character of a CJK block (ideographs, CJK or full-width
// punctuation): what an English reader could not read.
bool HasCjk(std::string_view text);

inline constexpr std::size_t kMaxLocaleBytes = std::size_t{4} << 20;
// The placeholder for a number in an entry's text and its translation.
inline constexpr std::string_view kNumber = "{n}";

class LocaleTable {
public:
    // A JSON object of Chinese text -> English text. Nullopt with "source:line:col: why" or
    // "source: why" for anything else: another JSON value, a value that is no string, an empty
    // key or translation, control bytes, or a different count of {n} on the two sides.
    static std::optional<LocaleTable> Parse(std::string_view json, std::string_view source, std::string* error);

    std::string Translate(std::string_view text) const;
    // The text has an entry of its own (a name kept as it is, "中文"), or its translation leaves
    // nothing an English reader could not read.
    bool Covers(std::string_view text) const;
    std::size_t Size() const { return whole_.size() + templates_.size(); }

private:
    std::optional<std::string> Whole(std::string_view text) const;
    std::optional<std::string> Template(std::string_view text) const;
    std::string Pieces(std::string_view text) const;

    std::unordered_map<std::string, std::string> whole_;
    std::unordered_map<std::string, std::string> templates_;  // keys with {n}
    std::size_t longestKey_ = 0;
};

// The table of the shipped assets: `locale/en.json` below `assetsRoot`.
inline constexpr const char* kEnglishFile = "locale/en.json";

// The language chosen for this process (Chinese until set) and the text as it shows in it.
Language Current();
void SetCurrent(Language language);
// The English table is read from the resource root when first needed; a missing or broken file
// logs once and leaves the texts in Chinese. The reference lasts until the next call.
const std::string& Shown(const std::string& text);

}  // namespace hl::locale
