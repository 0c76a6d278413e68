#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/package/symbol.h"

namespace fm {

// The files of a package, by entry name.
class Archive {
 public:
  virtual ~Archive() = default;
  virtual bool has(const std::string& entry) const = 0;
  virtual std::optional<std::string> read(const std::string& entry) const = 0;
  virtual std::vector<std::string> entries() const = 0;
};

struct Translation {
  std::string text;
  std::string languageTag;  // such as "zh-TW": it chooses glyph forms and direction
};

// A package whose signature has been verified. Its entries are symbols/NAME.json, pictures/...,
// sounds/NAME.ogg, scripts/NAME.lua and texts/LANGUAGE.json: {"tag": "en", "texts": {KEY: TEXT}}.
// Elements keep their package alive, so unloading one is always safe.
class Package {
 public:
  Package(std::string name, std::unique_ptr<Archive> archive);

  const std::string& name() const { return name_; }
  const Archive& archive() const { return *archive_; }

  // Null when there is none of that name. Parsed on first use; throws SymbolError.
  const SymbolNode* symbol(const std::string& name) const;
  // Parses every symbol that is not parsed yet, so that making a panel later parses none. One that
  // is refused is left to throw when it is used.
  void parseSymbols() const;
  // A package made before `language` was added answers in English.
  std::optional<Translation> text(const std::string& language, const std::string& key) const;

 private:
  struct TextTable {
    std::string tag;
    std::map<std::string, std::string> texts;
  };
  const TextTable& textTable(const std::string& language) const;

  std::string name_;
  std::unique_ptr<Archive> archive_;
  mutable std::map<std::string, SymbolNode> symbols_;
  mutable std::map<std::string, TextTable> textTables_;
};

using PackagePtr = std::shared_ptr<const Package>;

}  // namespace fm
