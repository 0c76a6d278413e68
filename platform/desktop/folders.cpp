#include "platform/desktop/folders.h"

#include <cstdlib>
#include <filesystem>

namespace fm {

std::string bundleFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "packages";
}

std::string userDataFolder(const std::string& app) {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data) return std::string(data) + '/' + app;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/" + app;
}

}  // namespace fm
