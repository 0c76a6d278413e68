#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fm::pack {

using Path = std::filesystem::path;

// A fault in the sources. Its text begins with the file, and is all that the author needs.
struct SourceError : std::runtime_error {
  SourceError(const std::string& place, const std::string& reason)
      : std::runtime_error(place + ": " + reason) {}
};

std::string readFile(const Path& path);
// Through a temporary file, since several packers may share the cache.
void writeFile(const Path& path, const std::string& bytes);
// The files below `folder` with that extension, sorted; none when it is missing.
std::vector<Path> filesBelow(const Path& folder, const std::string& extension);
// A name beside `path` that no other thread or process uses.
Path scratchBeside(const Path& path);

// Runs a program, through no shell. A failure is blamed on `source`.
void run(const std::vector<std::string>& command, const Path& source);
std::string hashOf(const std::string& bytes);

}  // namespace fm::pack
