#pragma once

#include <string>
#include <string_view>

#include "platform/base/journal.h"
#include "platform/device/system.h"

namespace fm {

// Opens links outside the app. Links also come from feeds and packages, so only https, http,
// mailto and market links are opened.
class LinkOpener {
 public:
  LinkOpener(System& system, Journal& journal) : system_(system), journal_(journal) {}

  // Percent-encodes the bytes that a URI cannot hold and leaves the rest as given. False when the
  // link is refused.
  bool open(std::string_view link) const;

 private:
  System& system_;
  Journal& journal_;
};

// `text` as one path segment or query value.
std::string percentEncode(std::string_view text);

}  // namespace fm
