#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/work_meter.h"
#include "platform/package/content_load.h"
#include "platform/package/symbol.h"

namespace fm {

// The files of a package, by entry name.
class Archive {
 public:
  virtual ~Archive() = default;
  virtual bool has(const std::string& entry) const = 0;
  virtual std::optional<std::string> read(const std::string& entry) const = 0;
  virtual std::vector<std::string> entries() const = 0;
  // The bytes that reading `entry` would inflate; none for one held in memory as it is, or one
  // that is refused unread.
  virtual std::size_t inflating(const std::string& /*entry*/) const { return 0; }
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

  // Reads `entry` for whoever `meter` charges, an instruction for each byte inflated, as a script's
  // source costs. An entry that was refused, by the archive or by what was made of it, is not read
  // again.
  std::optional<std::string> read(const std::string& entry, const WorkMeter& meter = {}) const;
  // What `read` charges, for a reader that reads elsewhere.
  void chargeReading(const std::string& entry, const WorkMeter& meter) const {
    meter.charge(static_cast<double>(archive_->inflating(entry)));
  }
  void refuse(const std::string& entry) const { refused_.insert(entry); }
  bool refused(const std::string& entry) const { return refused_.contains(entry); }

  // Null when there is none of that name. Parsed on first use; throws SymbolError, also for one
  // refused before, which is not read again.
  const SymbolNode* symbol(const std::string& name, const WorkMeter& meter = {}) const;
  // Parses every symbol that is not parsed yet, so that making a panel later parses none. One that
  // is refused is left to throw when it is used.
  void parseSymbols() const;
  // A package made before `language` was added answers in English. A text longer than
  // `kLongestText` counts as missing.
  std::optional<Translation> text(const std::string& language, const std::string& key) const;

  // Kept by whatever makes or does the package's content, through a package that it only reads.
  ContentLoad& load() const { return load_; }

 private:
  struct TextTable {
    std::string tag;
    std::map<std::string, std::string> texts;
  };
  const TextTable& textTable(const std::string& language) const;

  std::string name_;
  std::unique_ptr<Archive> archive_;
  mutable std::map<std::string, SymbolNode> symbols_;
  mutable std::map<std::string, std::string> refusedSymbols_;  // and why
  mutable std::set<std::string> refused_;
  mutable std::map<std::string, TextTable> textTables_;
  mutable ContentLoad load_;
};

using PackagePtr = std::shared_ptr<const Package>;

}  // namespace fm
