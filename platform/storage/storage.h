#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fm {

// One flat folder of whole files. Nothing here throws, and a name that is not a plain file name is
// refused.
class Storage {
 public:
  virtual ~Storage() = default;

  virtual bool exists(std::string_view name) const = 0;
  // Nothing when the file is missing or cannot be read.
  virtual std::optional<std::string> read(std::string_view name) const = 0;
  // Durable and atomic: whatever happens meanwhile, the file is the old one or the new one.
  virtual bool write(std::string_view name, std::string_view bytes) = 0;
  // True when the file is gone afterwards.
  virtual bool remove(std::string_view name) = 0;
  virtual bool rename(std::string_view from, std::string_view to) = 0;
  // Where the folder is on this device.
  virtual std::string location() const = 0;
};

}  // namespace fm
