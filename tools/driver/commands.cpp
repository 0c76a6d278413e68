/*
 * Turns lines of text into calls on a Driver and their results into JSON. The constructor fills a
 * table from names to functions; answer trims a line, execute finds the name that begins it and
 * passes on the rest, and the value or the DriverError becomes the reply. The stored functions
 * refer to the driver, which must outlive this object.
 */
#include "tools/driver/commands.h"

#include <array>
#include <cmath>

#include "platform/formats/json.h"

namespace fm {
namespace {

using Rest = const std::string&;

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  // On blank text both searches give npos: min cuts the first to the text's length, and npos + 1
  // wraps to 0 in the second, which leaves an empty view.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// Splits at the first blank only, so the second part may hold blanks: "a b c" gives "a" and "b c".
std::pair<std::string, std::string> twoWords(Rest rest) {
  const std::size_t blank = rest.find(' ');
  if (blank == std::string::npos) throw DriverError("two arguments are needed");
  return {rest.substr(0, blank), std::string(trimmed(rest.substr(blank)))};
}

double number(Rest word) {
  const double value = Value(word).toNumber();
  if (word.empty() || !std::isfinite(value) || value < 0) {
    throw DriverError('"' + word + "\" is not a number of 0 or more");
  }
  return value;
}

Value describe(const Driver::Noted& noted) {
  // Indexed by the number of the entry's kind, so the order here must follow that of the enum.
  constexpr std::array kKinds = {"analytics", "link", "share", "sound", "error"};
  return makeRecord({{"kind", kKinds.at(static_cast<std::size_t>(noted.entry.kind))},
                     {"name", noted.entry.name},
                     {"times", static_cast<double>(noted.times)}});
}

}  // namespace

Commands::Commands(Driver& driver, int shotWidth, int shotHeight) {
  addActions(driver, shotWidth, shotHeight);
  addQuestions(driver);
}

void Commands::addActions(Driver& driver, int shotWidth, int shotHeight) {
  // Lets an action without a result fit the table, where each command returns a Value.
  const auto add = [this](const char* name, std::function<void(Rest)> action) {
    commands_[name] = [action = std::move(action)](Rest rest) {
      action(rest);
      return Value();
    };
  };
  add("wait", [&](Rest time) { driver.wait(number(time)); });
  add("until screen", [&](Rest label) { driver.untilScreen(label); });
  add("until scene", [&](Rest label) { driver.untilScene(label); });
  add("until visible", [&](Rest path) { driver.untilVisible(path); });
  add("until hidden", [&](Rest path) { driver.untilHidden(path); });
  add("tap", [&](Rest path) { driver.tap(path); });
  add("drag", [&](Rest paths) {
    const auto [from, to] = twoWords(paths);
    driver.drag(from, to);
  });
  add("touch", [&](Rest point) {
    const auto [x, y] = twoWords(point);
    driver.touch({number(x), number(y)});
  });
  add("type", [&](Rest text) { driver.type(text); });
  add("back", [&](Rest) { driver.back(); });
  add("background", [&](Rest) { driver.background(); });
  add("foreground", [&](Rest) { driver.foreground(); });
  // The sizes are captured by value because these parameters are gone when the command runs.
  add("shot", [=, &driver](Rest file) { driver.shot(file, shotWidth, shotHeight); });
}

void Commands::addQuestions(Driver& driver) {
  commands_["get screen"] = [&](Rest) { return driver.screen(); };
  commands_["get scene"] = [&](Rest) {
    const auto scene = driver.scene();
    return scene ? Value(*scene) : Value();
  };
  commands_["get field"] = [&](Rest name) { return driver.field(name); };
  commands_["get record"] = [&](Rest key) { return driver.record(key); };
  commands_["get text"] = [&](Rest path) { return driver.text(path); };
  commands_["get frame"] = [&](Rest path) { return driver.frame(path); };
  commands_["get visible"] = [&](Rest path) { return driver.visible(path); };
  commands_["targets"] = [&](Rest) {
    const std::vector<std::string> paths = driver.targets();
    return makeArray({paths.begin(), paths.end()});
  };
  commands_["events"] = [&](Rest) {
    ArrayPtr events = makeArray();
    for (const Driver::Noted& noted : driver.events()) events->push(describe(noted));
    return events;
  };
}

Value Commands::execute(std::string_view line) const {
  for (const auto& [name, command] : commands_) {
    // The blank after the name keeps "back" from claiming a line that begins with "background".
    if (line != name && !line.starts_with(name + ' ')) continue;
    return command(std::string(trimmed(line.substr(name.size()))));
  }
  throw DriverError("unknown command: " + std::string(line));
}

std::string Commands::answer(std::string_view line) const {
  try {
    return R"({"ok":true,"value":)" + encodeJson(execute(trimmed(line))) + '}';
  } catch (const DriverError& error) {
    return R"({"ok":false,"error":)" + encodeJson(error.what()) + '}';
  }
}

}  // namespace fm
