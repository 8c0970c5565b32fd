/*
 * Runs one shared table of malformed, oversized or undecodable JSON texts first through ParseJson
 * and then through six engine loaders, checking that each refusal names the file and keeps the
 * reason. The loaders report failure in different ways, by status, error string, exception or log,
 * so each is wrapped in a function of one shape that returns the error or nothing. A text added to
 * the table is therefore tried on every wrapped loader as well.
 */
#include <functional>
#include <string>
#include <vector>

#include "SceneAssets.h"
#include "platform/JsonText.h"
#include "platform/LayerTable.h"
#include "platform/Log.h"
#include "platform/anim/AnimatorController.h"
#include "platform/bt/TreeLoader.h"
#include "platform/scene/PrefabCache.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/LocalRedeemCodes.h"

using namespace hl;

namespace {

// Wraps `inner` in `depth` pairs of brackets: nested(3) gives "[[[0]]]".
std::string nested(int depth, std::string_view inner = "0") {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(inner) +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Texts no file may hold, each with the part of the message that says why.
struct Hostile {
    const char* what;
    std::string text;
    std::string reason;
};

// A reason is matched as a substring, and one that starts with ":line:column:" pins the position
// too, both counted from 1. In the deep array case the object is level 1 and the brackets start at
// column 7, so the 64th bracket, at column 70, opens level 65 and is the one reported. The NUL
// case passes its length, 9, because a plain literal would end at the NUL.
std::vector<Hostile> hostileTexts() {
    return {
        {"number beyond a double", "{\"a\": [1e400, 0, 0]}", ":1:8: number 1e400 is beyond the range of a double"},
        {"negative number beyond a double", "{\n\"a\": -1e400}", ":2:6: number -1e400 is beyond the range of a double"},
        {"integer of 400 digits", "{\"a\": 1" + std::string(400, '0') + "}", "is beyond the range of a double"},
        {"100,000 arrays deep", "{\"a\": " + nested(100000) + "}", ":1:70: nested deeper than 64 levels"},
        {"objects 100,000 deep", [] {
             // These objects are never closed, so the depth has to be refused before the parser
             // meets the end of the text, or the reason would be "bad JSON".
             std::string s;
             for (int i = 0; i < 100000; ++i) s += "{\"a\":";
             return s;
         }(), "nested deeper than 64 levels"},
        {"truncated", "{\"objects\": [", "bad JSON"},
        {"a NUL byte", std::string("{\"a\": 1\0}", 9), "bad JSON"},
        {"bytes that are not UTF-8", "{\"a\": \"\xff\xfe\"}", "bad JSON"},
    };
}

TEST(JsonText, RefusesHostileTextWithFileLineAndReason) {
    for (const Hostile& h : hostileTexts()) {
        SCOPED_TRACE(h.what);
        std::string error;
        EXPECT_FALSE(ParseJson(h.text, "x.json", &error));
        EXPECT_TRUE(error.starts_with("x.json:")) << error;
        EXPECT_NE(error.find(h.reason), std::string::npos) << error;
        // A message never carries the file's raw bytes.
        for (char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << error;
    }
}

TEST(JsonText, AcceptsWhatLooksHostileButIsNot) {
    // These sit at the edges of the rules: 1e-400 is too small for a double but not beyond its
    // range, the long integer is the largest of 64 bits, and 64 arrays are exactly the depth
    // allowed.
    const std::string cases[] = {
        "{\"a\": \"1e400 [[[[\", \"b\": \"\\\"]]]\"}",  // brackets and numbers inside strings
        "[1e-400, 1.7e308, -0.5e3, 18446744073709551615]",
        nested(64),
    };
    for (const auto& text : cases) {
        std::string error;
        EXPECT_TRUE(ParseJson(text, "x.json", &error)) << text.substr(0, 60) << ": " << error;
    }
    // The text is valid JSON of 15 bytes, so only the lowered limit can refuse it.
    JsonLimits small;
    small.maxBytes = 10;
    std::string error;
    EXPECT_FALSE(ParseJson("[1, 2, 3, 4, 5]", "x.json", &error, small));
    EXPECT_EQ(error, "x.json: 15 bytes, more than the 10 a file may hold");
}

TEST(JsonText, PrintableTextEscapesAndCuts) {
    // The literal is split because "\xffc" would be read as a single hex escape.
    EXPECT_EQ(PrintableText("ab\x01\xff" "c"), "ab\\x01\\xffc");
    EXPECT_EQ(PrintableText(std::string(100, 'a'), 5), "aaaaa...");
    EXPECT_EQ(PrintableText(std::string("a\0b", 3)), "a\\x00b");
}

class EveryLoader : public test::SceneAssetsTest {};

// Each JSON loader of the engine, fed the text as its own file: the error it gives, or nothing
// when it took the file.
struct Loader {
    const char* name;
    std::function<std::optional<std::string>(const std::string&)> load;
};

}  // namespace

TEST_F(EveryLoader, TurnsHostileFilesIntoOneErrorNamingTheFile) {
    // The scene and prefab wrappers both count this up, so each text gets a name of its own and no
    // earlier result can stand in for it.
    int serial = 0;
    const Loader loaders[] = {
        {"scene",
         [&](const std::string& text) -> std::optional<std::string> {
             const std::string name = "S" + std::to_string(++serial);
             WriteScene(name, text);
             const SceneLoadResult r = SceneManager::LoadScene(name);
             if (r.status == SceneLoadStatus::Loaded) return std::nullopt;
             return r.error;
         }},
        {"prefab",
         [&](const std::string& text) -> std::optional<std::string> {
             const std::string path = "p/p" + std::to_string(++serial);
             WritePrefab(path, text);
             std::string error;
             if (PrefabCache::Instance().Fetch(path, &error)) return std::nullopt;
             return error;
         }},
        {"controller",
         [](const std::string& text) -> std::optional<std::string> {
             std::string error;
             if (AnimatorController::Parse(text, "controllers/c.json", &error)) return std::nullopt;
             return error;
         }},
        {"tree",
         [](const std::string& text) -> std::optional<std::string> {
             const TreeLoadResult r = TreeLoader::Parse(text, "trees/t.json");
             if (r) return std::nullopt;
             return r.error;
         }},
        {"layers",
         [](const std::string& text) -> std::optional<std::string> {
             // Only LayerTableError counts as a refusal; another exception type escapes to
             // ASSERT_NO_THROW below and fails the test.
             try {
                 (void)LayerTable::Parse(text, "settings/layers.json");
                 return std::nullopt;
             } catch (const LayerTableError& e) {
                 return std::string(e.what());
             }
         }},
        {"redeem codes",
         [](const std::string& text) -> std::optional<std::string> {
             // The constructor hands back no error, so the refusal is read from Available() and
             // its reason from the last record logged. With nothing logged the empty string fails
             // the checks below.
             LogSystem::ScopedLogCapture log;
             LocalRedeemCodes codes(text);
             if (codes.Available()) return std::nullopt;
             return log.records().empty() ? std::string() : log.records().back().message;
         }},
    };
    for (const Loader& loader : loaders) {
        for (const Hostile& h : hostileTexts()) {
            SCOPED_TRACE(std::string(loader.name) + ": " + h.what);
            LogSystem::ScopedLogCapture log;
            std::optional<std::string> error;
            ASSERT_NO_THROW(error = loader.load(h.text));
            // Has to stop the test here, since the lines below dereference the error.
            ASSERT_TRUE(error.has_value());
            EXPECT_NE(error->find(".json"), std::string::npos) << *error;
            EXPECT_NE(error->find(h.reason), std::string::npos) << *error;
        }
    }
}
