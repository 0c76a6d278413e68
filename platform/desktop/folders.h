#pragma once

#include <string>

namespace fm {

// The packages that ship with the app: "packages" beside the running program.
std::string bundleFolder();
// The folder `app` in the user's data folder.
std::string userDataFolder(const std::string& app);

// The storage folder that `given` names, in full, taken from the working directory when relative,
// and made with the parents it lacks. Throws std::runtime_error, with that full path, when it could
// not hold the game's files: an empty path, a file, or a folder that cannot be made. Nothing is
// made until it is known that the whole folder can be.
std::string storageFolder(const std::string& given);
// Makes `folder` and the parents it lacks, each 0700 whatever the umask, as they hold what is the
// player's alone. True when it is a folder afterwards.
bool makeFolder(const std::string& folder);

}  // namespace fm
