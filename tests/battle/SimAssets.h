/*
 * Copies the shipped assets into a temporary folder of its own, lets a test read and overwrite
 * files there, and deletes the folder when the object goes.
 */
#pragma once
// A copy of the shipped assets a test may change, removed afterwards.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace hl::test {

class AssetCopy {
public:
    AssetCopy() {
        // Separates copies within one process, while the process id separates test programs
        // running side by side.
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("holdline-sim-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::copy(HOLDLINE_ASSETS_DIR, root_, std::filesystem::copy_options::recursive);
    }
    ~AssetCopy() {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Two owners would delete the same folder.
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::string Read(const std::string& file) const {
        std::ifstream in(root_ / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(root_ / file, std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::filesystem::path root_;
};

}  // namespace hl::test
