/*
 * Gathers the characters the font must cover by reading the asset folders directly. GameTexts
 * takes tables raw and passes parsed JSON through Strings, and ScreenTexts adds the service cards'
 * texts to that. Only the characters matter in the result, not the order of the strings.
 */
#include "frontend/text/GameTexts.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/Resources.h"
#include "shell/ServiceCards.h"

namespace hl::gfx {

namespace {

// A file that cannot be opened reads as an empty string, with no error raised.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Walks nested values depth first; object keys, numbers, booleans and nulls add nothing.
// {"a":"Hi","b":[1,"you"]} gives "Hiyou".
void Strings(const nlohmann::json& j, std::string& out) {
    if (j.is_string()) {
        out += j.get_ref<const std::string&>();
    } else if (j.is_array() || j.is_object()) {
        for (const auto& v : j) Strings(v, out);
    }
}

}  // namespace

std::vector<std::string> GameTexts(const std::filesystem::path& assetsRoot) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const char* folder : {"tables", "scenes", "resources", "settings", "locale"}) {
        const auto dir = assetsRoot / folder;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        // The error_code forms keep the walk from throwing. A folder that fails to open or advance
        // ends early, and the next one is still read.
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const auto ext = it->path().extension();
            if (ext == ".csv") {
                out.push_back(ReadFile(it->path()));
            } else if (ext == ".json") {
                // A file the check refuses gives no texts; the bounded parse keeps Strings shallow.
                const auto doc = ParseJson(ReadFile(it->path()), it->path().string(), nullptr);
                if (!doc) continue;
                std::string text;
                Strings(*doc, text);
                out.push_back(std::move(text));
            }
        }
    }
    return out;
}

std::vector<std::string> ScreenTexts() {
    std::vector<std::string> texts = GameTexts(Resources::Root());
    for (std::string& t : app::ServiceCards::Texts()) texts.push_back(std::move(t));
    return texts;
}

}  // namespace hl::gfx
