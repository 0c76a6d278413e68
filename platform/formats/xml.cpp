/*
 * Parses text with pugixml and copies its tree into XmlElement values, which own their strings and
 * so outlive the pugixml document. Nesting beyond the limit fails the whole parse, not just the
 * branch concerned, while a lookup that finds nothing gives an empty result.
 */
#include "platform/formats/xml.h"

#include <algorithm>
#include <pugixml.hpp>

#include "platform/formats/longest_text.h"
#include "platform/formats/value.h"

namespace fm {
namespace {

// A value longer than any that a feed needs reads as missing.
std::string bounded(const char* value) {
  const std::string_view text(value);
  return text.size() <= kLongestText ? std::string(text) : std::string();
}

std::optional<XmlElement> convert(const pugi::xml_node& node, int depth) {
  if (depth > kDeepestValue) return std::nullopt;
  XmlElement element{node.name(), bounded(node.text().get())};
  for (const pugi::xml_attribute& attribute : node.attributes()) {
    // If an attribute is repeated, emplace keeps the first value.
    element.attributes.emplace(attribute.name(), bounded(attribute.value()));
  }
  for (const pugi::xml_node& inner : node.children()) {
    // Text and comments are child nodes in pugixml too, but only elements become children here.
    if (inner.type() != pugi::node_element) continue;
    auto child = convert(inner, depth + 1);
    if (!child) return std::nullopt;
    element.children.push_back(std::move(*child));
  }
  return element;
}

}  // namespace

const XmlElement& XmlElement::child(std::string_view childName) const {
  // Static, so that the reference returned for a miss stays valid after the call.
  static const XmlElement kMissing;
  const auto found = std::ranges::find(children, childName, &XmlElement::name);
  return found == children.end() ? kMissing : *found;
}

std::string XmlElement::attribute(const std::string& attributeName) const {
  const auto found = attributes.find(attributeName);
  return found == attributes.end() ? "" : found->second;
}

std::optional<XmlElement> parseXml(std::string_view text) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return std::nullopt;
  return convert(document.document_element(), 1);
}

}  // namespace fm
