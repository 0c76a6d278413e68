/*
 * Gives the packer its file access, child processes and hashes, and turns failures to read, write
 * or run into a SourceError that names the file concerned. Writing goes through a scratch file in
 * the same folder, so that the final rename stays within one file system and replaces the target
 * in one step.
 */
#include "tools/pack/files.h"

#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace fm::pack {

std::string readFile(const Path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw SourceError(path, "cannot be read");
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void writeFile(const Path& path, const std::string& bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  const Path scratch = scratchBeside(path);
  // The flush brings a failed write to light here, and the stream is closed before the rename, so
  // a partial file never takes the target's name.
  if (!(std::ofstream(scratch, std::ios::binary) << bytes << std::flush)) {
    throw SourceError(path, "cannot be written");
  }
  std::filesystem::rename(scratch, path);
}

std::vector<Path> filesBelow(const Path& folder, const std::string& extension) {
  std::vector<Path> files;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == extension) files.push_back(entry.path());
  }
  // Directories are listed in no fixed order; sorting makes each run see the same sequence.
  std::ranges::sort(files);
  return files;
}

Path scratchBeside(const Path& path) {
  return path.parent_path() / ('.' + std::to_string(gettid()) + '.' + path.filename().string());
}

void run(const std::vector<std::string>& command, const Path& source) {
  // posix_spawnp wants writable, null-terminated words. `arguments` points into this copy, which
  // must stay unchanged until the call.
  std::vector<std::string> words = command;
  std::vector<char*> arguments;
  arguments.reserve(words.size() + 1);
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t child = 0;
  int status = 0;
  // A status other than 0 covers both an exit code and death by a signal.
  if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0 ||
      waitpid(child, &status, 0) < 0 || status != 0) {
    throw SourceError(source, command[0] + " failed");
  }
}

std::string hashOf(const std::string& bytes) {
  std::array<unsigned char, 16> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                     bytes.size(), nullptr, 0);
  // Two digits for each of the 16 bytes, and the closing zero.
  std::array<char, 33> hex{};
  return sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
}

}  // namespace fm::pack
