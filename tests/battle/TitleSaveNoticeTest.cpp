// The title over the shipped screens tells the player when the save could not be read or
// cannot be written, in the notice's own words, and shows nothing when all is well.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../platform/EngineFixture.h"
#include "battle/RegisterGameComponents.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/scene/SceneManager.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

struct NoticeCase {
    const char* what;
    std::function<void(const fs::path& dataDir)> prepare;
    const char* line;  // the notice's child that shows, or null for no notice
};

TEST_F(EngineTest, TheTitleSaysWhenProgressIsNotSaved) {
    const fs::path root = fs::temp_directory_path() / ("holdline-title-" + std::to_string(::getpid()));
    const NoticeCase cases[] = {
        {"a sound store", [](const fs::path&) {}, nullptr},
        {"a store that cannot be opened keeps progress in memory",
         [](const fs::path& dir) { fs::create_directories(dir / "prefs.db"); }, "inMemory"},
        {"an unreadable store is set aside",
         [](const fs::path& dir) { std::ofstream(dir / "prefs.db") << std::string(8192, 'x'); }, "storeSetAside"},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetProcessState();
        fs::remove_all(root);
        fs::create_directories(root);
        c.prepare(root);
        Prefs::SetDataDir(root);
        RegisterGameComponents();
        ASSERT_TRUE(SceneManager::LoadScene("TitleScene").ok());
        Step(3, 1.0f / 30);
        GameObject* notice = GameObject::Find("TitleMain/TitleCanvas/saveNotice", true);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->activeInHierarchy(), c.line != nullptr);
        for (const char* line : {"storeSetAside", "journalKept", "inMemory"}) {
            GameObject* child = GameObject::Find("TitleMain/TitleCanvas/saveNotice/" + std::string(line), true);
            ASSERT_NE(child, nullptr) << line;
            EXPECT_EQ(child->activeInHierarchy(), c.line && std::string(c.line) == line) << line;
        }
    }
    resetProcessState();
    Prefs::SetDataDir({});
    fs::remove_all(root);
}

}  // namespace
}  // namespace hl::test
