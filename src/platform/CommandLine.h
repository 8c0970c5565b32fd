#pragma once
// Checks for the values the programs take on their command line, so a bad one stops the
// program with a plain message (exit 2) before anything runs. Each returns the message, or
// an empty text when the value is fine; paths in messages show only printable bytes.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hl::cli {

// A path as a message may show it.
std::string Shown(const std::filesystem::path& path);

// A decimal that is a real number (no NaN, no infinity); nullopt otherwise.
std::optional<double> FiniteNumber(std::string_view text);

// A folder the program can keep its files in: made when missing, and written to once (a probe
// file) so a read-only one is found now rather than after a battle.
std::string CheckDataDir(const std::filesystem::path& dir);
// A folder that exists.
std::string CheckFolder(const std::filesystem::path& dir, std::string_view what);
// A regular file (not a folder or a device) of at most `maxBytes` that can be opened.
std::string CheckInputFile(const std::filesystem::path& file, std::size_t maxBytes);
// A file the program may write: not a folder, in a folder that exists and takes files.
std::string CheckOutputFile(const std::filesystem::path& file);

}  // namespace hl::cli
