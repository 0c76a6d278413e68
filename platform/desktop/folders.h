#pragma once

#include <string>

namespace fm {

// The packages that ship with the app: "packages" beside the running program.
std::string bundleFolder();
// The folder `app` in the user's data folder.
std::string userDataFolder(const std::string& app);

}  // namespace fm
