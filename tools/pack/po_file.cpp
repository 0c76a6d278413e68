#include "tools/pack/po_file.h"

#include <sstream>

namespace fm::pack {
namespace {

std::string quotedIn(const std::string& line, const std::string& place) {
  const std::size_t open = line.find('"');
  if (open == std::string::npos || line.size() < open + 2 || line.back() != '"') {
    throw SourceError(place, "a quoted text is expected");
  }
  std::string text;
  for (std::size_t i = open + 1; i + 1 < line.size(); ++i) {
    if (line[i] == '"') throw SourceError(place, "a quotation mark needs a backslash");
    const bool escaped = line[i] == '\\';
    i += escaped ? 1 : 0;
    text += escaped && line[i] == 'n' ? '\n' : line[i];
  }
  return text;
}

}  // namespace

PoFile readPoFile(const Path& path) {
  PoFile file;
  if (!std::filesystem::exists(path)) return file;
  std::istringstream lines(readFile(path));
  std::string key;
  std::string* open = &key;  // what a continuation line adds to
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    const std::string place = path.string() + ':' + std::to_string(++number);
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with("msgid")) {
      open = &key.erase();
    } else if (line.starts_with("msgstr")) {
      if (file.texts.contains(key)) throw SourceError(place, "a second text for " + key);
      open = &file.texts[key];
    }
    *open += quotedIn(line, place);
  }
  std::istringstream header(file.texts[""]);
  for (std::string word; header >> word;) {
    if (word == "Language:") header >> file.languageTag;
  }
  if (file.languageTag.empty()) throw SourceError(path, "its header names no Language");
  file.texts.erase("");
  return file;
}

}  // namespace fm::pack
