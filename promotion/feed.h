#pragma once

#include <functional>
#include <optional>

#include "core/core.h"
#include "platform/formats/numbers.h"
#include "platform/formats/xml.h"

namespace fm {

// Requests an XML feed. `read` gets its root; an answer that is no XML goes to nobody.
inline void requestFeed(Core& core, const Owner& owner, const std::string& url,
                        std::function<void(const XmlElement&)> read,
                        std::function<void()> failed = {}) {
  core.device.http.get(
      owner, url, [read = std::move(read), failed = std::move(failed)](const HttpResponse& answer) {
        if (!answer.ok && failed) failed();
        if (const auto root = parseXml(answer.body)) read(*root);
      });
}

// A feed keeps each value in the attribute "id" of a child of its root.
inline std::string feedValue(const XmlElement& feed, std::string_view element) {
  return feed.child(element).attribute("id");
}

// The version of a package that a feed names. Nothing for one that is no whole number of the range
// that a stored version holds: such an answer is refused, as stored it would read back as another
// number and outdate the versions that follow.
inline std::optional<int> feedVersion(const XmlElement& feed, std::string_view element) {
  return exactInt(parseNumber(feedValue(feed, element)));
}

}  // namespace fm
