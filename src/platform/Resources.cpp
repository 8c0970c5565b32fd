/*
 * Turns asset names into paths under one root folder and reads those files whole into strings.
 * Table names must be bare and map to a .csv under tables, while other relative paths pass through
 * Resolve. Both loaders end in readFile, so a refused name, a missing file and an oversized one
 * all give nullopt. The root is looked up per call, so SetRoot affects later lookups.
 */
#include "platform/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace hl {
namespace {
std::filesystem::path builtInRoot() {
    // An empty variable counts as unset and falls through to the compiled-in folder.
    if (const char* env = std::getenv("HOLDLINE_ASSETS"); env && *env) return std::filesystem::path(env);
#ifdef HOLDLINE_ASSETS_DIR
    return std::filesystem::path(HOLDLINE_ASSETS_DIR);
#else
    return std::filesystem::path("assets");
#endif
}

std::filesystem::path& rootRef() {
    static std::filesystem::path root = builtInRoot();
    return root;
}

// A regular file of a size an asset may have; anything else reads as absent, with a word in
// the log for a file that is there but too big.
std::optional<std::string> readFile(const std::filesystem::path& p) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(p, ec);
    if (ec) return std::nullopt;
    // Checked before reading, so an oversized file is never pulled into memory; exactly
    // kMaxFileBytes still passes.
    if (size > Resources::kMaxFileBytes) {
        LogSystem::Logger::Error(p.string() + ": " + std::to_string(size) + " bytes, more than the " +
                                 std::to_string(Resources::kMaxFileBytes) + " an asset may hold");
        return std::nullopt;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file sets failbit on ss, yet str() still yields an empty string, distinct from
    // nullopt.
    ss << in.rdbuf();
    return std::move(ss).str();
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { rootRef() = std::move(root); }
const std::filesystem::path& Resources::Root() { return rootRef(); }
const std::filesystem::path& Resources::DefaultRoot() {
    // Kept apart from rootRef() so SetRoot leaves the default unchanged.
    static const std::filesystem::path root = builtInRoot();
    return root;
}

bool Resources::IsBareName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view relativePath) {
    if (relativePath.empty() || relativePath.find('\0') != std::string_view::npos) return std::nullopt;
    std::filesystem::path rel{std::string(relativePath)};
    if (rel.is_absolute()) return std::nullopt;
    // Compares whole components: "maps/../x" is refused, "a..b" passes.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return Root() / rel;
}

std::optional<std::filesystem::path> Resources::TablePath(std::string_view name) {
    if (!IsBareName(name)) return std::nullopt;
    // Existence isn't checked: "waves" gives tables/waves.csv under the root either way.
    return Root() / "tables" / (std::string(name) + ".csv");
}

std::optional<std::string> Resources::LoadTableText(std::string_view name) {
    if (!IsBareName(name)) return std::nullopt;
    return readFile(Root() / "tables" / (std::string(name) + ".csv"));
}

std::optional<std::string> Resources::LoadText(std::string_view relativePath) {
    auto p = Resolve(relativePath);
    if (!p) return std::nullopt;
    return readFile(*p);
}

}  // namespace hl
