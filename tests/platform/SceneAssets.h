#pragma once
// An engine test over a temporary assets root: tests write the scene, prefab and settings files
// they need, next to a small layer table.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "EngineFixture.h"
#include "platform/Resources.h"

namespace hl::test {

class SceneAssetsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "holdline-scenes-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        previous_ = Resources::Root();
        Resources::SetRoot(root_);
        Write("settings/layers.json",
              R"({"layers": [{"name": "Default", "number": 0}, {"name": "Enemy", "number": 6},
                             {"name": "UI", "number": 7}]})");
    }

    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Writes a file below the assets root, making its folders.
    void Write(std::string_view relativePath, std::string_view text) {
        const auto p = root_ / relativePath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void WriteScene(std::string_view name, std::string_view json) {
        Write("scenes/" + std::string(name) + ".json", json);
    }
    void WritePrefab(std::string_view path, std::string_view json) {
        Write("resources/" + std::string(path) + ".json", json);
    }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

}  // namespace hl::test
