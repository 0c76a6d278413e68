#pragma once

#include "core/core.h"

namespace fm {

// Two logs and a coin reset above all else. Without the setting developerAids there is nothing.
class DeveloperAids {
 public:
  explicit DeveloperAids(Core& core);

  // A line for the second log. The first shows what Core::notifyurl reports.
  void notifyPUR(const std::string& line) { append("alertmsg1", line); }

  Signal<> coinResetWanted;

 private:
  void append(std::string_view log, const std::string& line);

  ElementPtr aids_;
  Owner owner_;
};

}  // namespace fm
