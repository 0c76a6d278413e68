/*
 * Decodes the settings text that was compiled in and keeps it as one record, which lookups read by
 * name. Redirecting the hosts rewrites that record in place, so later lookups see the new
 * addresses.
 */
#include "core/build_settings.h"

#include <sstream>
#include <stdexcept>

#include "package_key.h"
#include "platform/formats/json.h"
#include "settings_text.h"

namespace fm {
namespace {

std::string withoutComments(const std::string& text) {
  std::istringstream lines(text);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("//") != line.find_first_not_of(' ')) kept += line + '\n';
  }
  return kept;
}

// Arrays and records are copied, since other BuildSettings may share them.
Value redirected(const Value& value, std::string_view server) {
  if (const ArrayPtr array = value.array()) {
    const ArrayPtr copy = makeArray();
    for (const Value& item : array->items) copy->push(redirected(item, server));
    return copy;
  }
  if (const RecordPtr record = value.record()) {
    const RecordPtr copy = makeRecord();
    for (const auto& [name, item] : record->entries) copy->set(name, redirected(item, server));
    return copy;
  }
  const std::string text = value.toText();
  if (!text.starts_with("https://") && !text.starts_with("http://")) return value;
  const std::size_t path = text.find('/', text.find("//") + 2);
  return std::string(server) + (path == std::string::npos ? "" : text.substr(path));
}

}  // namespace

BuildSettings::BuildSettings() : version(kAppVersion), packagePublicKey(kPackagePublicKey) {
  const RecordPtr values = decodeJson(withoutComments(kSettingsText)).value_or(Value()).record();
  if (!values) throw std::logic_error("settings.jsonc is not a JSON object");
  values_ = *values;
}

Value BuildSettings::value(std::string_view name) const {
  if (!values_.has(name)) throw std::logic_error("settings.jsonc lacks " + std::string(name));
  return values_.get(name);
}

// Trailing slashes go first, since each kept path brings its own.
void BuildSettings::redirectHosts(std::string_view server) {
  while (server.ends_with('/')) server.remove_suffix(1);
  for (auto& [name, value] : values_.entries) value = redirected(value, server);
}

}  // namespace fm
