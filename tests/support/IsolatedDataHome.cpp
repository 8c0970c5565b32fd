// Every test process keeps its default save store in a folder of its own. ctest runs test
// processes side by side, and the store admits one process at a time, so a test that opens the
// default store must not meet another process's (or the player's) store there.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

struct IsolatedDataHome {
    std::filesystem::path dir;
    IsolatedDataHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "holdline-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;  // keep the default; the lock then says why
        dir = pattern;
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }
    ~IsolatedDataHome() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

const IsolatedDataHome kIsolatedDataHome;

}  // namespace
