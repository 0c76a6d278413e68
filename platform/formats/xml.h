#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

// An XML element. Whatever is missing reads as empty, so lookups can be chained.
struct XmlElement {
  std::string name;
  std::string text;
  std::map<std::string, std::string> attributes;
  std::vector<XmlElement> children;

  // The first child of that name.
  const XmlElement& child(std::string_view childName) const;
  std::string attribute(const std::string& attributeName) const;
};

// The root element. Nothing when `text` is not well formed or nests too deeply. A text or an
// attribute's value longer than `kLongestText` reads as empty, as a missing one does.
std::optional<XmlElement> parseXml(std::string_view text);

}  // namespace fm
