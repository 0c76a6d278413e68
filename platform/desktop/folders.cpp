/*
 * Works out the folders the app uses and makes the storage folder. The path given for storage is
 * first made absolute and normal, then its deepest existing ancestor is checked, and only after
 * that does makeFolder touch the disk. Failures on this path end in refuse, which throws with the
 * folder's name.
 */
#include "platform/desktop/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace fm {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void refuse(const fs::path& folder, const std::string& why) {
  throw std::runtime_error("The storage folder " + folder.string() + " cannot be used: " + why);
}

// The deepest of `folder` and its parents that is there, following links as the system will.
fs::path deepestPresent(fs::path folder) {
  std::error_code error;
  for (;;) {
    const fs::file_status status = fs::status(folder, error);
    // The root has no relative part, so the climb ends there at the latest.
    if (fs::exists(status) || !folder.has_relative_path()) return folder;
    // Only a plain "not found" lets the climb go on; a parent that may not be searched, for one,
    // stops it here with the system's reason.
    if (status.type() != fs::file_type::not_found) {
      refuse(folder, folder.string() + " cannot be reached (" + error.message() + ")");
    }
    folder = folder.parent_path();
  }
}

}  // namespace

std::string bundleFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "packages";
}

std::string userDataFolder(const std::string& app) {
  const char* data = std::getenv("XDG_DATA_HOME");
  // An XDG_DATA_HOME that is set but empty counts as unset.
  if (data && *data) return std::string(data) + '/' + app;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/" + app;
}

std::string storageFolder(const std::string& given) {
  // Joined with the files' names, an empty path would put them at the root of the file system.
  if (given.empty()) throw std::runtime_error("The storage folder is an empty path: name a folder");
  std::error_code error;
  fs::path folder = fs::absolute(given, error).lexically_normal();
  if (error) refuse(given, error.message());
  // "/a/b/" becomes "/a/b", so that the comparisons with `present` below hold; the root itself is
  // left as it is.
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  const fs::path present = deepestPresent(folder);
  if (!fs::is_directory(present, error)) {
    refuse(folder, present == folder ? "it is a file, not a folder"
                                     : present.string() + " is a file, not a folder");
  }
  // Making a folder needs write and search rights in its parent. A folder that is there already is
  // not tested for them.
  if (present != folder && ::access(present.c_str(), W_OK | X_OK) != 0) {
    refuse(folder, "it cannot be made in " + present.string() + " (" + std::strerror(errno) + ")");
  }
  if (!makeFolder(folder))
    refuse(folder, std::string("it cannot be made (") + std::strerror(errno) + ")");
  return folder.string();
}

bool makeFolder(const std::string& folder) {
  fs::path made;
  // For "/a/b" this tries "/", "/a" and "/a/b" in turn. Parts that exist are passed over and keep
  // their mode.
  for (const fs::path& part : fs::path(folder)) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) == 0) {
      ::chmod(made.c_str(), 0700);  // the umask may have taken more than the others' bits
    } else if (errno != EEXIST) {
      return false;
    }
  }
  // EEXIST is also what mkdir gives for a file of that name, so the end result is checked.
  std::error_code error;
  return fs::is_directory(folder, error);
}

}  // namespace fm
