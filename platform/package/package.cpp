#include "platform/package/package.h"

#include "platform/formats/json_parse.h"

namespace fm {

Package::Package(std::string name, std::unique_ptr<Archive> archive)
    : name_(std::move(name)), archive_(std::move(archive)) {}

const SymbolNode* Package::symbol(const std::string& name) const {
  if (const auto known = symbols_.find(name); known != symbols_.end()) return &known->second;
  const auto json = archive_->read("symbols/" + name + ".json");
  return json ? &symbols_.emplace(name, parseSymbol(*json)).first->second : nullptr;
}

void Package::parseSymbols() const {
  constexpr std::string_view kFolder = "symbols/";
  constexpr std::string_view kKind = ".json";
  for (const std::string& entry : archive_->entries()) {
    if (!entry.starts_with(kFolder) || !entry.ends_with(kKind)) continue;
    try {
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
  auto source = archive_->read("texts/" + language + ".json");
  if (!source) source = archive_->read("texts/english.json");
  try {
    // A table and its texts: all else is refused.
    const auto json = parseJson(source.value_or(""), 2);
    json.at("tag").get_to(table.tag);
    json.at("texts").get_to(table.texts);
  } catch (const nlohmann::json::exception&) {
    table = {};  // every text then counts as missing
  }
  return table;
}

}  // namespace fm
