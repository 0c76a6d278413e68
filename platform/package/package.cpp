/*
 * Serves a package's symbols and texts from its archive, parsing each on first use and keeping the
 * result in mutable caches, so that a const package can fill them. Failures are kept as well: an
 * entry that could not be read is marked refused, and a symbol that could not be parsed throws its
 * first error again.
 */
#include "platform/package/package.h"

#include "platform/formats/json_parse.h"
#include "platform/formats/longest_text.h"

namespace fm {
namespace {

constexpr const char* kFallback = "english";

}  // namespace

Package::Package(std::string name, std::unique_ptr<Archive> archive)
    : name_(std::move(name)), archive_(std::move(archive)) {}

std::optional<std::string> Package::read(const std::string& entry, const WorkMeter& meter) const {
  if (refused(entry)) return std::nullopt;
  chargeReading(entry, meter);
  auto content = archive_->read(entry);
  // Only an entry that exists is marked. One that is absent gives nothing, without being recorded
  // as refused.
  if (!content && archive_->has(entry)) refuse(entry);
  return content;
}

const SymbolNode* Package::symbol(const std::string& name, const WorkMeter& meter) const {
  if (const auto known = symbols_.find(name); known != symbols_.end()) return &known->second;
  if (const auto bad = refusedSymbols_.find(name); bad != refusedSymbols_.end()) {
    throw SymbolError(bad->second);
  }
  const auto json = read("symbols/" + name + ".json", meter);
  if (!json) return nullptr;
  try {
    // The pointer stays valid while more symbols are added, since a std::map does not move its
    // elements.
    return &symbols_.emplace(name, parseSymbol(*json)).first->second;
  } catch (const SymbolError& error) {
    refusedSymbols_.emplace(name, error.what());
    throw;
  }
}

void Package::parseSymbols() const {
  constexpr std::string_view kFolder = "symbols/";
  constexpr std::string_view kKind = ".json";
  for (const std::string& entry : archive_->entries()) {
    if (!entry.starts_with(kFolder) || !entry.ends_with(kKind)) continue;
    try {
      // Cuts the folder and the ending off: "symbols/hero.json" has 17 characters, and 17 - 8 - 5
      // leaves the 4 of "hero".
      symbol(entry.substr(kFolder.size(), entry.size() - kFolder.size() - kKind.size()));
    } catch (const SymbolError&) {
      continue;
    }
  }
}

std::optional<Translation> Package::text(const std::string& language,
                                         const std::string& key) const {
  const TextTable& table = textTable(language);
  const auto found = table.texts.find(key);
  if (found == table.texts.end()) return std::nullopt;
  return Translation{found->second, table.tag};
}

const Package::TextTable& Package::textTable(const std::string& language) const {
  const auto [place, isNew] = textTables_.try_emplace(language);
  TextTable& table = place->second;
  if (!isNew) return table;
  // Any name that has no table of its own shares the English one, which is read once.
  const std::string entry = "texts/" + language + ".json";
  const auto source = archive_->has(entry) ? read(entry) : std::nullopt;
  if (!source && language != kFallback) {
    // Removes the empty table that try_emplace has just made, or the next call would take it for
    // this language's own. The call below goes no deeper, because a missing English table falls
    // through to the parse and stays empty.
    textTables_.erase(place);
    return textTable(kFallback);
  }
  try {
    // A table and its texts: all else is refused.
    const auto json = parseJson(source.value_or(""), 2);
    json.at("tag").get_to(table.tag);
    json.at("texts").get_to(table.texts);
    // One longer than any that the game shows counts as missing.
    std::erase_if(table.texts, [](const auto& text) { return text.second.size() > kLongestText; });
  } catch (const nlohmann::json::exception&) {
    table = {};  // every text then counts as missing
  }
  return table;
}

}  // namespace fm
