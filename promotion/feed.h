#pragma once

#include <functional>

#include "core/core.h"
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

}  // namespace fm
