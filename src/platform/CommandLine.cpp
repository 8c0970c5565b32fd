/*
 * Validates command-line values, stopping at the first problem and returning it as text. Whether a
 * folder takes files is learned by creating one there, and the folder and output checks share that
 * probe.
 */
#include "platform/CommandLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <fstream>

#include "platform/JsonText.h"

namespace hl::cli {

namespace {

namespace fs = std::filesystem;

// Creates and removes a file in `dir`; the reason when that fails.
std::string probeWrite(const fs::path& dir) {
    // The process id keeps programs running at once from using the same name. O_EXCL refuses a
    // file that already exists, so the unlink removes only what this call created.
    const fs::path probe = dir / (".holdline-write-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return std::error_code(errno, std::generic_category()).message();
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

}  // namespace

std::string Shown(const fs::path& path) { return "'" + PrintableText(path.string(), 120) + "'"; }

std::optional<double> FiniteNumber(std::string_view text) {
    double v = 0;
    // Parsing must consume the whole text: "1.5x" stops at the x and gives nullopt, as does an
    // empty text. The finite test is still needed because "inf" and "nan" parse successfully.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string CheckDataDir(const fs::path& dir) {
    std::error_code ec;
    // Tested first for a plainer message than the one from create_directories, which accepts a
    // folder that already exists.
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return Shown(dir) + " is not a folder";
    fs::create_directories(dir, ec);
    if (ec) return "cannot make the folder " + Shown(dir) + ": " + ec.message();
    if (std::string why = probeWrite(dir); !why.empty()) return "cannot write in the folder " + Shown(dir) + ": " + why;
    return {};
}

std::string CheckFolder(const fs::path& dir, std::string_view what) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return std::string(what) + " " + Shown(dir) + " is not a folder";
    return {};
}

std::string CheckInputFile(const fs::path& file, std::size_t maxBytes) {
    std::error_code ec;
    const auto status = fs::status(file, ec);
    if (!fs::exists(status)) return "there is no file " + Shown(file);
    if (fs::is_directory(status)) return Shown(file) + " is a folder, not a file";
    if (!fs::is_regular_file(status)) return Shown(file) + " is not a regular file";
    const auto size = fs::file_size(file, ec);
    if (ec) return "cannot read " + Shown(file) + ": " + ec.message();
    // A file of exactly maxBytes passes.
    if (size > maxBytes)
        return Shown(file) + " holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
               " it may";
    if (!std::ifstream(file, std::ios::binary)) return "cannot read " + Shown(file);
    return {};
}

std::string CheckOutputFile(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return Shown(file) + " is a folder, not a file";
    // A bare name such as "out.json" has no parent path, so the current folder is checked.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(dir, ec)) return "there is no folder " + Shown(dir) + " for " + Shown(file);
    // Probes the folder rather than opening the file, which leaves existing contents untouched.
    if (std::string why = probeWrite(dir); !why.empty()) return "cannot write " + Shown(file) + ": " + why;
    return {};
}

}  // namespace hl::cli
